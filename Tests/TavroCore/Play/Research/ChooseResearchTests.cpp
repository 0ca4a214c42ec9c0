/*
 * Sends single research choices to a mid-game campaign and checks the refusal's reason and
 * message, or what an accepted choice changes. A table row sets the rules revision, the final era
 * and the idle rival's mastered arts before the command goes through applyCommand. Some rows break
 * two rules at once, so the message they expect fixes the order of the checks. A separate test
 * calls the validate and apply methods directly, for an unknown issuer and for an ended match.
 */
#include "Support/PlayStates.h"
#include "Support/ScriptedGameChecks.h"

#include "Commands/Command.h"
#include "Rules/Arts.h"
#include "State/EntityLookups.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tavro::test {
namespace {

constexpr EntityId kResearching = 1; // the player, already researching art 2
constexpr EntityId kIdle = 2;        // the rival, knowing arts 1 and 2

// The hearth's bit is set whatever the list says, so arts({2}) has two bits. The count that opens
// an era leaves the hearth out: arts({2, 3, 4, 5, 6}) has six bits and is still one art short for
// art 14.
constexpr std::uint64_t arts(std::initializer_list<std::uint8_t> list) {
    std::uint64_t mask = artBit(kTheHearthArt);
    for (const std::uint8_t art : list) {
        mask |= artBit(art);
    }
    return mask;
}

struct Choice {
    const char* name;
    GameplayRevision revision;
    std::uint8_t finalEra;
    EntityId issuer;
    std::uint64_t idleMastered; // the idle polity's arts
    std::uint8_t art;
    // Reasons are shared: 43 covers a choice that is not live and one already mastered, 44 the
    // final era and a prerequisite. The message tells them apart.
    std::optional<std::uint32_t> reason; // empty: accepted
    std::string message;
};

// These strings must stay above kChoices, which copies them during static initialization; globals
// of one file are initialized in the order they are defined.
const std::string kNotLive = "research selection is not a live Era 1-3 art";
const std::string kBeyondFinalEra = "this discovery belongs beyond the campaign's final era";
const std::string kBusy = "a current art must be mastered before choosing another";
const std::string kMastered = "the selected art is already mastered";
const std::string kPrerequisite = "the selected art's prerequisite is not mastered";

const std::uint64_t kFiveEraOneArts = arts({2, 3, 4, 5, 6});
const std::uint64_t kSixEraOneArts = arts({2, 3, 4, 5, 6, 7});
// Six arts as well, but without 2 and 6, which kSixEraOneArts has, so the count of six alone does
// not open art 14.
const std::uint64_t kSixWithoutFlint = arts({3, 4, 5, 7, 8, 9});

// With a final era of 1, art 14 is refused for its era at revision 21, while at revision 15 the
// mastered arts decide: five are refused, six accepted.
const Choice kChoices[] = {
    {"TheHearth", 22, 3, kIdle, arts({2}), 1, 43, kNotLive},
    {"NoArt", 22, 3, kIdle, arts({2}), 0, 43, kNotLive},
    {"PastTheLastArt", 22, 3, kIdle, arts({2}), 38, 43, kNotLive},
    {"BeyondTheFinalEra", 21, 1, kIdle, kSixEraOneArts, 14, 44, kBeyondFinalEra},
    {"FinalEraBeforeBusy", 21, 1, kResearching, arts({2}), 14, 44, kBeyondFinalEra},
    {"BeforeFinalEraLimitsOnlyTheEraCounts", 15, 1, kIdle, kFiveEraOneArts, 14, 44, kPrerequisite},
    {"BeforeFinalEraLimitsAnOpenEraIsChosen", 15, 1, kIdle, kSixEraOneArts, 14, std::nullopt, ""},
    {"BusyBeforePrerequisites", 22, 3, kResearching, arts({2}), 6, 45, kBusy},
    {"BusyBeforeMastered", 22, 3, kResearching, arts({2}), 3, 45, kBusy},
    {"AlreadyMastered", 22, 3, kIdle, arts({2}), 2, 43, kMastered},
    {"EraTwoNeedsSixEraOneArts", 22, 3, kIdle, kFiveEraOneArts, 14, 44, kPrerequisite},
    {"EraTwoWithSixAndItsPrerequisite", 22, 3, kIdle, kSixEraOneArts, 14, std::nullopt, ""},
    {"EraTwoWithSixButNotItsPrerequisite", 22, 3, kIdle, kSixWithoutFlint, 14, 44, kPrerequisite},
    {"EraOnePrerequisiteMissing", 22, 3, kIdle, arts({2}), 9, 44, kPrerequisite},
    {"EraOnePrerequisiteMastered", 22, 3, kIdle, arts({2}), 6, std::nullopt, ""},
    {"EraThreeNeedsSixEraTwoArts", 22, 3, kIdle, kSixEraOneArts | arts({14, 15, 16, 17, 18}), 26, 44,
     kPrerequisite},
    {"EraThreeWithSixEraTwoArts", 22, 3, kIdle, kSixEraOneArts | arts({9, 14, 15, 16, 17, 18, 22}), 26,
     std::nullopt, ""},
};

class ChooseResearch : public ::testing::TestWithParam<Choice> {};

TEST_P(ChooseResearch, ChecksInOrderAndStartsTheArtFromNothing) {
    const Choice& c = GetParam();
    SimulationState state = midGameCampaign(c.revision);
    state.matchRules().finalEra = c.finalEra;
    // The mask goes to the rival even when the player issues the command. The accepted rows are
    // issued by the rival, which is why masteredArts can be compared with this same mask at the
    // end.
    findResearchState(state.researchStates(), kIdle)->masteredArts = c.idleMastered;
    expectDecodesToSameBytes(state);
    const std::size_t events = state.domainEvents().size();
    const std::optional<CommandRejection> rejection =
        state.applyCommand(Command{c.issuer, ChooseResearchPayload{c.art}}).rejection;
    if (c.reason) {
        ASSERT_TRUE(rejection.has_value());
        EXPECT_EQ(rejection->reason, *c.reason);
        EXPECT_EQ(rejection->message, c.message);
        return;
    }
    ASSERT_FALSE(rejection.has_value()) << rejection->message;
    const ResearchState& research = *findResearchState(state.researchStates(), c.issuer);
    EXPECT_EQ(research.currentArt, c.art);
    EXPECT_EQ(research.progress, 0u);
    EXPECT_EQ(research.masteredArts, c.idleMastered);
    EXPECT_EQ(state.domainEvents().size(), events);
    expectDecodesToSameBytes(state);
}

INSTANTIATE_TEST_SUITE_P(Choices, ChooseResearch, ::testing::ValuesIn(kChoices),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ChooseResearchIssuer, APolityWithoutResearchAndAnEndedMatchAreRefused) {
    SimulationState state = midGameCampaign(22);
    const std::optional<CommandRejection> stranger = state.validateChooseResearch(99, 3);
    ASSERT_TRUE(stranger.has_value());
    EXPECT_EQ(stranger->reason, 3u);
    EXPECT_EQ(stranger->message, "research issuer does not identify an authoritative polity");

    state.matchOutcome() = kMatchPlayerLost;
    const std::optional<CommandRejection> ended = state.applyChooseResearch(kIdle, 3);
    ASSERT_TRUE(ended.has_value());
    EXPECT_EQ(ended->reason, 33u);
    EXPECT_EQ(ended->message, "the skirmish has ended; start a new match to issue gameplay commands");
    // Zero means no current art, so the refused call started nothing.
    EXPECT_EQ(findResearchState(state.researchStates(), kIdle)->currentArt, 0u);
}

} // namespace
} // namespace tavro::test
