#pragma once

#include "Rules/MatchRules.h"
#include "World/HexCoord.h"
#include "World/WorldClimate.h"
#include "World/WorldMap.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tavro {

// A tile on which a population group may be seeded.
struct PopulationCandidate {
    HexCoord location;
    SurfaceTile surface;
    std::uint32_t selectionWeight = 0; // 128..256

    friend bool operator==(const PopulationCandidate&, const PopulationCandidate&) = default;
};

// Every Land tile with a weight, in canonical tile order; from living-world gameplay on, mountains are
// left out. The civilization does not change the list.
std::vector<PopulationCandidate> populationCandidates(const WorldMap& map, const WorldClimate& climate,
                                                      GameplayRevision revision,
                                                      CivilizationKind civilization);

// 0 for no candidates, otherwise one group per 256 candidates, rounded up.
std::uint64_t defaultPopulationGroupCount(std::uint64_t candidateCount);

// The candidate's index in a list in canonical order, by binary search.
std::optional<std::size_t> findCandidate(std::span<const PopulationCandidate> candidates, HexCoord location);

// Cumulative weights over the candidates (a binary indexed tree, candidate i in slot i + 1), so that
// weighted draws without replacement cost O(log n) each.
class CandidateWeightTree {
public:
    explicit CandidateWeightTree(std::span<const PopulationCandidate> candidates);

    // The sum of the weights still in the tree.
    std::uint64_t total() const;
    // The first candidate whose running weight exceeds the target, which must lie below the total.
    std::size_t candidateAt(std::uint64_t target) const;
    void remove(std::size_t candidate);

private:
    void add(std::size_t candidate, std::uint64_t weight);
    void subtract(std::size_t candidate, std::uint64_t weight);

    std::span<const PopulationCandidate> candidates_;
    std::vector<std::uint64_t> slots_;
    std::vector<std::uint8_t> removed_;
};

} // namespace tavro
