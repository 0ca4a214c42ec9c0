/*
 * Checks a whole climate against its map and throws at the first broken rule. One walk over the
 * tiles tests each record and stores its drainage target; the cycle search and the inflow sums
 * then work from those targets, and a last pass compares runoff and freshwater class with
 * recomputed values. Targets, walk marks and inflows live in scratch buffers that every call fills
 * anew, so the passes must stay in this order.
 */
#include "Foundation/SerializationError.h"
#include "World/ClimateCheckScratch.h"
#include "World/WorldClimate.h"
#include "World/WorldMap.h"

#include <algorithm>
#include <limits>
#include <string>

namespace tavro {
namespace {

[[noreturn]] void failAt(const std::string& before, std::size_t index, const std::string& after) {
    throw SerializationError(before + std::to_string(index) + after);
}

bool isUnitInterval(Fixed value) {
    return value.raw() >= 0 && value.raw() <= Fixed::kOneRaw;
}

// Drainage must form a forest: no walk along targets may come back to a tile of the same walk. A walk
// marks its tiles as on the path, then walks again from its start to mark them finished.
void requireAcyclic(ClimateCheckScratch& scratch) {
    const std::vector<std::uint32_t>& target = scratch.target;
    std::vector<std::uint8_t>& state = scratch.walkState;
    constexpr std::uint32_t kNone = ClimateCheckScratch::kNoTarget;
    std::fill(state.begin(), state.end(), ClimateCheckScratch::Unvisited);
    for (std::size_t start = 0; start < target.size(); ++start) {
        if (state[start] != ClimateCheckScratch::Unvisited) {
            continue;
        }
        auto at = static_cast<std::uint32_t>(start);
        // The walk stops at a terminal, at a tile finished by an earlier walk, or at a tile it has
        // marked itself. Only the last is a cycle.
        while (at != kNone && state[at] == ClimateCheckScratch::Unvisited) {
            state[at] = ClimateCheckScratch::OnPath;
            at = target[at];
        }
        if (at != kNone && state[at] == ClimateCheckScratch::OnPath) {
            throw SerializationError("climate drainage graph contains a cycle");
        }
        // Without this second walk, a later path that merely joins this one would find OnPath
        // tiles and be mistaken for a cycle. No tile is marked more than twice, so the search
        // stays linear.
        for (at = static_cast<std::uint32_t>(start); at != kNone && state[at] == ClimateCheckScratch::OnPath;
             at = target[at]) {
            state[at] = ClimateCheckScratch::Finished;
        }
    }
}

} // namespace

void WorldClimate::validate(const WorldMap& map, const WorldClimate& climate) {
    const std::vector<ClimateTile>& tiles = climate.tiles_;
    if (tiles.size() != map.tileCount()) {
        throw SerializationError("climate tile count does not match map tile count");
    }
    ClimateCheckScratch& scratch = ClimateCheckScratch::forMap(map);
    const std::vector<std::uint8_t>& terrainClass = scratch.terrainClass;
    std::vector<std::uint32_t>& target = scratch.target;
    const std::size_t n = scratch.tileCount();
    const bool anyOcean =
        std::find(terrainClass.begin(), terrainClass.end(), kTerrainOcean) != terrainClass.end();
    // A tile adds at most 256 of its own, so no total can exceed that times the tile count. Seven
    // tiles give at most 1792.
    const std::uint64_t runoffCeiling = 256 * static_cast<std::uint64_t>(n);

    // Counts along with forEachTile, whose order must be that of the records; the increment at the
    // end of the lambda keeps the two in step.
    std::size_t k = 0;
    map.forEachTile([&](HexCoord h) {
        const ClimateTile& tile = tiles[k];
        if (!isUnitInterval(tile.temperature)) {
            failAt("climate temperature at tile index ", k, " is outside [0, 1]");
        }
        if (!isUnitInterval(tile.rainfall)) {
            failAt("climate rainfall at tile index ", k, " is outside [0, 1]");
        }
        if (tile.drainageDirection > kDrainageTerminal) {
            failAt("climate drainage direction at tile index ", k, " is invalid");
        }
        if (tile.freshwaterClass > 2) {
            failAt("climate freshwater class at tile index ", k, " is invalid");
        }
        // A total includes the tile's own rain, so it can't be smaller than that.
        const bool belowSource =
            tile.rainfall.raw() > 0 && tile.accumulatedRunoff < sourceRunoff(tile.rainfall);
        if (belowSource || tile.accumulatedRunoff > runoffCeiling) {
            failAt("climate runoff at tile index ", k, " is outside structural bounds");
        }
        const bool terminal = tile.drainageDirection == kDrainageTerminal;
        // Set for terminals too, because the later passes read the target of every tile.
        target[k] = ClimateCheckScratch::kNoTarget;
        if (!terminal) {
            target[k] = scratch.neighbourOf(h, tile.drainageDirection);
            if (target[k] == ClimateCheckScratch::kNoTarget) {
                failAt("climate drainage at tile index ", k, " leaves the map");
            }
        }
        const bool ocean = terrainClass[k] == kTerrainOcean;
        if (ocean && !terminal) {
            failAt("climate Ocean tile at index ", k, " must be a terminal drainage outlet");
        }
        // With Ocean on the map, the terminals are exactly the Ocean tiles. Without it, tile 0 is
        // the only one, matching where build starts its flood.
        if (anyOcean) {
            if (!ocean && terminal) {
                failAt("climate non-Ocean tile at index ", k,
                       " cannot terminate while an Ocean outlet exists");
            }
        } else if (terminal != (k == 0)) {
            failAt("climate closed basin must use canonical tile zero as its sole terminal; inconsistent "
                   "tile index ",
                   k, "");
        }
        ++k;
    });

    // Flow balance alone would not expose a loop: two rainless tiles draining into each other
    // could both claim a runoff of 100 and still balance.
    requireAcyclic(scratch);

    std::vector<std::uint64_t>& inflow = scratch.inflow;
    std::fill(inflow.begin(), inflow.end(), 0);
    for (std::size_t k = 0; k < n; ++k) {
        if (target[k] == ClimateCheckScratch::kNoTarget) {
            continue;
        }
        // Adding only direct neighbours is enough, since each stored total should already include
        // everything upstream. That is why tile order doesn't matter here.
        std::uint64_t& into = inflow[target[k]];
        if (into > std::numeric_limits<std::uint64_t>::max() - tiles[k].accumulatedRunoff) {
            throw SerializationError("climate runoff contribution overflow");
        }
        into += tiles[k].accumulatedRunoff;
    }

    for (std::size_t i = 0; i < n; ++i) {
        const ClimateTile& tile = tiles[i];
        const std::uint64_t source = sourceRunoff(tile.rainfall); // cheap: a shift and two compares
        // A tile with 256 of its own rain and inflows of 300 and 500 must store exactly 1056. The
        // first comparison keeps the sum from wrapping into a false match.
        if (inflow[i] > std::numeric_limits<std::uint64_t>::max() - source ||
            source + inflow[i] != tile.accumulatedRunoff) {
            failAt("climate runoff at tile index ", i, " violates exact flow conservation");
        }
        // The same rule as in build. If only one of them changes, freshly generated climates can
        // fail here.
        const bool river = terrainClass[i] == kTerrainLand && tile.drainageDirection != kDrainageTerminal &&
                           tile.accumulatedRunoff >= kFreshwaterRunoff;
        const std::uint8_t expected = river ? kFreshwaterFresh : kFreshwaterNone;
        if (tile.freshwaterClass != expected) {
            failAt("climate freshwater class at tile index ", i, " is inconsistent with surface and runoff");
        }
    }
}

} // namespace tavro
