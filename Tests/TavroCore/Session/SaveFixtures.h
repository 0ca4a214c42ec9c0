#pragma once

#include "Rules/MatchSetup.h"
#include "Session/CampaignSession.h"
#include "Session/SessionFixtures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace tavro::test {

inline SaveRequest saveRequest() {
    return SaveRequest{"Marathon", "Tavro Saga test build", 1766000000, {7, 0, 255, 42}};
}

// The two-band skirmish the game starts: the only setup that names a player polity.
inline Command setupSkirmish(CivilizationKind civilization = CivilizationKind::Greece,
                             const MatchRules& rules = kSessionRules) {
    return Command{kSessionPlayer, SetupMatchPayload{kSkirmishGroupCount, civilization, 2, rules}};
}

// A small campaign a few turns in, so that its history holds turn boundaries.
inline CampaignSession playedSession(int turns = 3) {
    CampaignSession session;
    EXPECT_EQ(session.create(kSessionSeed, kMostEventWindow), kSessionDone);
    EXPECT_EQ(commit(session, generateWorld(6)).rejected, 0);
    EXPECT_EQ(commit(session, setupSkirmish()).rejected, 0);
    for (int turn = 0; turn < turns; ++turn) {
        commit(session, endTurn());
    }
    return session;
}

inline std::vector<std::uint8_t> captured(const CampaignSession& session,
                                          const SaveRequest& request = saveRequest()) {
    std::vector<std::uint8_t> image;
    EXPECT_EQ(session.captureSave(request, image).code, 0);
    return image;
}

inline std::uint64_t hashOf(const CampaignSession& session) {
    std::uint64_t hash = 0;
    EXPECT_EQ(session.stateHash(hash), kSessionDone);
    return hash;
}

// Counts the progress calls and cancels at the given call (0 the first); never with the default.
struct ProgressLog {
    std::uint64_t cancelAtCall = UINT64_MAX;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> calls;

    static bool record(void* context, std::uint64_t completed, std::uint64_t total) {
        auto* log = static_cast<ProgressLog*>(context);
        log->calls.emplace_back(completed, total);
        return log->calls.size() - 1 != log->cancelAtCall;
    }
};

} // namespace tavro::test
