/*
 * Pins down how map modes turn tiles and civilization colours into what the map shows. The first
 * five tests call free functions directly: a raw climate value becomes one of five classes, and
 * the overlay builder fills one list of transforms per class, which the palette colours by the
 * same index. The two fixture tests then drive the actor and read the result back from its
 * components and materials, so they also tie component names, slots, meshes and colours together.
 */
#include "TavroSaga/Map/MapModes.h"
#include "TavroSaga/Map/TavroHexMapActor.h"

#include "MapActorFixture.h"
#include "MapSnapshotFixtures.h"

#include "Platform/Assets/AssetRegistry.h"
#include "Platform/Assets/BuiltInAssets.h"
#include "Platform/Scene/InstancedMeshComponent.h"
#include "Platform/Scene/Material.h"
#include "Platform/Scene/StaticMesh.h"
#include "Platform/Scene/TextComponent.h"
#include "Platform/World/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavro::saga {
namespace {

using namespace test;
using platform::ByteColor;
using platform::LinearRgba;

TEST(MapModesTest, ClimateValuesFallIntoFiveClassesOnTheRawValue) {
    struct Case {
        std::int64_t raw;
        std::uint8_t climateClass;
    };
    // The raw value is fixed point with 4294967296 as 1.0, and its class is the value times five,
    // rounded down and held within 0 to 4. One fifth is 858993459.2, so 858993459 is still class 0
    // while 858993460 is class 1; four fifths is 3435973836.8, which parts class 3 from class 4.
    // Exactly 1.0 would give 5 and is held at 4, and negative input gives 0.
    const std::vector<Case> cases = {
        {-5, 0},         {0, 0},          {858993459, 0},  {858993460, 1},  {2147483648, 2},
        {4294967295, 4}, {4294967296, 4}, {8589934592, 4}, {3435973836, 3}, {3435973837, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClassifyClimateValue(c.raw), c.climateClass) << c.raw;
    }
}

TEST(MapModesTest, EachModeHasItsPalette) {
    EXPECT_EQ(GetOverlayPalette(1)[0], (LinearRgba{0.18f, 0.76f, 0.96f, 1.0f}));
    EXPECT_EQ(GetOverlayPalette(1)[4], (LinearRgba{0.025f, 0.22f, 0.72f, 1.0f}));
    EXPECT_EQ(GetOverlayPalette(2)[4], (LinearRgba{0.68f, 0.045f, 0.055f, 1.0f}));
    EXPECT_EQ(GetOverlayPalette(3)[0], (LinearRgba{0.48f, 0.29f, 0.12f, 1.0f}));
    // Mode 7 is none of the overlay modes 1 to 3, yet the lookup must still return a usable
    // palette for it.
    EXPECT_EQ(GetOverlayPalette(7)[3], (LinearRgba{0.08f, 0.58f, 0.47f, 1.0f}));
}

TEST(MapModesTest, CivilizationColoursBrightenAndPickAReadableHalo) {
    struct Case {
        LinearRgba own;
        LinearRgba bright;
        ByteColor text;
        ByteColor halo;
    };
    // Brightening is own * 1.35 + 0.1 per channel, cut off at 1 but not at 0: 0.34 gives 0.559, 2
    // gives 1, and -1 stays negative at -1.25.
    const std::vector<Case> cases = {
        {{1, 1, 1, 1}, {1, 1, 1, 1}, {255, 255, 255, 255}, {16, 12, 6, 255}},
        {{0, 0, 0, 1}, {0.1f, 0.1f, 0.1f, 1}, {0, 0, 0, 255}, {255, 248, 226, 255}},
        {{0.1f, 0.34f, 0.6f, 1}, {0.235f, 0.559f, 0.91f, 1}, {26, 87, 153, 255}, {255, 248, 226, 255}},
        {{2, -1, 0.5f, 1}, {1, 0.1f - 1.35f, 0.775f, 1}, {255, 0, 128, 255}, {255, 248, 226, 255}},
    };
    for (const Case& c : cases) {
        const LinearRgba bright = BrightCivilizationColor(c.own);
        EXPECT_FLOAT_EQ(bright.r, c.bright.r);
        EXPECT_FLOAT_EQ(bright.g, c.bright.g);
        EXPECT_FLOAT_EQ(bright.b, c.bright.b);
        EXPECT_EQ(bright.a, 1.0f);
        // Text bytes are held within 0 to 255 and rounded, so 0.1 (25.5) becomes 26, 0.5 (127.5)
        // becomes 128, and the out-of-range 2 and -1 become 255 and 0.
        EXPECT_EQ(BadgeTextColor(c.own), c.text);
        // The halo has to contrast with the text: white text gets the dark halo, the three darker
        // rows the light one.
        EXPECT_EQ(BadgeHaloColor(c.own), c.halo);
    }
    // Remembered borders are the colour times 0.42, so 0.5 gives 0.21. Alpha is not scaled or
    // carried over: the 0.3 given here comes back as 1.
    const LinearRgba remembered = RememberedBorderColor({0.5f, 1.0f, 0.0f, 0.3f});
    EXPECT_FLOAT_EQ(remembered.r, 0.21f);
    EXPECT_FLOAT_EQ(remembered.g, 0.42f);
    EXPECT_EQ(remembered.b, 0.0f);
    EXPECT_EQ(remembered.a, 1.0f);
}

TEST(MapModesTest, UnexploredTilesGetNoOverlayAndTheNormalModeNone) {
    Snapshot snapshot;
    // The pair in braces is temperature, then rainfall. The last argument is visibility: 1 is
    // remembered and still gets an overlay, 0 is unknown and gets none.
    Tile hot = landTile({0, 0}, 0.5, {1.0, 0.3});
    Tile cold = landTile({1, 0}, 0.5, {-0.5, 0.9}, 1);
    Tile hidden = landTile({2, 0}, 0.5, {0.5, 0.5}, 0);
    snapshot.tiles = {hot, cold, hidden};
    auto height = [](HexCoord hex) { return hex.q == 1 ? 20.0f : 0.0f; };
    const FTavroOverlayInstances temperature = BuildClimateOverlay(snapshot, 2, height);
    EXPECT_EQ(temperature[4].size(), 1u);
    ASSERT_EQ(temperature[0].size(), 1u);
    EXPECT_NEAR(temperature[0][0].location.x, 173.20508075688772, 1e-9);
    // The piece floats above the column: the lambda gives hex q = 1 a height of 20, and the
    // overlay adds 19.3.
    EXPECT_FLOAT_EQ(static_cast<float>(temperature[0][0].location.z), 39.3f);
    const FTavroOverlayInstances rainfall = BuildClimateOverlay(snapshot, 3, height);
    EXPECT_EQ(rainfall[1].size(), 1u); // 0.3
    EXPECT_EQ(rainfall[4].size(), 1u); // 0.9
    // Modes on either side of 1 to 3 must give five empty lists, even though the snapshot holds
    // explored tiles.
    for (std::uint8_t mode : {0, 4}) {
        for (const auto& instances : BuildClimateOverlay(snapshot, mode, height)) {
            EXPECT_TRUE(instances.empty()) << int(mode);
        }
    }
}

TEST(MapModesTest, TheFreshwaterModeLaysRiverPiecesByRiverSize) {
    Snapshot snapshot;
    Tile river = landTile({0, 0}, 0.5, kGrassland);
    river.freshwaterClass = 1;
    river.riverSize = 2;
    // Drainage is a direction index, and 0 points to (1, 0), the land tile below. The pool's 6 is
    // outside the six directions, so it has no outflow and becomes a single piece instead of a
    // ribbon.
    river.drainage = 0;
    Tile pool = landTile({0, 1}, 0.5, kGrassland);
    pool.freshwaterClass = 1;
    pool.riverSize = 2;
    pool.drainage = 6;
    snapshot.tiles = {river, landTile({1, 0}, 0.5, kGrassland), pool};
    auto height = [](HexCoord) { return 10.0f; };
    const FTavroOverlayInstances overlay = BuildClimateOverlay(snapshot, 1, height);
    EXPECT_TRUE(overlay[0].empty());
    EXPECT_TRUE(overlay[2].empty());
    ASSERT_EQ(overlay[1].size(), 17u); // sixteen ribbon pieces and the pool
    for (const platform::Transform& piece : overlay[1]) {
        EXPECT_EQ(piece.scale.z, 2.0);
    }
    EXPECT_NEAR(overlay[1][0].scale.y, 10.0 * 1.38, 1e-6);
    // Pieces follow tile order, so the pool comes after the river's pieces 0 to 15. It is wider
    // than the ribbon, 15 against 10 before the shared factor 1.38.
    const platform::Transform& pond = overlay[1][16];
    EXPECT_NEAR(pond.scale.y, 15.0 * 1.38, 1e-6);
    EXPECT_NEAR(pond.location.z, 10.0 + 20.0 + 1.3, 1e-5);
}

class MapModeActorTest : public ::testing::Test, protected MapActorFixture {
protected:
    // Reads the colour from the material in slot 0. The name must belong to an instanced mesh
    // component, because the result of the cast is used unchecked.
    LinearRgba colorOf(const std::string& name) {
        return dynamic_cast<platform::InstancedMeshComponent*>(actor.findComponent(name))
            ->material(0)
            ->vector("Color");
    }
};

TEST_F(MapModeActorTest, AModeColoursTheOverlaysAndTheNormalModeOnlyClearsThem) {
    Snapshot snapshot;
    snapshot.tiles = {landTile({0, 0}, 0.5, {0.5, 0.5})};
    actor.SetMapModeOverlay(snapshot, 2);
    EXPECT_EQ(actor.CurrentMapMode, 2);
    EXPECT_EQ(actor.ClimateOverlayComponents[2]->instanceCount(), 1u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(actor.ClimateOverlayMaterials[i]->vector("Color"), GetOverlayPalette(2)[i]) << i;
        EXPECT_EQ(actor.ClimateOverlayComponents[i]->mesh(), actor.HexTileMesh) << i;
    }
    // The tile has no river set up, so the mesh swap depends on the mode and not on having pieces
    // to show. Slot 3 keeps the hex tile even in mode 1.
    actor.SetMapModeOverlay(snapshot, 1);
    EXPECT_EQ(actor.ClimateOverlayComponents[0]->mesh(), actor.RiverRibbonMesh);
    EXPECT_EQ(actor.ClimateOverlayComponents[2]->mesh(), actor.RiverRibbonMesh);
    EXPECT_EQ(actor.ClimateOverlayComponents[3]->mesh(), actor.HexTileMesh);
    EXPECT_EQ(actor.ClimateOverlayMaterials[0]->vector("Color"), GetOverlayPalette(1)[0]);
    actor.SetMapModeOverlay(snapshot, 0);
    EXPECT_EQ(actor.CurrentMapMode, 0);
    for (const auto* overlay : actor.ClimateOverlayComponents) {
        EXPECT_EQ(overlay->instanceCount(), 0u);
    }
}

TEST_F(MapModeActorTest, CivilizationColoursTintEachSidesMarkersAndBadges) {
    const LinearRgba own{0.2f, 0.4f, 0.6f, 1.0f};
    const LinearRgba rival{0.7f, 0.1f, 0.1f, 1.0f};
    actor.SetCivilizationColors(own, rival);
    EXPECT_EQ(actor.OwnColor, own);
    EXPECT_EQ(actor.RivalColor, rival);
    for (const char* name :
         {"SettlementBanners", "ExplorerGroundRings", "ExplorerBanners", "WarbandGroundRings",
          "HealthBarFills", "DefenseBarFills", "OwnTerritoryBorders"}) {
        EXPECT_EQ(colorOf(name), own) << name;
    }
    for (const char* name : {"RivalSettlementBanners", "HostileGroundRings", "HostileHealthBarFills",
                             "RivalDefenseBarFills", "RivalTerritoryBorders"}) {
        EXPECT_EQ(colorOf(name), rival) << name;
    }
    // Remembered borders take the darkened colour, one channel checked per side.
    const LinearRgba remembered = colorOf("RememberedOwnTerritoryBorders");
    EXPECT_FLOAT_EQ(remembered.b, 0.6f * 0.42f);
    EXPECT_FLOAT_EQ(colorOf("RememberedRivalTerritoryBorders").r, 0.7f * 0.42f);
    // These four take the brightened own colour: 0.4 * 1.35 + 0.1 is 0.64 for green, and 0.6 gives
    // 0.91 for blue.
    for (const char* name :
         {"PathPreview", "PathDestination", "StandingOrderDestination", "SettlementFocusGlow"}) {
        EXPECT_FLOAT_EQ(colorOf(name).g, 0.64f) << name;
        EXPECT_FLOAT_EQ(colorOf(name).b, 0.91f) << name;
    }
    // The unit focus colours are fixed and must not follow either civilization.
    EXPECT_EQ(colorOf("UnitFocusGlow"), (LinearRgba{0.95f, 0.62f, 0.06f, 1.0f}));
    EXPECT_EQ(colorOf("UnitFocusLightHalo"), (LinearRgba{0.4f, 0.26f, 0.03f, 1.0f}));
    EXPECT_EQ(actor.JourneyBadge->color(), (ByteColor{51, 102, 153, 255}));
    EXPECT_EQ(actor.StandingJourneyBadge->color(), (ByteColor{51, 102, 153, 255}));
    EXPECT_EQ(actor.JourneyBadgeHalo->color(), (ByteColor{255, 248, 226, 255}));
    EXPECT_EQ(actor.StandingJourneyBadgeHalo->color(), (ByteColor{255, 248, 226, 255}));
}

} // namespace
} // namespace tavro::saga
