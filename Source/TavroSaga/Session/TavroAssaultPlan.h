#pragma once

#include "Commands/Command.h"
#include "World/HexCoord.h"

#include <array>
#include <cstdint>

namespace tavro::saga {

// A coordinated assault as the assault planner hands it over; 0 leaves a slot empty.
struct FTavroAssaultPlan {
    tavro::HexCoord Target;
    std::array<std::uint64_t, 3> Frontline{};
    std::array<std::uint64_t, 2> Support{};

    friend bool operator==(const FTavroAssaultPlan&, const FTavroAssaultPlan&) = default;
};

// The plan as the core's order.
inline tavro::CoordinatedAttack ToCoreAssault(const FTavroAssaultPlan& Plan) {
    return {Plan.Target, Plan.Frontline, Plan.Support};
}

} // namespace tavro::saga
