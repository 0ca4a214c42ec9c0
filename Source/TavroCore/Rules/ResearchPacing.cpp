/*
 * Looks up what an art costs under the campaign's pacing and tells which arts its final era leaves
 * open. Costs come from a table of art ranges with one column per pacing, and both final era
 * queries rest on one shared upper limit.
 */
#include "Rules/ResearchPacing.h"

#include "Rules/Arts.h"
#include "Rules/RuleFeatures.h"

#include <array>

namespace tavro {

namespace {

// Both ends of a range are inclusive. The rows cover 2 to 37 without gap or overlap, so the first
// match is the only one.
struct PacedCostTier {
    std::uint32_t firstArt;
    std::uint32_t lastArt;
    std::array<std::uint32_t, 4> cost; // Swift, Standard, Epic, Marathon
};

// Arts 14 and 22 share a tier, as do 34 and 37; they are listed as their own rows.
constexpr std::array<PacedCostTier, 12> kPacedCostTiers{{
    {2, 4, {10, 20, 30, 40}},
    {5, 11, {13, 25, 38, 50}},
    {12, 13, {18, 35, 53, 70}},
    {14, 14, {20, 40, 60, 80}},
    {15, 21, {25, 50, 75, 100}},
    {22, 22, {20, 40, 60, 80}},
    {23, 23, {25, 50, 75, 100}},
    {24, 25, {35, 70, 105, 140}},
    {26, 33, {48, 95, 143, 190}},
    {34, 34, {38, 75, 113, 150}},
    {35, 36, {68, 135, 203, 270}},
    {37, 37, {38, 75, 113, 150}},
}};

std::size_t pacingColumn(std::uint8_t eraPacing) {
    switch (eraPacing) {
    case 1:
        return 0;
    case 3:
        return 2;
    case 4:
        return 3;
    default:
        return 1;
    }
}

} // namespace

// Art 12 under Epic (3) matches the row 12 to 13 and takes column 2, which is 53. The 0 for other
// arts is no bar to research: progressAfterPoints treats a cost of 0 with no progress as already
// reached.
std::uint32_t paceArtCost(std::uint32_t art, std::uint8_t eraPacing) {
    for (const PacedCostTier& tier : kPacedCostTiers) {
        if (art >= tier.firstArt && art <= tier.lastArt) {
            return tier.cost[pacingColumn(eraPacing)];
        }
    }
    return 0;
}

namespace {

// Shared by the single-art test and the mask so that the two cannot disagree about where research
// stops.
std::uint8_t lastArtWithinFinalEra(const MatchRules& rules) {
    return hasFinalEraLimits(rules.gameplayRevision) ? lastArtOfEra(rules.finalEra) : kLastArt;
}

} // namespace

bool artWithinFinalEra(std::uint32_t art, const MatchRules& rules) {
    return art >= kFirstArt && art <= lastArtWithinFinalEra(rules);
}

std::uint64_t artsWithinFinalEra(const MatchRules& rules) {
    return artsThrough(lastArtWithinFinalEra(rules));
}

} // namespace tavro
