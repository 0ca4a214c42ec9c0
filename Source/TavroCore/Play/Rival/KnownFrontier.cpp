/*
 * Finds the known tiles of one element that touch an unknown tile of the map. The fast form lays
 * the map out as rows of knowledge bits, one after another, and compares 64 tiles at a time with
 * their six neighbours by shifting and masking. The plain form asks the same of each hex in turn,
 * so a change to the rule has to be made in both.
 */
#include "Play/Rival/KnownFrontier.h"

#include <algorithm>
#include <bit>
#include <cstdint>

namespace tavro {
namespace {

// A tile without a surface belongs to neither element, so it is refused for fleets and armies
// alike.
bool isOfElement(const WorldMap& map, HexCoord tile, bool naval) {
    const std::optional<SurfaceTile> surface = map.surfaceAt(tile);
    return surface && (surface->terrainClass == kTerrainOcean) == naval;
}

// The knowledge bits of a run of tiles in one row, 64 at a time: bit j stands for the row's tile at
// position + j. Positions off the row read as known, since a tile past the map's edge borders nothing.
class KnownRows {
public:
    explicit KnownRows(const KnownTileSet& known) : words_(known.words) {}

    // With position -1 in a row of 10 tiles, first is 0, last 10, shift 1 and count 10: bits 1 to
    // 10 come from the row, while bit 0 and bits 11 to 63 read as known.
    std::uint64_t run(std::int64_t rowStart, std::int64_t rowLength, std::int64_t position) const {
        const std::int64_t first = std::max<std::int64_t>(position, 0);
        const std::int64_t last = std::min<std::int64_t>(position + 64, rowLength);
        if (first >= last) {
            return ~std::uint64_t{0};
        }
        const auto shift = static_cast<unsigned>(first - position);
        const auto count = static_cast<unsigned>(last - first);
        // Shifting a 64-bit value by 64 is undefined, so a full run takes its mask directly.
        const std::uint64_t inRow = (count == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1)
                                    << shift;
        return ((bitsFrom(rowStart + first) << shift) & inRow) | ~inRow;
    }

private:
    std::uint64_t word(std::int64_t index) const {
        // Reading past the last word gives 0, unknown; bitsFrom can ask for one word beyond the
        // end.
        return static_cast<std::size_t>(index) < words_.size() ? words_[static_cast<std::size_t>(index)] : 0;
    }
    // Joins two words when the run does not start on a word boundary. Index 70 gives word 1 and
    // offset 6: the upper 58 bits of word 1 come first, then the low 6 bits of word 2. Offset 0
    // takes one word, since a shift by 64 is undefined.
    std::uint64_t bitsFrom(std::int64_t index) const {
        const std::int64_t at = index >> 6;
        const auto offset = static_cast<unsigned>(index & 63);
        const std::uint64_t low = word(at) >> offset;
        return offset == 0 ? low : low | (word(at + 1) << (64 - offset));
    }

    const std::vector<std::uint64_t>& words_;
};

} // namespace

std::vector<HexCoord> knownFrontier(const WorldMap& map, const KnownTileSet& known, HexCoord origin,
                                    bool naval) {
    const std::int64_t radius = map.radius();
    const auto rowLength = [radius](std::int64_t r) { return 2 * radius + 1 - (r < 0 ? -r : r); };
    // At radius 2, row -2 has 3 tiles starting at q = 0, row 0 has 5 starting at q = -2, and row 2
    // has 3 starting at q = -2.
    const auto firstQ = [radius](std::int64_t r) { return std::max(-radius, -radius - r); };
    const KnownRows rows(known);
    std::vector<HexCoord> frontier;
    std::int64_t rowStart = 0;
    std::int64_t previousRowStart = 0;
    for (std::int64_t r = -radius; r <= radius; ++r) {
        const std::int64_t length = rowLength(r);
        const std::int64_t q0 = firstQ(r);
        const std::int64_t nextRowStart = rowStart + length;
        // Where the tile at position 0 finds its neighbours (q, r - 1) and (q - 1, r + 1) in their rows;
        // the other neighbour of each row is one further along.
        const std::int64_t abovePosition = q0 - firstQ(r - 1);
        // At radius 2 and row 0, q0 is -2 and both positions are -1: the first tile's left
        // neighbour above and below is off the map, and the other sits at position 0 of its row.
        const std::int64_t belowPosition = q0 - 1 - firstQ(r + 1);
        for (std::int64_t i = 0; i < length; i += 64) {
            const std::uint64_t own = rows.run(rowStart, length, i);
            const auto count = static_cast<unsigned>(std::min<std::int64_t>(64, length - i));
            const std::uint64_t inRun = count == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
            std::uint64_t knownHere = own & inRun;
            if (knownHere == 0) {
                continue;
            }
            // A bit stays set only if all the neighbours of its tile are known. The first and last
            // rows skip the row that does not exist, which equals reading it as known.
            std::uint64_t aroundKnown = rows.run(rowStart, length, i - 1) & rows.run(rowStart, length, i + 1);
            if (r > -radius) {
                aroundKnown &= rows.run(previousRowStart, rowLength(r - 1), i + abovePosition) &
                               rows.run(previousRowStart, rowLength(r - 1), i + abovePosition + 1);
            }
            if (r < radius) {
                aroundKnown &= rows.run(nextRowStart, rowLength(r + 1), i + belowPosition) &
                               rows.run(nextRowStart, rowLength(r + 1), i + belowPosition + 1);
            }
            // Known tiles with an unknown neighbour, in map order.
            for (std::uint64_t bordering = knownHere & ~aroundKnown; bordering != 0;
                 bordering &= bordering - 1) {
                // The lowest set bit is taken and then cleared on each pass, so q rises within the
                // run.
                const std::int64_t q = q0 + i + std::countr_zero(bordering);
                const HexCoord tile{static_cast<std::int32_t>(q), static_cast<std::int32_t>(r)};
                if (tile != origin && isOfElement(map, tile, naval)) {
                    frontier.push_back(tile);
                }
            }
        }
        // Row starts are running totals of the row lengths, so both must move on together after
        // each row.
        previousRowStart = rowStart;
        rowStart = nextRowStart;
    }
    return frontier;
}

std::vector<HexCoord> knownFrontierByHex(const WorldMap& map, const KnownTileSet& known, HexCoord origin,
                                         bool naval) {
    std::vector<HexCoord> frontier;
    map.forEachTile([&](HexCoord tile) {
        if (tile == origin || !known.contains(map, tile) || !isOfElement(map, tile, naval)) {
            return;
        }
        const std::array<HexCoord, 6> around = hexNeighbours(tile);
        // Neighbours off the map are ignored here, matching the fast form, where they read as
        // known.
        if (std::ranges::any_of(around,
                                [&](HexCoord n) { return map.contains(n) && !known.contains(map, n); })) {
            frontier.push_back(tile);
        }
    });
    return frontier;
}

} // namespace tavro
