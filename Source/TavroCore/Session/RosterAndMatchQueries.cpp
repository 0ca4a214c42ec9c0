/*
 * Lists the campaign's polities with their civilizations, and reports the match's rules, outcome
 * and standings. Both queries decode the session state, fill out on kSessionDone and turn
 * exceptions into kSessionFailed.
 */
#include "Session/CampaignSession.h"
#include "Session/SessionQueryAccess.h"

namespace tavro {

std::uint8_t CampaignSession::civilizationRoster(std::vector<CivilizationRosterEntry>& out) const {
    if (!state_) {
        return kSessionNoCampaign;
    }
    try {
        const SimulationState& state = decodeSessionState(*state_);
        EntityId player = state.playerPolity();
        // When no player is set, the first polity is flagged instead. The empty test guards
        // front(), and a state without polities gives an empty roster with kSessionDone.
        if (player == 0 && !state.polities().empty()) {
            player = state.polities().front().id;
        }
        std::vector<CivilizationRosterEntry> roster;
        for (const Polity& polity : state.polities()) {
            roster.push_back(
                {polity.id, polity.civilization, polity.id == player ? std::uint8_t{1} : std::uint8_t{0}});
        }
        out = std::move(roster);
        return kSessionDone;
    } catch (...) {
        return kSessionFailed;
    }
}

std::uint8_t CampaignSession::matchSummary(MatchSummary& out) const {
    if (!state_) {
        return kSessionNoCampaign;
    }
    try {
        const SimulationState& state = decodeSessionState(*state_);
        // currentStandings is computed for this call, while finalStandings is what the state
        // already holds.
        out = MatchSummary{.rules = state.matchRules(),
                           .winningCondition = state.winningCondition(),
                           .winner = state.winnerPolity(),
                           .endedTurn = state.matchEndedTurn(),
                           .currentStandings = state.computeFinalStandings(),
                           .finalStandings = state.finalStandings()};
        return kSessionDone;
    } catch (...) {
        return kSessionFailed;
    }
}

} // namespace tavro
