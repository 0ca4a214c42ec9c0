/*
 * Pins down which climate data WorldClimate accepts for a given WorldMap and the exact message for
 * each refusal. A validation test typically copies the tiles of a climate that passes, breaks
 * chosen fields and runs the copy through validate; the block tests work on the bytes from
 * writeCanonical and read them back against the map. Messages are compared whole, so rewording one
 * or reordering the checks makes tests fail. The block tests also fix the layout: an 8-byte count,
 * then 26 bytes for each tile.
 */
#include "Foundation/CanonicalReader.h"
#include "Foundation/CanonicalWriter.h"
#include "Foundation/SerializationError.h"
#include "World/WorldClimate.h"
#include "World/WorldMap.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tavro::test {
namespace {

constexpr std::int64_t kOne = Fixed::kOneRaw;

// Runs the action once and returns the text of the SerializationError it throws. If nothing is
// thrown, the marker string shows up as a plain mismatch; an exception of another type passes
// through and fails the test.
std::string errorOf(auto&& action) {
    try {
        action();
    } catch (const SerializationError& e) {
        return e.what();
    }
    return "<no error>";
}

// Takes the tiles by value because they are moved into the climate under test. The caller's vector
// stays intact, which the step-by-step repairs further down depend on.
std::string validationErrorOf(const WorldMap& map, std::vector<ClimateTile> tiles) {
    return errorOf([&] { WorldClimate::validate(map, WorldClimate(std::move(tiles))); });
}

std::vector<std::uint8_t> blockOf(const WorldClimate& climate) {
    CanonicalWriter w;
    climate.writeCanonical(w);
    return w.take();
}

WorldClimate read(const std::vector<std::uint8_t>& bytes, const WorldMap& map) {
    CanonicalReader reader(bytes);
    return WorldClimate::readCanonical(reader, map);
}

// A generated radius-8 world: sea rim, Land inside, some rivers.
struct Fixture {
    // Must stay ahead of climate, since members are initialised in declaration order and climate
    // is generated from this map. Radius 8 gives 1 + 3 * 8 * 9 = 217 tiles, the number used in the
    // bounds and sizes below.
    WorldMap map = WorldMap::generate(8, 909, 2);
    WorldClimate climate = WorldClimate::generate(map, 2);
    std::uint64_t index(HexCoord h) const { return *map.tileIndex(h); }
};

TEST(ClimateValidation, ReportsTheFirstBrokenRuleOfATile) {
    const Fixture f;
    const std::uint64_t centre = f.index({0, 0});
    const std::string at = std::to_string(centre);
    struct Case {
        std::function<void(ClimateTile&)> edit;
        std::string message;
    };
    // Directions 0 to 5 name the neighbours and 6 marks a terminal tile, so 7 is the first bad
    // value; freshwater classes end at 2. The upper runoff bound is full rain from the whole map,
    // 256 * 217 = 55552, and its case goes one over.
    const std::vector<Case> cases{
        {[](ClimateTile& t) { t.temperature = Fixed::fromRaw(-1); },
         "climate temperature at tile index " + at + " is outside [0, 1]"},
        {[](ClimateTile& t) { t.temperature = Fixed::fromRaw(kOne + 1); },
         "climate temperature at tile index " + at + " is outside [0, 1]"},
        {[](ClimateTile& t) { t.rainfall = Fixed::fromRaw(kOne + 1); },
         "climate rainfall at tile index " + at + " is outside [0, 1]"},
        {[](ClimateTile& t) { t.drainageDirection = 7; },
         "climate drainage direction at tile index " + at + " is invalid"},
        {[](ClimateTile& t) { t.freshwaterClass = 3; },
         "climate freshwater class at tile index " + at + " is invalid"},
        {[](ClimateTile& t) {
             // Full rain makes the tile's own share 256, so a total of 255 is one less than it
             // must hold by itself.
             t.rainfall = Fixed::fromRaw(kOne);
             t.accumulatedRunoff = 255;
         },
         "climate runoff at tile index " + at + " is outside structural bounds"},
        {[](ClimateTile& t) { t.accumulatedRunoff = 256 * 217 + 1; },
         "climate runoff at tile index " + at + " is outside structural bounds"},
        {[](ClimateTile& t) { t.drainageDirection = 6; },
         "climate non-Ocean tile at index " + at + " cannot terminate while an Ocean outlet exists"},
    };
    for (const Case& c : cases) {
        std::vector<ClimateTile> tiles = f.climate.tiles();
        c.edit(tiles[centre]);
        EXPECT_EQ(validationErrorOf(f.map, tiles), c.message);
    }
}

TEST(ClimateValidation, ChecksTilesInOrderAndEachTilesRulesInOrder) {
    // Tile 0, (0, -8), is rim Ocean. Break every rule there and one on the last tile, then repair the
    // fault each message names: the messages must come in the order the rules are written.
    const Fixture f;
    std::vector<ClimateTile> tiles = f.climate.tiles();
    const std::size_t last = tiles.size() - 1;
    ClimateTile& rim = tiles[0];
    const ClimateTile good = rim;
    rim.temperature = Fixed::fromRaw(-1);
    rim.rainfall = Fixed::fromRaw(kOne + 1);
    rim.drainageDirection = 7;
    rim.freshwaterClass = 3;
    rim.accumulatedRunoff = 256 * 217 + 1;
    // Has the same fault as tile 0, yet must be reported last. If each rule ran over the whole map
    // in turn, this message would come second, right after tile 0's temperature is repaired.
    tiles[last].temperature = Fixed::fromRaw(-1);
    // Each message is expected before its own repair runs. The direction fails three times: 7 is
    // out of range, 2 points off the map, and 0 stays on the map but an Ocean tile may not drain;
    // 6 finally passes.
    const std::vector<std::pair<std::string, std::function<void()>>> steps{
        {"climate temperature at tile index 0 is outside [0, 1]",
         [&] { rim.temperature = good.temperature; }},
        {"climate rainfall at tile index 0 is outside [0, 1]", [&] { rim.rainfall = good.rainfall; }},
        {"climate drainage direction at tile index 0 is invalid", [&] { rim.drainageDirection = 2; }},
        {"climate freshwater class at tile index 0 is invalid", [&] { rim.freshwaterClass = 0; }},
        {"climate runoff at tile index 0 is outside structural bounds",
         [&] { rim.accumulatedRunoff = good.accumulatedRunoff; }},
        {"climate drainage at tile index 0 leaves the map", [&] { rim.drainageDirection = 0; }},
        {"climate Ocean tile at index 0 must be a terminal drainage outlet",
         [&] { rim.drainageDirection = 6; }},
        {"climate temperature at tile index " + std::to_string(last) + " is outside [0, 1]", [] {}},
    };
    for (const auto& [message, repair] : steps) {
        EXPECT_EQ(validationErrorOf(f.map, tiles), message);
        repair();
    }
}

TEST(ClimateValidation, OceanMustBeAnOutletAndDrainageMustStayOnTheMap) {
    const Fixture f;
    std::vector<ClimateTile> tiles = f.climate.tiles();
    tiles[0].drainageDirection = 2; // (0, -8) has no neighbour towards r - 1
    EXPECT_EQ(validationErrorOf(f.map, tiles), "climate drainage at tile index 0 leaves the map");
    // An Ocean tile draining into Land is refused even when the runoff is moved along to conserve flow.
    tiles = f.climate.tiles();
    const std::uint64_t sea = f.index({0, 7});
    const std::uint64_t shore = f.index({0, 6});
    tiles[sea].drainageDirection = 2;
    tiles[shore].accumulatedRunoff += tiles[sea].accumulatedRunoff;
    EXPECT_EQ(validationErrorOf(f.map, tiles),
              "climate Ocean tile at index " + std::to_string(sea) + " must be a terminal drainage outlet");
}

// With no Ocean tile the whole map is one closed basin. The first edit adds a second terminal, the
// second takes away the terminal at tile zero.
TEST(ClimateValidation, ClosedBasinNeedsTileZeroAsItsOnlyOutlet) {
    WorldMap map(1);
    map.forEachTile([&](HexCoord h) { map.setSurface(h, {Fixed(), kTerrainLand}); });
    const WorldClimate valid = WorldClimate::build(map, std::vector<Fixed>(7), std::vector<Fixed>(7));
    std::vector<ClimateTile> tiles = valid.tiles();
    tiles[3].drainageDirection = 6;
    EXPECT_EQ(
        validationErrorOf(map, tiles),
        "climate closed basin must use canonical tile zero as its sole terminal; inconsistent tile index 3");
    tiles = valid.tiles();
    tiles[0].drainageDirection = 0; // towards (1, -1)
    EXPECT_EQ(
        validationErrorOf(map, tiles),
        "climate closed basin must use canonical tile zero as its sole terminal; inconsistent tile index 0");
}

TEST(ClimateValidation, RefusesCyclesAndBrokenConservation) {
    const Fixture f;
    std::vector<ClimateTile> tiles = f.climate.tiles();
    tiles[f.index({0, 0})].drainageDirection = 0; // to (1, 0)
    tiles[f.index({1, 0})].drainageDirection = 3; // and back
    EXPECT_EQ(validationErrorOf(f.map, tiles), "climate drainage graph contains a cycle");

    tiles = f.climate.tiles();
    const std::uint64_t centre = f.index({0, 0});
    // One extra unit upsets two balances: the centre holds one more than its rain and inflow, and
    // the tile it drains to holds one less than now arrives. The lower index is reported, hence
    // the min below.
    tiles[centre].accumulatedRunoff += 1;
    // The direction indexes an array of six, so it must not be 6. That holds here, because the
    // centre is Land on a map with Ocean, where validation refuses a terminal Land tile.
    const std::uint64_t target = *f.map.tileIndex(hexNeighbours({0, 0})[tiles[centre].drainageDirection]);
    EXPECT_EQ(validationErrorOf(f.map, tiles), "climate runoff at tile index " +
                                                   std::to_string(std::min(centre, target)) +
                                                   " violates exact flow conservation");
}

TEST(ClimateValidation, FreshwaterMustFollowTheRiverRule) {
    // A flat closed basin in full rain: rivers gather towards tile zero, which is terminal and so dry.
    WorldMap map(4);
    map.forEachTile([&](HexCoord h) { map.setSurface(h, {Fixed(), kTerrainLand}); });
    const WorldClimate climate =
        WorldClimate::build(map, std::vector<Fixed>(61), std::vector<Fixed>(61, Fixed::fromRaw(kOne)));
    std::uint64_t river = 0;
    // Stops at 61, the tile count at radius 4, when there is no river tile; the assertion then
    // ends the test before that index is used.
    while (river < 61 && climate.tiles()[river].freshwaterClass != 1) {
        ++river;
    }
    ASSERT_LT(river, 61u);
    // Both values pass the range check, so the rule tying the class to surface and runoff has to
    // catch them.
    for (const std::uint8_t wrong : {0, 2}) {
        std::vector<ClimateTile> tiles = climate.tiles();
        tiles[river].freshwaterClass = wrong;
        EXPECT_EQ(validationErrorOf(map, tiles), "climate freshwater class at tile index " +
                                                     std::to_string(river) +
                                                     " is inconsistent with surface and runoff");
    }
    std::vector<ClimateTile> tiles = climate.tiles();
    // Tile zero collects the rain of the whole basin, 61 * 256 = 15616. The assertion shows its
    // runoff is ample, so class 1 is refused because the tile is terminal and not for lack of
    // water.
    ASSERT_GE(tiles[0].accumulatedRunoff, 2048u);
    tiles[0].freshwaterClass = 1;
    EXPECT_EQ(validationErrorOf(map, tiles),
              "climate freshwater class at tile index 0 is inconsistent with surface and runoff");
    // An Ocean outlet never holds fresh water, whatever passes through it.
    const Fixture f;
    tiles = f.climate.tiles();
    tiles[0].freshwaterClass = 1;
    EXPECT_EQ(validationErrorOf(f.map, tiles),
              "climate freshwater class at tile index 0 is inconsistent with surface and runoff");
}

TEST(ClimateValidation, CountMustMatchTheMap) {
    const Fixture f;
    std::vector<ClimateTile> tiles = f.climate.tiles();
    tiles.pop_back();
    EXPECT_EQ(validationErrorOf(f.map, tiles), "climate tile count does not match map tile count");
}

TEST(ClimateBlock, RoundTripsBitForBit) {
    const Fixture f;
    const std::vector<std::uint8_t> bytes = blockOf(f.climate);
    EXPECT_EQ(bytes.size(), 8u + 217u * 26u);
    EXPECT_EQ(read(bytes, f.map), f.climate);
}

TEST(ClimateBlock, WritesDirectionBeforeRunoff) {
    const WorldMap map = WorldMap::generate(0, 1, 1);
    const WorldClimate climate = WorldClimate::build(map, {Fixed::fromRaw(1)}, {Fixed::fromRaw(kOne)});
    // One field per row, low byte first: count 1, temperature raw 1, rainfall raw 2^32, direction
    // 6, runoff 256, class 0. Unlike values in neighbouring fields make a swap visible.
    EXPECT_EQ(blockOf(climate), (std::vector<std::uint8_t>{1, 0, 0, 0, 0, 0, 0, 0, //
                                                           1, 0, 0, 0, 0, 0, 0, 0, //
                                                           0, 0, 0, 0, 1, 0, 0, 0, //
                                                           6,                      //
                                                           0, 1, 0, 0, 0, 0, 0, 0, //
                                                           0}));
}

// The streams hold a count and nothing more. A reader that went on to the first tile would report
// truncation, so getting the count message proves that the comparison comes first.
TEST(ClimateBlock, RefusesAWrongCountBeforeReadingAnyTile) {
    const Fixture f;
    CanonicalWriter w;
    w.writeU64(216);
    EXPECT_EQ(errorOf([&] { read(w.bytes(), f.map); }),
              "climate tile count 216 does not match map tile count 217");
    CanonicalWriter huge;
    huge.writeU64(~0ull);
    EXPECT_EQ(errorOf([&] { read(huge.bytes(), f.map); }),
              "climate tile count 18446744073709551615 does not match map tile count 217");
}

TEST(ClimateBlock, ReaderChecksRangesAfterEachTileThenValidates) {
    const Fixture f;
    const std::vector<std::uint8_t> good = blockOf(f.climate);
    // Tile 5 starts at byte 138. Within a tile, temperature is at offset 0, rainfall at 8,
    // direction at 16, runoff at 17 and class at 25.
    const std::size_t tile5 = 8 + 5 * 26;

    std::vector<std::uint8_t> bytes = good;
    bytes[tile5 + 16] = 7; // direction
    EXPECT_EQ(errorOf([&] { read(bytes, f.map); }), "climate drainage direction at tile index 5 is invalid");
    bytes = good;
    bytes[tile5 + 25] = 3; // freshwater class
    EXPECT_EQ(errorOf([&] { read(bytes, f.map); }), "climate freshwater class at tile index 5 is invalid");
    bytes[tile5 + 16] = 7; // both: the direction is checked first
    EXPECT_EQ(errorOf([&] { read(bytes, f.map); }), "climate drainage direction at tile index 5 is invalid");
    // A bad direction is only judged once the whole tile has been read.
    bytes.resize(tile5 + 25);
    EXPECT_EQ(errorOf([&] { read(bytes, f.map); }),
              "canonical stream truncated while reading climate freshwater class: need 1 bytes, have 0");
    bytes = good;
    bytes[tile5 + 25] = 2; // accepted by the reader, refused by validation
    EXPECT_EQ(errorOf([&] { read(bytes, f.map); }),
              "climate freshwater class at tile index 5 is inconsistent with surface and runoff");

    // Keeps 20 of tile 5's 26 bytes. Runoff starts at offset 17, which leaves 3 of the 8 bytes it
    // needs.
    bytes.assign(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(tile5 + 20));
    EXPECT_EQ(errorOf([&] { read(bytes, f.map); }),
              "canonical stream truncated while reading climate accumulated runoff: need 8 bytes, have 3");
}

// Reading stops after the last tile, so other data may follow the block. A caller that wants
// nothing after it must call expectEnd itself, as the corrupt block tests do.
TEST(ClimateBlock, ReaderLeavesTheRestOfTheStream) {
    const Fixture f;
    std::vector<std::uint8_t> bytes = blockOf(f.climate);
    bytes.push_back(0xAB);
    CanonicalReader reader(bytes);
    WorldClimate::readCanonical(reader, f.map);
    EXPECT_EQ(reader.remaining(), 1u);
}

} // namespace
} // namespace tavro::test
