/*
 * Checks the text shown for a movement preview, the furthest hex a mover can get to this turn, and
 * the placing of hexes in world space. The route tests feed hand-built previews into the
 * formatting and stepping functions, which depend on one rule: a route has one cost fewer than it
 * has hexes. A preview that breaks it gets the unavailable text or the route's start.
 */
#include "TavroSaga/Controller/TavroRouteTexts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tavro::saga {
namespace {

// A straight route of Steps hexes along +q from the origin, each step costing StepCost.
FTavroMovePreview Route(std::uint32_t Steps, std::uint32_t StepCost, std::uint32_t Left,
                        std::uint32_t PerTurn, bool bAllowed, std::string Message = {}) {
    FTavroMovePreview Preview;
    // The start hex counts too, so Steps of 2 gives the three hexes 0,0 to 2,0 with two costs.
    for (std::uint32_t Step = 0; Step <= Steps; ++Step) {
        Preview.RouteHexes.push_back({static_cast<std::int32_t>(Step), 0});
    }
    Preview.StepCosts.assign(Steps, StepCost);
    Preview.RouteCost = Steps * StepCost;
    Preview.MovementAvailable = Left;
    Preview.SecondBudget = PerTurn;
    Preview.Allowed = bAllowed ? 1 : 0;
    Preview.Message = std::move(Message);
    return Preview;
}

TEST(RouteTexts, TheCostLineSaysWhenTheRouteArrivesOrWhyItCannot) {
    struct FCase {
        const char* Name;
        FTavroMovePreview Preview;
        const char* Cost;
        const char* Turns;
    };
    FTavroMovePreview Broken = Route(2, 1, 4, 4, true);
    Broken.StepCosts.pop_back();
    // Turns count this one first. A cost of 9 with 4 left and 4 per turn spends 4, 4 and 1, so it
    // takes 3 turns. With nothing left and nothing per turn, a cost of 3 is paid at 1 a turn after
    // this one, giving 4.
    const FCase Cases[] = {
        {"beyond two more turns", Route(9, 1, 4, 4, false), "Cost 9 · 3-turn journey", "3"},
        {"one more turn", Route(6, 1, 4, 4, false), "Cost 6 · arrives next turn", "2"},
        {"within this turn", Route(4, 1, 4, 4, true), "Cost 4 · arrives this turn", "1"},
        {"refused within this turn", Route(4, 1, 4, 4, false), "Route unavailable", "1"},
        {"refused with a reason", Route(4, 1, 4, 4, false, "blocked"), "Unavailable · blocked", "1"},
        {"no movement per turn counts as one", Route(3, 1, 0, 0, false), "Cost 3 · 4-turn journey", "4"},
        {"one cost short of its steps", Broken, "Route unavailable", ""},
        {"no route at all", FTavroMovePreview{}, "Route unavailable", ""},
    };
    for (const FCase& Case : Cases) {
        EXPECT_EQ(FormatRouteCost(Case.Preview), Case.Cost) << Case.Name;
        EXPECT_EQ(FormatJourneyTurns(Case.Preview), Case.Turns) << Case.Name;
    }
}

TEST(RouteTexts, TheReachableStepPassesOverBlockedTilesAndStopsWhereMovementEnds) {
    // Five steps of cost 1 with 3 movement left end at 3,0. A blocked hex is no place to stop but
    // does not end the walk, so the answer falls back to the last free hex, or to the start when
    // 1,0 to 3,0 are all full.
    const FTavroMovePreview Preview = Route(5, 1, 3, 4, false);
    EXPECT_EQ(FurthestReachableStep(Preview, {}), (tavro::HexCoord{3, 0}));
    EXPECT_EQ(FurthestReachableStep(Preview, {{3, 0}}), (tavro::HexCoord{2, 0}))
        << "a full tile is passed over";
    EXPECT_EQ(FurthestReachableStep(Preview, {{1, 0}}), (tavro::HexCoord{3, 0}));
    EXPECT_EQ(FurthestReachableStep(Preview, {{1, 0}, {2, 0}, {3, 0}}), (tavro::HexCoord{0, 0}));
    FTavroMovePreview Broken = Preview;
    Broken.StepCosts.pop_back();
    EXPECT_EQ(FurthestReachableStep(Broken, {}), (tavro::HexCoord{0, 0})) << "the start of a malformed route";
}

TEST(RouteTexts, HexesLieWhereTheMapLaysThemOddRowsIncluded) {
    struct FCase {
        tavro::HexCoord Hex;
        double X;
        double Y;
    };
    // At size 100 a step in q adds 173.205 to x, and a step in r adds half of that to x and 150 to
    // y. So 2,-3 lies at x 346.41 - 259.81 = 86.60 and y -450.
    const FCase Cases[] = {{{0, 0}, 0.0, 0.0},
                           {{1, 0}, 173.20508, 0.0},
                           {{0, 1}, 86.60254, 150.0},
                           {{2, -3}, 2 * 173.20508 - 3 * 86.60254, -450.0},
                           {{-1, 3}, -173.20508 + 3 * 86.60254, 450.0}};
    for (const FCase& Case : Cases) {
        const platform::Vector3 Point = HexToWorld(Case.Hex, 100.0f, 7.0);
        EXPECT_NEAR(Point.x, Case.X, 1e-3) << Case.Hex.q << "," << Case.Hex.r;
        EXPECT_NEAR(Point.y, Case.Y, 1e-3) << Case.Hex.q << "," << Case.Hex.r;
        EXPECT_EQ(Point.z, 7.0);
    }
    EXPECT_TRUE(std::isfinite(HexToWorld({3, 1}, 0.0f, 0.0).x)) << "a zero size divides nothing";
}

} // namespace
} // namespace tavro::saga
