#include "TavroSaga/Audio/TavroAmbienceSample.h"

#include "World/WorldMap.h"

#include <gtest/gtest.h>

namespace tavro::saga {
namespace {

using presentation_v9::PresentationSettlement;
using presentation_v9::PresentationSnapshot;
using presentation_v9::PresentationTile;

constexpr std::uint8_t Seen = 2;
constexpr std::uint8_t Unknown = 0;
constexpr std::uint8_t Woods = 5;
constexpr std::uint8_t Grassland = 2;

PresentationTile Tile(tavro::HexCoord Hex, std::uint8_t Visibility, bool Ocean, std::uint8_t River = 0) {
    PresentationTile Out;
    Out.hex = Hex;
    Out.visibility = Visibility;
    Out.terrainClass = Ocean ? tavro::kTerrainOcean : 17;
    Out.riverSize = River;
    return Out;
}

PresentationSettlement Settlement(tavro::HexCoord Hex) {
    PresentationSettlement Out;
    Out.location = Hex;
    return Out;
}

// Woods only on (0, 1); the classifier sees only tiles of the sample.
std::uint8_t WoodsAtZeroOne(const PresentationTile& Tile) {
    return Tile.hex == tavro::HexCoord{0, 1} ? Woods : Grassland;
}

// Around (0, 0): a river tile and a wooded tile, both beside the sea at (1, 0); land at (4, 0) and sea at
// (5, 0) beyond the closest reach; an unknown tile next to the centre.
PresentationSnapshot Coast() {
    PresentationSnapshot Snapshot;
    Snapshot.tiles = {Tile({0, 0}, Seen, false, 1), Tile({1, 0}, Seen, true), Tile({0, 1}, Seen, false),
                      Tile({4, 0}, Seen, false),    Tile({5, 0}, Seen, true), Tile({-1, 0}, Unknown, false)};
    // (3, 0) weighs two thirds; (1, -1) and (-1, 0) weigh 1 each and only the first, beside the sea, leads.
    Snapshot.settlements = {Settlement({3, 0}), Settlement({1, -1}), Settlement({-1, 0})};
    return Snapshot;
}

TEST(AmbienceSample, AnUnexploredMapGivesNothingButTheZoom) {
    PresentationSnapshot Snapshot = Coast();
    for (PresentationTile& Each : Snapshot.tiles) {
        Each.visibility = Unknown;
    }
    const FTavroAmbienceSample Sample = SampleAmbience(Snapshot, {0, 0}, 0.4f, WoodsAtZeroOne);
    EXPECT_EQ(Sample.Zoom, 0.4f);
    EXPECT_EQ(Sample.OpenWaterShare, 0);
    EXPECT_EQ(Sample.CoastShare, 0);
    EXPECT_EQ(Sample.WoodedShare, 0);
    EXPECT_EQ(Sample.OpenLandShare, 0);
    EXPECT_EQ(Sample.RiverShare, 0);
    EXPECT_EQ(Sample.SettlementNearness, 0);
    EXPECT_FALSE(Sample.bNearestSettlementCoastal);
    EXPECT_FALSE(Sample.bBattle);
}

TEST(AmbienceSample, SharesGrowWithTheZoomReach) {
    struct Case {
        float Zoom;
        float OpenWater, Coast, Wooded, OpenLand, River;
    };
    // Zoom 0 reaches 3 hexes (three known tiles); zoom 1 reaches 6 and adds the coast at (4, 0) and the sea
    // at (5, 0).
    for (const Case& Each :
         {Case{0.0f, 1.0f / 3, 1.0f, 0.5f, 1.0f / 3, 1.0f}, Case{0.16f, 1.0f / 3, 1.0f, 0.5f, 1.0f / 3, 1.0f},
          Case{1.0f, 0.4f, 1.0f, 1.0f / 3, 0.4f, 0.6f}}) {
        const FTavroAmbienceSample Sample = SampleAmbience(Coast(), {0, 0}, Each.Zoom, WoodsAtZeroOne);
        EXPECT_FLOAT_EQ(Sample.OpenWaterShare, Each.OpenWater) << Each.Zoom;
        EXPECT_FLOAT_EQ(Sample.CoastShare, Each.Coast) << Each.Zoom;
        EXPECT_FLOAT_EQ(Sample.WoodedShare, Each.Wooded) << Each.Zoom;
        EXPECT_FLOAT_EQ(Sample.OpenLandShare, Each.OpenLand) << Each.Zoom;
        EXPECT_FLOAT_EQ(Sample.RiverShare, Each.River) << Each.Zoom;
        EXPECT_FLOAT_EQ(Sample.SettlementNearness, 1.0f);
        EXPECT_TRUE(Sample.bNearestSettlementCoastal);
    }
}

TEST(AmbienceSample, SettlementNearnessFallsByAThirdEveryTwoHexes) {
    struct Case {
        tavro::HexCoord Hex;
        float Nearness;
    };
    for (const Case& Each : {Case{{0, 0}, 1.0f}, Case{{2, 0}, 2.0f / 3}, Case{{3, 0}, 2.0f / 3},
                             Case{{4, 0}, 1.0f / 3}, Case{{5, 0}, 1.0f / 3}, Case{{6, 0}, 0.0f}}) {
        PresentationSnapshot Snapshot = Coast();
        Snapshot.settlements = {Settlement(Each.Hex)};
        EXPECT_FLOAT_EQ(SampleAmbience(Snapshot, {0, 0}, 0.0f, WoodsAtZeroOne).SettlementNearness,
                        Each.Nearness)
            << Each.Hex.q;
    }
}

} // namespace
} // namespace tavro::saga
