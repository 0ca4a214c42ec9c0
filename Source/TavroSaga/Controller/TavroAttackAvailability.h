#pragma once

#include <cstdint>

namespace tavro::saga {

// Whether the selected unit may attack now, and if not, why.
enum class ETavroAttackAvailability : std::uint8_t {
    Available = 0,
    NoCampaign = 1,
    NoUnit = 2,
    NotOwnUnit = 3,
    MovementSpent = 4,
    ReadinessUnavailable = 5,
    AttackSpent = 6,
    OutOfAmmunition = 7,
    MustDeploy = 8,
};

} // namespace tavro::saga
