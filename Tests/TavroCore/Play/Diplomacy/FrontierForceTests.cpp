/*
 * Checks how two lists of forces are compared along a frontier: which ones are engaged, their
 * summed strengths, and the settlements threatened or exposed. All forces lie on one line, so
 * distance is the difference in q. Each case runs in the given and in reversed order and must give
 * the same result.
 */
#include "Play/Diplomacy/FrontierForces.h"

#include "Rules/UnitKinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace tavro::test {
namespace {

constexpr auto kWarband = static_cast<std::uint8_t>(UnitKind::Warband);
constexpr auto kArcher = static_cast<std::uint8_t>(UnitKind::Archer);
constexpr auto kWarGalley = static_cast<std::uint8_t>(UnitKind::WarGalley);

// A settlement has reach 3 but no strength, so it can engage others without adding to the sums.
FrontierForce settlementAt(EntityId id, std::int32_t q) {
    return {id, {q, 0}, 3, FrontierForceCategory::Settlement, 0, 0};
}
FrontierForce unitAt(EntityId id, std::int32_t q, std::uint8_t kind, std::uint64_t strength,
                     std::uint32_t reach = 2) {
    return {id, {q, 0}, reach, FrontierForceCategory::Unit, kind, strength};
}

struct Case {
    const char* name;
    std::vector<FrontierForce> own;
    std::vector<FrontierForce> other;
    FrontierComparison expected;
};

TEST(FrontierForces, EngagementSeedsSpreadsAndWeighsTheForcesInReach) {
    // In the spreading case the settlement at 0 and the warband at -2 reach each other. The
    // settlement then draws in the archer at 3, giving 8 + 7 = 15. The second pair of sums counts
    // the warband's 8 but not the archer, and the own warband at 10 stays out.
    const std::vector<Case> cases{
        {"out of reach", {unitAt(1, 0, kWarband, 10)}, {unitAt(2, 5, kWarband, 8)}, {}},
        {"mutual reach",
         {unitAt(1, 0, kWarband, 10)},
         {unitAt(2, 2, kWarband, 8)},
         {true, 10, 8, 10, 8, 0, 0, 0}},
        {"reach on one side only", {settlementAt(1, 0)}, {unitAt(2, 3, kArcher, 8)}, {}},
        {"no id and no reach never engage",
         {unitAt(0, 0, kWarband, 10), unitAt(1, 0, kWarband, 10, 0)},
         {unitAt(2, 1, kWarband, 8)},
         {}},
        // The own settlement reaches the archer, whose own reach could not have started an engagement.
        {"engagement spreads through reach",
         {settlementAt(1, 0), unitAt(3, 10, kWarband, 6)},
         {unitAt(2, -2, kWarband, 8), unitAt(4, 3, kArcher, 7, 1)},
         {true, 0, 15, 0, 8, 1, 0, 0}},
        {"threat from range one to the kind's range",
         {settlementAt(1, 0), settlementAt(3, 10), settlementAt(5, 20)},
         {unitAt(2, 3, kArcher, 8, 3), unitAt(4, 10, kArcher, 8, 3), unitAt(6, 21, kWarband, 9)},
         {true, 0, 25, 0, 9, 2, 0, 0}},
        {"galleys and unknown kinds count for nothing",
         {settlementAt(1, 0)},
         {unitAt(2, 1, kWarGalley, 10), unitAt(4, 1, 0, 9), unitAt(6, 2, 42, 9)},
         {true, 0, 10, 0, 0, 0, 0, 0}},
        {"exposed cities and close pairs",
         {unitAt(1, 0, kWarband, 10), settlementAt(3, -1)},
         {settlementAt(2, 1), settlementAt(4, 2)},
         {true, 10, 0, 10, 0, 0, 1, 2}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(compareFrontierForces(c.own, c.other), c.expected) << c.name;
        // Ids and positions stay the same, so only the list order could change the answer.
        std::vector<FrontierForce> own = c.own;
        std::vector<FrontierForce> other = c.other;
        std::reverse(own.begin(), own.end());
        std::reverse(other.begin(), other.end());
        EXPECT_EQ(compareFrontierForces(own, other), c.expected) << c.name << " in reverse order";
    }
}

} // namespace
} // namespace tavro::test
