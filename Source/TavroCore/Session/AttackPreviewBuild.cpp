/*
 * Turns a proposed attack into a flat preview record. The attack is validated first: a refusal
 * gives a preview with just the translated reason, the attacker and the hex, while a legal attack
 * is forecast and the result copied over. An empty result means that validation passed but no
 * forecast came back.
 */
#include "Session/AttackPreviewBuild.h"

#include "Session/InterfaceCodes.h"
#include "State/EntityLookups.h"

#include <algorithm>

namespace tavro {

AttackPreview attackPreviewOf(const SimulationState& state, const AttackForecast& forecast) {
    AttackPreview preview;
    preview.attacker = forecast.attacker;
    preview.targetUnit = forecast.defenderUnit;
    preview.targetSettlement = forecast.defenderSettlement;
    preview.targetHex = forecast.target.packed();
    // Health before the fight is signed in the forecast, so a negative value is raised to 0 here;
    // cast directly, it would wrap to a huge unsigned number.
    preview.attackerHealthBefore = static_cast<std::uint32_t>(std::max(forecast.attackerHealthBefore, 0));
    preview.attackerHealthAfter = forecast.attackerHealthAfter;
    preview.targetHealthBefore = static_cast<std::uint32_t>(std::max(forecast.defenderBefore, 0));
    preview.targetHealthAfter = forecast.defenderAfter;
    preview.damageDealt = forecast.damage;
    preview.damageTaken = forecast.counterDamage;
    preview.attackerDestroyed = forecast.attackerDestroyed ? 1 : 0;
    preview.targetDestroyed = forecast.defenderDestroyed ? 1 : 0;
    preview.captures = forecast.settlementCaptured ? 1 : 0;
    // Only a skirmisher keeps movement after striking.
    preview.skirmisher = forecast.attackerMovementAfter != 0 ? 1 : 0;
    preview.spendsAmmunition = forecast.ammunitionSpent != 0 ? 1 : 0;
    preview.attacksLeft = forecast.attacksLeftAfter;
    preview.garrisonReacts = forecast.responderReacts ? 1 : 0;
    preview.garrisonUnit = forecast.responder;
    // With no responder the id is 0, and the garrison's reaction and ammunition counts keep their
    // defaults.
    if (forecast.responder != 0) {
        preview.garrisonReactions = forecast.responderReactionsAfter;
        // The forecast gives only the ammunition spent, so the stock comes from the state and the
        // rest is worked out here: holding 3 and spending 1 shows 2. Comparing before subtracting
        // keeps the byte from wrapping, and a garrison that is not found shows 0.
        const Unit* garrison = findUnit(state.units(), forecast.responder);
        const std::uint8_t held = garrison != nullptr ? garrison->ammunition : 0;
        preview.garrisonAmmunition = held > forecast.responderAmmunitionSpent
                                         ? static_cast<std::uint8_t>(held - forecast.responderAmmunitionSpent)
                                         : 0;
    }
    return preview;
}

AttackPreview refusedAttackPreview(std::uint32_t reason, EntityId attacker, std::uint64_t targetHex) {
    AttackPreview preview;
    preview.rejected = 1;
    preview.code = interfaceCodeOfReason(reason);
    preview.attacker = attacker;
    preview.targetHex = targetHex;
    return preview;
}

std::optional<AttackPreview> attackPreviewFor(const SimulationState& state, EntityId player, EntityId unit,
                                              std::uint64_t targetHex) {
    const AttackPayload payload{unit, HexCoord::unpack(targetHex)};
    if (const std::optional<CommandRejection> rejection = state.validateAttack(player, payload)) {
        return refusedAttackPreview(rejection->reason, unit, targetHex);
    }
    const std::optional<AttackForecast> forecast = state.forecastAttack(player, payload);
    if (!forecast) {
        return std::nullopt;
    }
    return attackPreviewOf(state, *forecast);
}

} // namespace tavro
