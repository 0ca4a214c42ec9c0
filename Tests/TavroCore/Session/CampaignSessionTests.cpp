/*
 * Drives a campaign session through its handle: creating it, submitting commands, reading its hash
 * and snapshot, replaying its history and moving it. Many tests take the state hash, act, and take
 * it again, so equal hashes stand for an unchanged state. The replay check adds what the hash
 * cannot show, the number of commands and turn boundaries in the history. Out-parameters are often
 * loaded with odd values first, so that a failed call can be seen to leave them alone.
 */
#include "SessionFixtures.h"

#include "Foundation/Fnv1a64.h"
#include "Session/CampaignSessionState.h"
#include "State/SimulationState.h"

#include <gtest/gtest.h>

#include <string>

namespace tavro {
namespace {

using test::commit;
using test::kSessionPlayer;
using test::kSessionSeed;

// A failed check is recorded but does not stop here, since the ASSERT macros cannot be used in a
// function that returns a value. The caller then compares whatever the check holds.
SessionReplayCheck replayCheck(const CampaignSession& session) {
    SessionReplayCheck check;
    EXPECT_EQ(session.verifyReplay(check), kSessionDone);
    return check;
}

TEST(CampaignSession, CreateTakesEventWindowsFromOneTo4096) {
    struct Case {
        std::uint64_t window;
        std::uint8_t status;
    };
    // The window is refused just outside both ends, at 0 and 4097, and accepted on them, at 1 and
    // 4096. The raw statuses also pin kSessionDone to 0 and kSessionBadArgument to 2.
    for (const Case c : {Case{0, 2}, Case{4097, 2}, Case{~0ull, 2}, Case{1, 0}, Case{4096, 0}}) {
        CampaignSession session;
        EXPECT_EQ(session.create(kSessionSeed, c.window), c.status) << c.window;
        EXPECT_EQ(session.isValid(), c.status == 0);
    }
    // On a live handle a refused create must keep the running campaign and an accepted one must
    // replace it. Seeds 1 and 2 differ so that the hash tells which campaign is held.
    CampaignSession live;
    ASSERT_EQ(live.create(1, 8), kSessionDone);
    std::uint64_t before = 0;
    live.stateHash(before);
    EXPECT_EQ(live.create(2, 0), kSessionBadArgument);
    std::uint64_t kept = 0;
    live.stateHash(kept);
    EXPECT_EQ(kept, before);
    ASSERT_EQ(live.create(2, 8), kSessionDone);
    std::uint64_t replaced = 0;
    live.stateHash(replaced);
    // The session hash is FNV-1a over the canonical bytes of the state, so a state built directly
    // from the same seed gives the expected value.
    EXPECT_EQ(replaced, fnv1a64(SimulationState(2).writeCanonical()));
    EXPECT_NE(replaced, before);
}

TEST(CampaignSession, AFreshSessionHoldsTheEmptyWorldOfItsSeed) {
    CampaignSession session;
    std::uint64_t hash = 1;
    EXPECT_EQ(session.stateHash(hash), kSessionNoCampaign);
    EXPECT_EQ(hash, 1u);
    ASSERT_EQ(session.create(kSessionSeed, 16), kSessionDone);
    ASSERT_EQ(session.stateHash(hash), kSessionDone);
    EXPECT_EQ(hash, fnv1a64(SimulationState(kSessionSeed).writeCanonical()));
    presentation_v9::PresentationSnapshot snapshot;
    ASSERT_EQ(session.copyPresentationSnapshot(snapshot), kSessionDone);
    // The map radius already reads 8 before any world is generated, while polity 0 means that no
    // player polity exists yet.
    EXPECT_EQ(snapshot.mapRadius, 8);
    EXPECT_EQ(snapshot.playerPolity, 0u);
}

TEST(CampaignSession, EveryOperationOfAnEmptyHandleAnswersNoCampaignAndTouchesNothing) {
    CampaignSession empty;
    // The successor is a handle of its own, because a live session refuses itself as successor and
    // the same rule must not blur the answer here.
    CampaignSession successor;
    CommandVerdict verdict;
    verdict.value = 77;
    EXPECT_EQ(empty.submitCommand(test::endTurn(), successor, verdict), kSessionNoCampaign);
    EXPECT_EQ(empty.submitAndCommit(test::endTurn(), verdict), kSessionNoCampaign);
    EXPECT_EQ(verdict.value, 77u);
    EXPECT_FALSE(successor.isValid());
    presentation_v9::PresentationSnapshot snapshot;
    snapshot.turn = 5;
    EXPECT_EQ(empty.copyPresentationSnapshot(snapshot), kSessionNoCampaign);
    EXPECT_EQ(snapshot.turn, 5u);
    std::vector<presentation_v9::PresentationEvent> events;
    PresentationEventPage page{.oldest = 9};
    EXPECT_EQ(empty.readPresentationEvents(0, 10, events, page), kSessionNoCampaign);
    EXPECT_EQ(page.oldest, 9u);
    SessionReplayCheck check{.commandCount = 3};
    EXPECT_EQ(empty.verifyReplay(check), kSessionNoCampaign);
    EXPECT_EQ(check.commandCount, 3u);
    WarfareFeedback feedback{.turn = 4};
    EXPECT_EQ(empty.warfareFeedback(feedback), kSessionNoCampaign);
    EXPECT_EQ(feedback.turn, 4u);
}

TEST(CampaignSession, MessagesAreCutToTheirBuffersOnACharacterBoundary) {
    const std::string long300(300, 'x');
    const CommandVerdict verdict = CommandVerdict::refused(CommandRejection{7, long300});
    EXPECT_EQ(verdict.rejected, 1);
    // The code is the reason plus one, 7 becoming 8, which leaves 0 free for a command that was
    // not refused.
    EXPECT_EQ(verdict.code, 8);
    // The verdict gives its length beside the text and fills all 256 bytes with it. The status
    // keeps its last byte for the terminating zero, so it holds at most 255 bytes of text.
    EXPECT_EQ(verdict.length, 256);
    EXPECT_EQ(verdict.message[255], 'x');
    const SessionStatus status = SessionStatus::make(3, long300);
    EXPECT_EQ(status.length, 255);
    EXPECT_EQ(status.message[255], '\0');

    // 254 ASCII bytes then a three-byte character: the status keeps 254, the verdict all 257 minus one char.
    const std::string dash = std::string(254, 'a') + "\xE2\x80\x94";
    // The string has 254 + 3 = 257 bytes. A cut at 255 or at 256 would fall inside the last
    // character, so the whole character goes and both results end at 254.
    EXPECT_EQ(SessionStatus::make(3, dash).length, 254);
    EXPECT_EQ(CommandVerdict::refused(CommandRejection{1, dash}).length, 254);
    // With one letter less the character ends exactly at byte 256, so the verdict keeps all of it.
    EXPECT_EQ(CommandVerdict::refused(CommandRejection{1, std::string(253, 'a') + "\xE2\x80\x94"}).length,
              256);
    EXPECT_EQ(cutOnCharacterBoundary("short", 255), "short");
}

TEST(CampaignSession, ASubmissionBuildsASuccessorAndLeavesTheCurrentSessionAlone) {
    CampaignSession session = test::startedSession(14);
    std::uint64_t before = 0;
    session.stateHash(before);
    CampaignSession successor;
    CommandVerdict verdict;
    // Using the session as its own successor is refused, since the result would overwrite the
    // state it is built from.
    EXPECT_EQ(session.submitCommand(test::endTurn(), session, verdict), kSessionBadArgument);
    ASSERT_EQ(session.submitCommand(test::endTurn(), successor, verdict), kSessionDone);
    EXPECT_EQ(verdict.rejected, 0);
    std::uint64_t current = 0;
    std::uint64_t next = 0;
    session.stateHash(current);
    successor.stateHash(next);
    EXPECT_EQ(current, before);
    EXPECT_NE(next, before);
    // The started session already holds two commands. Ending the turn adds a third command and the
    // first boundary, in the successor alone.
    EXPECT_EQ(replayCheck(session).commandCount, 2u);
    EXPECT_EQ(replayCheck(successor).commandCount, 3u);
    EXPECT_EQ(replayCheck(successor).boundaryCount, 1u);
    EXPECT_EQ(replayCheck(successor).mismatch, 0);
}

TEST(CampaignSession, ARejectedCommandKeepsTheBytesAndStandsInTheHistory) {
    CampaignSession session = test::startedSession(14);
    std::uint64_t before = 0;
    session.stateHash(before);
    // No explorer answers to id 999, so the rules refuse the move. That is a verdict and not a
    // failed call, and the order still becomes part of the session.
    const CommandVerdict verdict = commit(session, Command{kSessionPlayer, MoveExplorerPayload{999, {0, 0}}});
    EXPECT_EQ(verdict.rejected, 1);
    EXPECT_GE(verdict.code, 1);
    EXPECT_GT(verdict.length, 0);
    EXPECT_EQ(verdict.value, 0u);
    std::uint64_t after = 0;
    session.stateHash(after);
    EXPECT_EQ(after, before);
    const SessionReplayCheck check = replayCheck(session);
    // The refused order is the third command although the hash did not move, so replay has to go
    // through refusals as well and still match.
    EXPECT_EQ(check.commandCount, 3u);
    EXPECT_EQ(check.mismatch, 0);
}

TEST(CampaignSession, ACommandTheStreamCannotCarryIsABadArgument) {
    CampaignSession session = test::startedSession(14);
    CampaignSession successor;
    CommandVerdict verdict;
    // Unlike a refusal by the rules, a bad argument builds no successor and leaves the count at
    // two commands.
    EXPECT_EQ(session.submitCommand(Command{kSessionPlayer, SetProjectPayload{3, 99}}, successor, verdict),
              kSessionBadArgument);
    EXPECT_FALSE(successor.isValid());
    EXPECT_EQ(replayCheck(session).commandCount, 2u);
}

TEST(CampaignSession, AFailureAfterTheApplyChangesNothing) {
    CampaignSession session = test::startedSession(14);
    std::uint64_t before = 0;
    session.stateHash(before);
    // The armed failure strikes after the command has been applied, when a changed state already
    // exists. Hash, verdict and history must all still read as before the call.
    armPostApplyFailureForTesting(session);
    CommandVerdict verdict;
    verdict.value = 5;
    EXPECT_EQ(session.submitAndCommit(test::endTurn(), verdict), kSessionFailed);
    EXPECT_EQ(verdict.value, 5u);
    std::uint64_t after = 0;
    session.stateHash(after);
    EXPECT_EQ(after, before);
    EXPECT_EQ(replayCheck(session).commandCount, 2u);
    // The flag is spent: the next submission goes through.
    EXPECT_EQ(session.submitAndCommit(test::endTurn(), verdict), kSessionDone);
}

TEST(CampaignSession, ThePlayerPolityIsTheFirstPolityOnceOneExists) {
    CampaignSession session;
    ASSERT_EQ(session.create(kSessionSeed, 16), kSessionDone);
    // Polity 0 stands until the world is generated; the same field then names the player without a
    // separate call to set it.
    EXPECT_EQ(session.state()->playerPolity, 0u);
    commit(session, test::generateWorld(14));
    EXPECT_EQ(session.state()->playerPolity, kSessionPlayer);
    presentation_v9::PresentationSnapshot snapshot;
    session.copyPresentationSnapshot(snapshot);
    EXPECT_EQ(snapshot.playerPolity, kSessionPlayer);
    EXPECT_FALSE(snapshot.explorers.empty());
}

TEST(CampaignSession, VerifyReplayAfterSetupReportsNoMismatch) {
    const CampaignSession session = test::startedSession(14);
    const SessionReplayCheck check = replayCheck(session);
    EXPECT_EQ(check.mismatch, 0);
    EXPECT_EQ(check.commandCount, 2u);
    // Setup ends no turn, so the history has two commands and no boundary.
    EXPECT_EQ(check.boundaryCount, 0u);
    std::uint64_t hash = 0;
    session.stateHash(hash);
    // Both sides of the replay are compared with the live hash as well, because two equal hashes
    // alone would not show that they belong to this session.
    EXPECT_EQ(check.expectedStateHash, hash);
    EXPECT_EQ(check.replayedStateHash, hash);
}

TEST(CampaignSession, MovingAHandleOverALiveOneReplacesItsCampaign) {
    CampaignSession first = test::startedSession(8);
    CampaignSession second = test::startedSession(10);
    std::uint64_t secondHash = 0;
    second.stateHash(secondHash);
    first = std::move(second);
    std::uint64_t hash = 0;
    first.stateHash(hash);
    EXPECT_EQ(hash, secondHash);
    // The moved-from handle is read on purpose: it must come out empty, not share the campaign
    // with its new holder.
    EXPECT_FALSE(second.isValid());
    // The replay shows that the history moved along with the state, which the hash alone would not
    // prove.
    EXPECT_EQ(replayCheck(first).mismatch, 0);
}

} // namespace
} // namespace tavro
