#pragma once

#include "Commands/Command.h"
#include "Rules/MatchRules.h"
#include "Session/CampaignSession.h"
#include "Session/CampaignSessionState.h"
#include "State/SimulationState.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace tavro::test {

inline constexpr std::uint64_t kSessionSeed = 909;
inline constexpr EntityId kSessionPlayer = 1;
// Conquest and Score, 150 turns, swift pacing, Era One only, revision 22.
inline constexpr MatchRules kSessionRules{3, 150, 1, 1, 1, 22};

inline Command generateWorld(std::int32_t radius) {
    return Command{kBootstrapIssuer, GenerateWorldPayload{radius, kSessionSeed, 2}};
}

inline Command setupMatch() {
    return Command{kSessionPlayer, SetupMatchPayload{12, CivilizationKind::Greece, 2, kSessionRules}};
}

inline Command endTurn() {
    return Command{kSessionPlayer, EndTurnPayload{}};
}

inline CommandVerdict commit(CampaignSession& session, const Command& command) {
    CommandVerdict verdict;
    EXPECT_EQ(session.submitAndCommit(command, verdict), kSessionDone);
    return verdict;
}

// A session with a generated world and a set-up match.
inline CampaignSession startedSession(std::int32_t radius, std::uint64_t eventWindow = kMostEventWindow) {
    CampaignSession session;
    EXPECT_EQ(session.create(kSessionSeed, eventWindow), kSessionDone);
    EXPECT_EQ(commit(session, generateWorld(radius)).rejected, 0);
    EXPECT_EQ(commit(session, setupMatch()).rejected, 0);
    return session;
}

// A fresh state decoded from the session's bytes, as every query sees it.
inline SimulationState heldState(const CampaignSession& session) {
    return SimulationState::readCanonical(session.state()->stateBytes());
}

// A session whose match starts in the given era and runs to the third, so the player fields its first
// formations from the start.
inline CampaignSession sessionStartingInEra(std::uint8_t era) {
    CampaignSession session;
    EXPECT_EQ(session.create(kSessionSeed, kMostEventWindow), kSessionDone);
    EXPECT_EQ(commit(session, generateWorld(14)).rejected, 0);
    const MatchRules rules{3, 150, 1, era, 3, 22};
    EXPECT_EQ(
        commit(session, Command{kSessionPlayer, SetupMatchPayload{12, CivilizationKind::Greece, 2, rules}})
            .rejected,
        0);
    return session;
}

} // namespace tavro::test
