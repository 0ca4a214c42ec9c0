/*
 * Lists the tiles that may receive a population group and supports weighted draws from them
 * without repeats. The candidates come out in canonical order, which findCandidate needs for its
 * binary search. The tree keeps partial sums of their weights: a number below total() maps to a
 * candidate, and removing that candidate takes its weight out of later draws.
 */
#include "Play/Setup/PopulationSeeding.h"

#include "Rules/MatchSetup.h"
#include "Rules/RuleFeatures.h"
#include "World/LandformClass.h"
#include "World/SurfaceFertility.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace tavro {
namespace {

constexpr std::uint64_t lowestSetBit(std::uint64_t value) {
    // For unsigned values ~value + 1 is the negation, so 12 (binary 1100) gives 4.
    return value & (~value + 1);
}

bool canonicallyBefore(HexCoord a, HexCoord b) {
    // Row first, then column. This must agree with the order in which the candidates are listed,
    // or the binary search misses tiles that are there.
    return a.r != b.r ? a.r < b.r : a.q < b.q;
}

} // namespace

std::vector<PopulationCandidate> populationCandidates(const WorldMap& map, const WorldClimate& climate,
                                                      GameplayRevision revision, CivilizationKind) {
    const bool skipMountains = hasLivingWorldGameplay(revision);
    const std::vector<ClimateTile>& climateTiles = climate.tiles();
    std::vector<PopulationCandidate> candidates;
    std::size_t index = 0;
    map.forEachSurfaceTile([&](HexCoord h, const SurfaceTile& surface) {
        const std::size_t tile = index++;
        const std::uint32_t weight = selectionWeight(surface);
        if (weight == 0 || surface.terrainClass != kTerrainLand) {
            return;
        }
        if (skipMountains && landformClass(surface, climateTiles.at(tile)) == LandformClass::Mountains) {
            return;
        }
        candidates.push_back({h, surface, weight});
    });
    return candidates;
}

std::uint64_t defaultPopulationGroupCount(std::uint64_t candidateCount) {
    // Rounds up without adding to the count first, so it cannot overflow: 256 candidates give 1
    // group and 257 give 2.
    return candidateCount / kCandidatesPerDefaultGroup + (candidateCount % kCandidatesPerDefaultGroup != 0);
}

std::optional<std::size_t> findCandidate(std::span<const PopulationCandidate> candidates, HexCoord location) {
    const auto it = std::lower_bound(
        candidates.begin(), candidates.end(), location,
        [](const PopulationCandidate& c, HexCoord h) { return canonicallyBefore(c.location, h); });
    if (it == candidates.end() || it->location != location) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(it - candidates.begin());
}

// The tree keeps a view of the candidates, not a copy, so their list must outlive it. Slot 0 stays
// unused.
CandidateWeightTree::CandidateWeightTree(std::span<const PopulationCandidate> candidates)
    : candidates_(candidates), slots_(candidates.size() + 1, 0), removed_(candidates.size(), 0) {
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        add(i, candidates[i].selectionWeight);
    }
}

std::uint64_t CandidateWeightTree::total() const {
    std::uint64_t sum = 0;
    // Each slot covers as many candidates as its lowest set bit, so for 6 candidates the sum is
    // slot 6 plus slot 4.
    for (std::uint64_t slot = slots_.size() - 1; slot > 0; slot -= lowestSetBit(slot)) {
        sum += slots_[slot];
    }
    return sum;
}

std::size_t CandidateWeightTree::candidateAt(std::uint64_t target) const {
    const std::uint64_t count = candidates_.size();
    std::uint64_t position = 0;
    std::uint64_t accumulated = 0;
    // Descends by halving steps, moving past each block that ends at or below the target. With
    // weights 128, 256 and 200 and a target of 300, step 2 is refused (384 > 300), step 1 is taken
    // (128), and index 1 is returned. Removed candidates weigh 0, so the <= passes over them.
    for (std::uint64_t step = count == 0 ? 0 : std::bit_floor(count); step > 0; step >>= 1) {
        if (position + step <= count && accumulated + slots_[position + step] <= target) {
            position += step;
            accumulated += slots_[position];
        }
    }
    return static_cast<std::size_t>(position);
}

void CandidateWeightTree::remove(std::size_t candidate) {
    // A second removal would subtract the weight twice and wrap the unsigned sums.
    if (removed_.at(candidate) != 0) {
        throw std::logic_error("population candidate drawn twice");
    }
    removed_[candidate] = 1;
    subtract(candidate, candidates_[candidate].selectionWeight);
}

void CandidateWeightTree::add(std::size_t candidate, std::uint64_t weight) {
    // Visits every slot whose block covers the candidate: in a tree of 8, candidate 4 updates
    // slots 5, 6 and 8.
    for (std::uint64_t slot = candidate + 1; slot < slots_.size(); slot += lowestSetBit(slot)) {
        slots_[slot] += weight;
    }
}

void CandidateWeightTree::subtract(std::size_t candidate, std::uint64_t weight) {
    for (std::uint64_t slot = candidate + 1; slot < slots_.size(); slot += lowestSetBit(slot)) {
        slots_[slot] -= weight;
    }
}

} // namespace tavro
