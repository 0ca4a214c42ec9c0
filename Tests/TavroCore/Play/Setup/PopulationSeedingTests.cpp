/*
 * Pins the steps that choose where population groups start: how many groups a number of candidates
 * gives, which Land tiles become candidates and with what weight, how a target number turns into
 * one candidate, and how a location is looked up. The draw tests use bare weights on a plain row
 * of tiles, while the candidate tests build a seven-tile map with its climate. Candidates are
 * addressed by their index in the list, so the order of the list matters throughout.
 */
#include "Play/Setup/PopulationSeeding.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavro::test {
namespace {

TEST(PopulationSeeding, TheDefaultCountIsOneGroupPerStartedRunOf256Candidates) {
    // The count is the number of candidates divided by 256, rounded up: 256 gives 1, 257 gives 2,
    // and 787969 is 3078 * 256 + 1, so it gives 3079. No candidates give no groups.
    const std::pair<std::uint64_t, std::uint64_t> cases[] = {
        {0, 0}, {1, 1}, {255, 1}, {256, 1}, {257, 2}, {300, 2}, {512, 2}, {513, 3}, {787969, 3079},
    };
    for (const auto& [candidates, groups] : cases) {
        EXPECT_EQ(defaultPopulationGroupCount(candidates), groups) << candidates;
    }
}

std::vector<PopulationCandidate> weighted(const std::vector<std::uint32_t>& weights) {
    std::vector<PopulationCandidate> candidates;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        candidates.push_back({HexCoord{static_cast<std::int32_t>(i), 0}, SurfaceTile{}, weights[i]});
    }
    return candidates;
}

TEST(PopulationSeeding, ADrawPicksTheFirstCandidateWhoseRunningWeightExceedsTheTarget) {
    // The running weights are 256, 384, 576, 832 and 1032, so targets 256 to 383 belong to
    // candidate 1. The last target listed is the total less one.
    const std::vector<PopulationCandidate> candidates = weighted({256, 128, 192, 256, 200});
    CandidateWeightTree tree(candidates);
    EXPECT_EQ(tree.total(), 1032u);
    const std::pair<std::uint64_t, std::size_t> targets[] = {
        {0, 0}, {255, 0}, {256, 1}, {383, 1}, {384, 2}, {575, 2}, {576, 3}, {831, 3}, {832, 4}, {1031, 4},
    };
    for (const auto& [target, candidate] : targets) {
        EXPECT_EQ(tree.candidateAt(target), candidate) << target;
    }
}

TEST(PopulationSeeding, ARemovedCandidateIsNeverDrawnAgain) {
    const std::vector<PopulationCandidate> candidates = weighted({256, 128, 192, 256, 200});
    CandidateWeightTree tree(candidates);
    // Removal takes the weight out but leaves the other indices alone: with 128 gone, target 256
    // falls on candidate 2, not on a renumbered 1.
    tree.remove(1);
    EXPECT_EQ(tree.total(), 904u);
    EXPECT_EQ(tree.candidateAt(255), 0u);
    EXPECT_EQ(tree.candidateAt(256), 2u);
    tree.remove(0);
    tree.remove(4);
    EXPECT_EQ(tree.total(), 448u);
    EXPECT_EQ(tree.candidateAt(0), 2u);
    EXPECT_EQ(tree.candidateAt(191), 2u);
    EXPECT_EQ(tree.candidateAt(192), 3u);
    EXPECT_EQ(tree.candidateAt(447), 3u);
    // Candidate 4 is already gone, and taking it out twice is an error, not a silent no-op.
    EXPECT_THROW(tree.remove(4), std::logic_error);
}

// Radius 1: a mountain at the first tile, Ocean at the centre, Land at sea level and at 1/2 elsewhere.
struct SmallWorld {
    WorldMap map{1};
    WorldClimate climate;

    SmallWorld() {
        const std::vector<HexCoord> tiles = canonicalCoordinates(1);
        std::vector<Fixed> bands(tiles.size(), Fixed::fromRatio(1, 2));
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            SurfaceTile surface{i % 2 == 0 ? Fixed{} : Fixed::fromRatio(1, 2), kTerrainLand};
            if (i == 0) {
                surface.elevation = Fixed::fromRatio(3, 4);
            }
            // The centre has index 3 of 7, so this overwrites the Land tile just made by the
            // parity rule and leaves six Land tiles.
            if (tiles[i] == HexCoord{0, 0}) {
                surface = SurfaceTile{Fixed::fromRatio(-1, 8), kTerrainOcean};
            }
            map.setSurface(tiles[i], surface);
        }
        climate = WorldClimate::build(map, bands, bands);
    }
};

TEST(PopulationSeeding, CandidatesAreTheWeightedLandTilesAndLeaveOutMountainsFromRevisionTwo) {
    const SmallWorld world;
    const std::vector<PopulationCandidate> early =
        populationCandidates(world.map, world.climate, 1, CivilizationKind::Greece);
    const std::vector<HexCoord> tiles = canonicalCoordinates(1);
    std::vector<PopulationCandidate> expected;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const SurfaceTile surface = *world.map.surfaceAt(tiles[i]);
        if (surface.terrainClass == kTerrainLand) {
            // Weights fall with elevation: 256 at 0, 192 at 1/2 and 160 at 3/4, which fits 256
            // less 128 times the elevation.
            expected.push_back({tiles[i], surface, i == 0 ? 160u : i % 2 == 0 ? 256u : 192u});
        }
    }
    ASSERT_EQ(expected.size(), 6u);
    EXPECT_EQ(early, expected);

    expected.erase(expected.begin());
    for (const GameplayRevision revision : {2, 22}) {
        EXPECT_EQ(populationCandidates(world.map, world.climate, revision, CivilizationKind::Greece),
                  expected);
        // The civilization is carried but does not change the list.
        EXPECT_EQ(populationCandidates(world.map, world.climate, revision, CivilizationKind::Persia),
                  expected);
    }
}

TEST(PopulationSeeding, ACandidateIsFoundByItsLocationInCanonicalOrder) {
    const SmallWorld world;
    const std::vector<PopulationCandidate> candidates =
        populationCandidates(world.map, world.climate, 22, CivilizationKind::Greece);
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        EXPECT_EQ(findCandidate(candidates, candidates[i].location), i);
    }
    // In turn the Ocean centre, the mountain and a tile off the map: none is in the list, so the
    // lookup returns no index.
    EXPECT_FALSE(findCandidate(candidates, HexCoord{0, 0}).has_value());
    EXPECT_FALSE(findCandidate(candidates, HexCoord{0, -1}).has_value());
    EXPECT_FALSE(findCandidate(candidates, HexCoord{5, 5}).has_value());
}

} // namespace
} // namespace tavro::test
