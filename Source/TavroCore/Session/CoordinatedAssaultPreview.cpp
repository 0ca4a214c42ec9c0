/*
 * Previews a coordinated assault in three steps: the rules validate the plan, forecast its
 * strikes, and each strike is turned into an entry of the preview. A refusal is itself a preview,
 * so the session answers it with kSessionDone; an empty result becomes kSessionFailed.
 */
#include "Session/AttackPreviewBuild.h"
#include "Session/CampaignSession.h"
#include "Session/InterfaceCodes.h"
#include "Session/SessionQueryAccess.h"
#include "State/EntityLookups.h"

namespace tavro {
namespace {

// Keeps the target from the plan, so a refusal can still be shown on its hex; the strike count
// stays as the record's default.
CoordinatedAssaultPreview refusedAssault(const CoordinatedAttack& plan, std::uint32_t reason) {
    CoordinatedAssaultPreview preview;
    preview.rejected = 1;
    preview.code = interfaceCodeOfReason(reason);
    preview.targetQ = plan.target.q;
    preview.targetR = plan.target.r;
    return preview;
}

// A strike that was never made, or that the rules passed over, carries only the formation as it stood.
bool strikeBlocked(StrikeOutcome outcome) {
    return outcome == StrikeOutcome::NotMade || outcome == StrikeOutcome::Skipped;
}

} // namespace

std::optional<CoordinatedAssaultPreview>
coordinatedAssaultPreviewFor(const SimulationState& state, EntityId player, const CoordinatedAttack& plan) {
    // Validation comes first because the forecast carries no reason when it is absent.
    if (const std::optional<CommandRejection> rejection = state.validateCoordinatedAttack(player, plan)) {
        return refusedAssault(plan, rejection->reason);
    }
    const std::optional<CoordinatedForecast> forecast = state.previewCoordinatedAttack(player, plan);
    if (!forecast) {
        return std::nullopt;
    }
    CoordinatedAssaultPreview preview;
    preview.targetQ = plan.target.q;
    preview.targetR = plan.target.r;
    preview.targetUnit = forecast->targetUnit;
    preview.targetSettlement = forecast->targetSettlement;
    preview.approachSectors = forecast->approachSectors;
    preview.flankBonus = forecast->attackBonus;
    preview.strikeCount = forecast->formationCount;
    preview.braceDenied = forecast->braceDenied ? 1 : 0;
    // The strikes go into a fixed number of slots, so a larger count gives no preview instead of
    // writing past the end or dropping strikes.
    if (preview.strikeCount > CoordinatedAssaultPreview::kStrikeSlots) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < preview.strikeCount; ++i) {
        const CoordinatedStrike& strike = forecast->strikes[i];
        // Looked up in the state passed in, which the preview leaves unchanged, so the kind shown
        // is the one before the assault.
        const Unit* formation = findUnit(state.units(), strike.unit);
        if (formation == nullptr) {
            return std::nullopt;
        }
        CoordinatedStrikePreview& entry = preview.strikes[i];
        entry.formation = strike.unit;
        entry.unitKind = formation->kind;
        entry.role = static_cast<std::uint8_t>(strike.listFlag);
        entry.blocked = strikeBlocked(strike.outcome) ? 1 : 0;
        entry.preview = attackPreviewOf(state, strike.forecast);
        // Must come after the line above, which overwrites the whole entry preview. The flag then
        // follows the strike's outcome: 1 for NotMade or Skipped, 0 for the others.
        entry.preview.rejected = entry.blocked;
    }
    return preview;
}

std::uint8_t CampaignSession::previewCoordinatedAssault(const CoordinatedAttack& plan,
                                                        CoordinatedAssaultPreview& out) const {
    if (!state_) {
        return kSessionNoCampaign;
    }
    try {
        // Works on the held state for the session's own player; out is written only once a preview
        // exists.
        const std::optional<CoordinatedAssaultPreview> preview =
            coordinatedAssaultPreviewFor(decodeSessionState(*state_), state_->playerPolity, plan);
        if (!preview) {
            return kSessionFailed;
        }
        out = *preview;
        return kSessionDone;
    } catch (...) {
        return kSessionFailed;
    }
}

} // namespace tavro
