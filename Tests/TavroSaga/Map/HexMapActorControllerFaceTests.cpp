/*
 * Drives the map actor through its ITavroMapServices base and reads the effect back from the
 * actor's own fields, so a call that never reached the actor would show. The fixture spawns the
 * actor with an empty asset registry and begins play before each test body. Queries are tested the
 * other way round: the field is filled first and the interface asked.
 */
#include "TavroSaga/Map/TavroHexMapActor.h"

#include "Platform/Assets/AssetRegistry.h"
#include "Platform/World/World.h"

#include <gtest/gtest.h>

namespace tavro::saga {
namespace {

class HexMapActorControllerFaceTest : public ::testing::Test {
protected:
    HexMapActorControllerFaceTest()
        : actor(world.spawnActor<ATavroHexMapActor>(platform::Transform::identity(), assets)) {
        world.beginPlay();
    }

    // Members are built in this order, so the registry and the world have to stand before the
    // actor that needs them, and the actor before face.
    platform::AssetRegistry assets;
    platform::World world;
    ATavroHexMapActor& actor;
    ITavroMapServices& face = actor;
};

TEST_F(HexMapActorControllerFaceTest, TheTerritoryQueryReadsTheClaimsOfTheBorders) {
    actor.TerritoryClaims[HexCoord{2, -1}] = 8;
    // The answer is the id of the claiming settlement, and 0 for a hex without a claim.
    EXPECT_EQ(face.FindTerritoryOwner({2, -1}), 8u);
    EXPECT_EQ(face.FindTerritoryOwner({0, 0}), 0u);
}

TEST_F(HexMapActorControllerFaceTest, TheHandOverLandsInTheActorsOwnFields) {
    std::uint64_t Clicked = 0;
    std::uint64_t Row = 0;
    bool bLinked = false;
    // The callbacks go in by position: banner, unit row, link. They refer to the locals above, so
    // they may run only within this test body.
    face.BindCallbacks({[&](std::uint64_t Id) { Clicked = Id; }, [&](std::uint64_t Id) { Row = Id; },
                        [&](std::uint64_t, std::uint64_t, bool bLink) { bLinked = bLink; }});
    ASSERT_TRUE(actor.OnSettlementBannerClicked && actor.OnGarrisonUnitSelected &&
                actor.OnGarrisonUnitLinked);
    actor.OnSettlementBannerClicked(8);
    actor.OnGarrisonUnitSelected(21);
    actor.OnGarrisonUnitLinked(21, 22, true);
    EXPECT_EQ(Clicked, 8u);
    EXPECT_EQ(Row, 21u);
    EXPECT_TRUE(bLinked);

    face.SetCivilizations(2, 1);
    EXPECT_EQ(actor.OwnCivilization, 2);
    EXPECT_EQ(actor.RivalCivilization, 1);
    face.SetCityNames({{8, "Athens"}});
    EXPECT_EQ(actor.CityNames.at(8), "Athens");
}

TEST_F(HexMapActorControllerFaceTest, HidingTheFocusForgetsItsHex) {
    actor.FocusHex = {3, 1};
    actor.FocusKind = 2;
    face.HideFocusGlow();
    EXPECT_EQ(actor.FocusHex, HexCoord{});
    EXPECT_EQ(actor.FocusKind, 0);
}

TEST_F(HexMapActorControllerFaceTest, SelectionCuesComeFromTheSoundTablesAndHealthFromTheLivingUnits) {
    EXPECT_EQ(face.SelectCueForUnitKind(1), "select_infantry");
    EXPECT_EQ(face.SelectCueForUnitKind(3), "select_ship");
    EXPECT_EQ(face.SelectCueForUnitKind(0), "select_civilian");
    EXPECT_EQ(face.FindPresentedHealth(5), std::nullopt) << "a unit never shown has no presented health";
}

} // namespace
} // namespace tavro::saga
