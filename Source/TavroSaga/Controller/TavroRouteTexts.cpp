#include "TavroSaga/Controller/TavroRouteTexts.h"

#include "TavroSaga/Text/FormattedLine.h"

#include <algorithm>
#include <cmath>

namespace tavro::saga {
namespace {

// The turns beyond this one that a route of cost Cost needs with Left movement now and PerTurn later.
std::uint32_t ExtraTurns(std::uint32_t Cost, std::uint32_t Left, std::uint32_t PerTurn) {
    const std::uint32_t Step = std::max<std::uint32_t>(PerTurn, 1);
    return Cost <= Left ? 0 : (Cost - Left + Step - 1) / Step;
}

} // namespace

bool IsWellFormedRoute(const FTavroMovePreview& Preview) {
    return Preview.RouteHexes.size() >= 2 && Preview.StepCosts.size() + 1 == Preview.RouteHexes.size();
}

std::string FormatRouteCost(const FTavroMovePreview& Preview) {
    const std::uint32_t Cost = Preview.RouteCost;
    const std::uint32_t Left = Preview.MovementAvailable;
    const bool bUsable = IsWellFormedRoute(Preview) && Cost != 0 && (Preview.Allowed != 0 || Cost > Left);
    if (!bUsable) {
        return Preview.Message.empty() ? std::string("Route unavailable")
                                       : FormatLine("Unavailable · %s", {Preview.Message});
    }
    const std::uint32_t Extra = ExtraTurns(Cost, Left, Preview.SecondBudget);
    if (Extra == 0) {
        return FormatLine("Cost %u · arrives this turn", {Cost});
    }
    if (Extra == 1) {
        return FormatLine("Cost %u · arrives next turn", {Cost});
    }
    return FormatLine("Cost %u · %u-turn journey", {Cost, Extra + 1});
}

std::string FormatJourneyTurns(const FTavroMovePreview& Preview) {
    if (!IsWellFormedRoute(Preview) || Preview.RouteCost == 0) {
        return {};
    }
    return FormatLine("%u",
                      {ExtraTurns(Preview.RouteCost, Preview.MovementAvailable, Preview.SecondBudget) + 1});
}

tavro::HexCoord FurthestReachableStep(const FTavroMovePreview& Preview,
                                      const std::vector<tavro::HexCoord>& Blocked) {
    tavro::HexCoord Reached = Preview.RouteHexes.empty() ? Preview.Start : Preview.RouteHexes.front();
    if (!IsWellFormedRoute(Preview)) {
        return Reached;
    }
    std::uint32_t Left = Preview.MovementAvailable;
    for (std::size_t Step = 0; Step < Preview.StepCosts.size(); ++Step) {
        const std::uint32_t Cost = Preview.StepCosts[Step];
        if (Cost > Left) {
            break;
        }
        Left -= Cost;
        const tavro::HexCoord Hex = Preview.RouteHexes[Step + 1];
        // A tile where the unit may not stop is passed over, not stopped at.
        if (std::find(Blocked.begin(), Blocked.end(), Hex) == Blocked.end()) {
            Reached = Hex;
        }
    }
    return Reached;
}

platform::Vector3 HexToWorld(tavro::HexCoord Hex, float HexSize, double Z) {
    const double Size = std::max<double>(HexSize, 1e-8);
    // Each row shifts by half a hex, so the half is taken in floating point: odd rows land between columns.
    const double X = (Hex.q + Hex.r / 2.0) * Size * std::sqrt(3.0);
    const double Y = 1.5 * Size * Hex.r;
    return {X, Y, Z};
}

} // namespace tavro::saga
