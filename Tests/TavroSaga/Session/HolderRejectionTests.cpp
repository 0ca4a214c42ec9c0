/*
 * Checks the sentences a player reads when the core refuses a command. A verdict carries a code
 * and an optional message of its own, and three static functions of the session turn them into
 * text: one from the code alone, one that prefers the message over the code's sentence, and one
 * for foundings that puts a sentence first and the message beneath it. Verdicts are built by hand
 * through Refusal, so no campaign has to run. The texts are compared in full, so a change of
 * wording in the session needs the same change here.
 */
#include "TavroSaga/Session/TavroCampaignSession.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavro::saga::test {
namespace {

// Every sentence the player can be shown for an interface rejection code.
const std::vector<std::pair<int, std::string>> kSentences{
    {0, "none"},
    {1, "coordinate is outside the world"},
    {2, "a settlement already occupies this tile"},
    {3, "the turn limit was reached"},
    {4, "the command issuer is invalid"},
    {5, "the world radius is invalid"},
    {6, "the world is already initialized"},
    {7, "world generation requires turn zero"},
    {8, "world generation requires no settlements"},
    {9, "world generation requires the setup map"},
    {10, "the event sequence is exhausted"},
    {11, "the entity sequence is exhausted"},
    {12, "population seeding is unavailable"},
    {13, "founding requires an unsettled population on this tile"},
    {14, "the selected explorer does not exist"},
    {15, "the selected explorer belongs to another civilization"},
    {16, "the destination is beyond current knowledge"},
    {17, "the destination is impassable"},
    {18, "no known route reaches the destination"},
    {19, "the explorer lacks enough movement"},
    {20, "the explorer is already at that destination"},
    {21, "founding requires a currently visible tile"},
    {22, "another settlement is too close"},
    {23, "the settlement does not exist"},
    {24, "the settlement focus is invalid"},
    {25, "the settlement is ruled by another civilization"},
    {26, "the settlement project is invalid"},
    {27, "the selected unit does not exist"},
    {28, "the selected unit belongs to another civilization"},
    {29, "the unit has no movement left to attack this turn"},
    {30, "the target is outside the unit's attack range"},
    {31, "no hostile unit or settlement holds that tile"},
    {32, "hostile forces hold the destination; attack instead"},
    {33, "the requested starting population count is invalid"},
    {34, "The skirmish has ended."},
    {35, "the unit already has that persistent order"},
    {36, "the selected civilization is unavailable"},
    {37, "the selected difficulty is unavailable"},
    {38, "Keep Going is only available after your victory"},
    {39, "the authored world is invalid"},
    {40, "City defenses are already broken; finish with a melee ground unit."},
    {41, "war must be declared before attacking"},
    {42, "war has already been declared"},
    {43, "first contact is required"},
    {44, "the selected art is invalid"},
    {45, "the selected art is locked"},
    {46, "master the current art before choosing another"},
    {47, "the required art has not been mastered"},
    {48, "the non-aggression accord remains in force"},
    {49, "the caravan trade route has already been opened"},
    {50, "the peoples are not at war"},
    {51, "a peace offer is already pending"},
    {52, "there is no peace offer to accept"},
    {53, "the peace offer is addressed to the other polity"},
    {54, "the polity treasury is unavailable"},
    {55, "the treasury cannot cover the project"},
    {56, "the selected match rules are invalid"},
    {57, "the world-generation revision is unsupported"},
    {58, "cities cannot be founded on mountain or ocean tiles; move to suitable land"},
    {59, "this formation requires the newer military rules; start a new campaign to use it"},
    {60, "this unit has no weapon capable of engaging that target type"},
    {61, "this weapon cannot overcome the target's protection; no action was spent"},
    {62, "unknown rejection"},
    {65, "unknown rejection"},
    {68, "unknown rejection"},
    {69, "formation slots are full; move a matching frontline or support unit away first"},
    {70, "choose unique eligible frontline and support formations for the coordinated assault"},
    {71, "choose a retreat threshold above zero and below current health"},
    {72, "unknown rejection"},
    {255, "unknown rejection"},
};

// Codes without a sentence of their own, such as 62, 65, 68, 72 and 255, share "unknown
// rejection". The table includes them so that a gap or a value past the end still gives readable
// text.
TEST(HolderRejections, EveryCodeHasItsSentence) {
    for (const auto& [Code, Sentence] : kSentences) {
        // The table keeps the code as an int because a std::uint8_t would be printed as a
        // character in the failure message; the cast narrows it for the call.
        EXPECT_EQ(FTavroCampaignSession::DescribeRejectionCode(static_cast<std::uint8_t>(Code)), Sentence)
            << "code " << Code;
    }
}

// Builds a refused verdict the way the core delivers one: the message is raw bytes with a separate
// length and no terminating zero added. Message must fit in kMessageBytes, because the copy takes
// its size from Message alone.
tavro::CommandVerdict Refusal(std::uint8_t Code, std::string_view Message) {
    tavro::CommandVerdict Verdict;
    Verdict.rejected = 1;
    Verdict.code = Code;
    std::memcpy(Verdict.message.data(), Message.data(), Message.size());
    Verdict.length = static_cast<std::uint16_t>(Message.size());
    return Verdict;
}

// An empty message means the core had nothing more exact to say, so the code's sentence stands in.
// Any other message replaces that sentence entirely; the two are not joined here.
TEST(HolderRejections, AVerdictSaysItsOwnMessageElseItsCodesSentence) {
    EXPECT_EQ(FTavroCampaignSession::DescribeRejection(Refusal(17, "")), "the destination is impassable");
    EXPECT_EQ(FTavroCampaignSession::DescribeRejection(Refusal(17, "the hills are too steep")),
              "the hills are too steep");
}

// The byte FF cannot occur in UTF-8, so it is shown as the replacement character U+FFFD, which is
// the three bytes EF BF BD. The text around it stays, and "%s" comes through untouched, which
// shows that the message is not used as a format string.
TEST(HolderRejections, AMessageThatIsNotUtf8IsShownReplaced) {
    // The space after \xFF matters: a hex escape runs on as long as hex digits follow, so a "b"
    // directly behind it would become part of the number.
    EXPECT_EQ(FTavroCampaignSession::DescribeRejection(Refusal(17, "bad \xFF byte %s")),
              "bad \xEF\xBF\xBD byte %s");
}

// A message of kMessageBytes leaves no room for a terminating zero. The reader has to go by the
// length field, or it would cut the last byte or run past the buffer.
TEST(HolderRejections, AMessageFillingTheWholeVerdictIsKept) {
    const std::string Long(tavro::CommandVerdict::kMessageBytes, 'x');
    EXPECT_EQ(FTavroCampaignSession::DescribeRejection(Refusal(17, Long)), Long);
}

// One founding refusal as the core sends it, and the complete text the player should see,
// including the line break between sentence and message.
struct FFoundingCase {
    std::uint8_t Code;
    const char* Message;
    const char* Expected;
};

// Code 22 gets a sentence that names the settlement if the message says "settlement", in either
// case, followed by a number above 0. "settlement 42 lies 2 tiles away" names 42, while
// "settlement 0" and "settlement nearby" fall back to "another town". Other codes keep their usual
// sentence. The core's message follows on a new line, and if it is empty there is no trailing line
// break.
TEST(HolderRejections, AFoundingRefusalNamesTheSettlementTooClose) {
    const std::vector<FFoundingCase> Cases{
        {22, "settlement 42 lies 2 tiles away",
         "Too close to Settlement 42 — settlements need at least 3 clear tiles between them.\nsettlement 42 "
         "lies 2 tiles away"},
        {22, "Settlement 7",
         "Too close to Settlement 7 — settlements need at least 3 clear tiles between them."
         "\nSettlement 7"},
        {22, "a town lies 2 tiles away",
         "Too close to another town — settlements need at least 3 clear tiles between them.\na town lies 2 "
         "tiles away"},
        {22, "settlement 0 lies near",
         "Too close to another town — settlements need at least 3 clear tiles between them.\nsettlement 0 "
         "lies near"},
        {22, "settlement nearby",
         "Too close to another town — settlements need at least 3 clear tiles between them.\nsettlement "
         "nearby"},
        {22, "", "Too close to another town — settlements need at least 3 clear tiles between them."},
        {21, "", "founding requires a currently visible tile"},
        {58, "the tile is a mountain",
         "cities cannot be founded on mountain or ocean tiles; move to suitable land\nthe tile is a "
         "mountain"},
    };
    for (const FFoundingCase& Case : Cases) {
        // Unlike DescribeRejection, a message does not displace the code's sentence here: the case
        // with code 58 expects both.
        EXPECT_EQ(FTavroCampaignSession::DescribeFoundingRejection(Refusal(Case.Code, Case.Message)),
                  Case.Expected)
            << Case.Message;
    }
}

} // namespace
} // namespace tavro::saga::test
