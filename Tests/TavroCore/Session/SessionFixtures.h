#pragma once

#include "Commands/Command.h"
#include "Rules/MatchRules.h"
#include "Session/CampaignSession.h"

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

} // namespace tavro::test
