#pragma once

#include "Commands/Command.h"
#include "Session/OrderPreviewRecords.h"
#include "State/AttackForecast.h"
#include "State/SimulationState.h"

#include <optional>

namespace tavro {

// The preview of a forecast, in the order the game reads it; the garrison's figures only when a garrison
// unit answers.
AttackPreview attackPreviewOf(const SimulationState& state, const AttackForecast& forecast);

// A refused attack: the reason, the attacker and the target hex, nothing else.
AttackPreview refusedAttackPreview(std::uint32_t reason, EntityId attacker, std::uint64_t targetHex);

// The preview of the player's attack: refused with the rules' reason, or the forecast's; none when the
// rules accept the attack but give no forecast.
std::optional<AttackPreview> attackPreviewFor(const SimulationState& state, EntityId player, EntityId unit,
                                              std::uint64_t targetHex);

// The preview of the player's coordinated assault, strike by strike as the rules play it out on a copy;
// none when the rules accept the plan but give no preview, or name a formation the state lacks.
std::optional<CoordinatedAssaultPreview>
coordinatedAssaultPreviewFor(const SimulationState& state, EntityId player, const CoordinatedAttack& plan);

} // namespace tavro
