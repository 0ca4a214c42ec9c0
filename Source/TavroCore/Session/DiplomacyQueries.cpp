/*
 * Answers read-only questions about how polities stand to each other, using the campaign state a
 * session holds. The session methods first check that a campaign is present, then decode it and
 * ask the simulation state. The two that return a status report bad arguments and exceptions by
 * separate codes and write their output only on success; the two that return a bool fold every
 * failure into false. The evidence is assembled by a free function that works on a decoded state
 * without a session.
 */
#include "Play/Diplomacy/DiplomaticDecisionRule.h"
#include "Rules/RuleFeatures.h"
#include "Session/CampaignSession.h"
#include "Session/DiplomaticEvidenceBuild.h"
#include "Session/SessionQueryAccess.h"
#include "State/EntityLookups.h"

#include <algorithm>

namespace tavro {
namespace {

// The player's seven orders toward the polity, in the slots' order.
std::array<Command, DiplomaticEvidence::kActionVerdicts> diplomaticOrders(EntityId player, EntityId polity) {
    // Verdicts are stored by this index and read by DiplomaticActionSlot, so the two orders must
    // change together: index 4 is OfferPeace in both.
    return {Command{player, DeclareWarPayload{polity}},   Command{player, SendEnvoyPayload{polity}},
            Command{player, AcceptAccordPayload{polity}}, Command{player, DeclineAccordPayload{polity}},
            Command{player, OfferPeacePayload{polity}},   Command{player, AcceptPeacePayload{polity}},
            Command{player, DeclinePeacePayload{polity}}};
}

} // namespace

std::uint8_t CampaignSession::relationSummary(EntityId a, EntityId b, RelationSummary& out) const {
    if (!state_) {
        return kSessionNoCampaign;
    }
    // Zero ids and a polity paired with itself are refused before the decode; ids that name no
    // polity can only be found after it.
    if (a == 0 || b == 0 || a == b) {
        return kSessionBadArgument;
    }
    try {
        const SimulationState& state = decodeSessionState(*state_);
        if (findPolity(state.polities(), a) == nullptr || findPolity(state.polities(), b) == nullptr) {
            return kSessionBadArgument;
        }
        // The sender is asked for only while an offer is pending; otherwise peaceOfferFrom is 0,
        // an id this method refuses as a polity.
        const bool offerPending = state.hasPendingPeaceOffer(a, b);
        // The whole record is built before the assignment, so a query that throws leaves the
        // caller's record as it was.
        out =
            RelationSummary{.accordInForce = state.hasAccordInForce(a, b) ? std::uint8_t{1} : std::uint8_t{0},
                            .accordTurnsLeft = state.accordTurnsRemaining(a, b),
                            .tradeOpened = state.hasOpenedTrade(a, b) ? std::uint8_t{1} : std::uint8_t{0},
                            .tradeActive = state.isTradeActive(a, b) ? std::uint8_t{1} : std::uint8_t{0},
                            .tradeClosed = state.hasTradeClosed(a, b) ? std::uint8_t{1} : std::uint8_t{0},
                            .tradeTurns = state.tradeTurns(a, b),
                            .peaceOfferPending = offerPending ? std::uint8_t{1} : std::uint8_t{0},
                            .peaceOfferFrom = offerPending ? state.pendingPeaceOfferFrom(a, b) : 0,
                            .peaceAcceptedTurn = state.peaceAcceptedTurn(a, b)};
        return kSessionDone;
    } catch (...) {
        return kSessionFailed;
    }
}

std::optional<DiplomaticEvidence> diplomaticEvidenceOf(const SimulationState& state, EntityId player,
                                                       EntityId polity) {
    // The polity comes first here because the assessment is its view of the player, while the
    // orders below are issued by the player and name the player first.
    const std::optional<DiplomaticAssessment> assessment = state.assessDiplomacy(polity, player);
    if (!assessment) {
        return std::nullopt;
    }
    DiplomaticEvidence evidence;
    evidence.explainedDiplomacy = hasExplainedDiplomacy(state.gameplayRevision()) ? 1 : 0;
    evidence.assessment = *assessment;
    // Under rules without explained diplomacy the response stays 0 and the decision slots stay
    // empty with a count of 0; the assessment and the verdicts are filled either way.
    if (evidence.explainedDiplomacy != 0) {
        evidence.response = decideDiplomaticResponse(DiplomaticDecisionInput{
            *assessment, state.matchDifficulty(), state.matchRules().victorySet, false});
        if (const std::optional<DiplomaticHistory> history = state.diplomaticMemoryOf(polity, player)) {
            const std::span<const DiplomaticDecision> decisions = history->entries();
            const std::size_t shown = std::min(decisions.size(), DiplomaticEvidence::kRecentDecisionSlots);
            for (std::size_t i = 0; i < shown; ++i) {
                // Reads from the back, so slot 0 holds the last entry: with five entries, shown is
                // 3 and the slots take entries 4, 3 and 2.
                evidence.recentDecisions[i] = decisions[decisions.size() - 1 - i];
            }
            evidence.recentDecisionCount = static_cast<std::uint8_t>(shown);
        }
    }
    const auto orders = diplomaticOrders(player, polity);
    for (std::size_t i = 0; i < orders.size(); ++i) {
        // Each order is only validated against the const state, never applied, so one verdict
        // cannot affect the next.
        evidence.actionVerdicts[i] = verdictOf(state.validateCommand(orders[i]));
    }
    return evidence;
}

std::uint8_t CampaignSession::diplomaticEvidence(EntityId polity, DiplomaticEvidence& out) const {
    if (!state_) {
        return kSessionNoCampaign;
    }
    if (polity == 0) {
        return kSessionBadArgument;
    }
    try {
        // A set-up campaign's state names no player polity; the session's player is its first polity.
        const std::optional<DiplomaticEvidence> evidence =
            diplomaticEvidenceOf(decodeSessionState(*state_), state_->playerPolity, polity);
        // A polity without an assessment counts as a bad argument, not as a failed query.
        if (!evidence) {
            return kSessionBadArgument;
        }
        out = *evidence;
        return kSessionDone;
    } catch (...) {
        return kSessionFailed;
    }
}

// False also covers a session without a campaign and a query that threw, so a caller cannot tell
// these from polities that have not met.
bool CampaignSession::havePolitiesMet(EntityId a, EntityId b) const {
    if (!state_) {
        return false;
    }
    try {
        return decodeSessionState(*state_).havePolitiesMet(a, b);
    } catch (...) {
        return false;
    }
}

bool CampaignSession::areAtWar(EntityId a, EntityId b) const {
    if (!state_) {
        return false;
    }
    try {
        return decodeSessionState(*state_).areAtWar(a, b);
    } catch (...) {
        return false;
    }
}

} // namespace tavro
