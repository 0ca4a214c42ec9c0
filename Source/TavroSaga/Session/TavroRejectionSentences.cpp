/*
 * Turns a command verdict into a sentence for the player. General rejections prefer the verdict's
 * own text and fall back to the code's sentence, while founding rejections show the code's
 * sentence first and the verdict's text below it. Text coming from a verdict passes through
 * ReplaceInvalidUtf8 before it is shown or searched for a settlement id.
 */
#include "TavroSaga/Session/TavroCampaignSession.h"

#include "TavroSaga/Text/FormattedLine.h"
#include "TavroSaga/Text/ReplacedUtf8.h"

#include "Platform/Base/Utf8Text.h"

#include <array>
#include <charconv>
#include <string_view>

namespace tavro::saga {
namespace {

// The sentence of every interface rejection code (the core's reason + 1) from 0 to 61.
constexpr std::array<std::string_view, 62> kRejectionSentences{
    "none",
    "coordinate is outside the world",
    "a settlement already occupies this tile",
    "the turn limit was reached",
    "the command issuer is invalid",
    "the world radius is invalid",
    "the world is already initialized",
    "world generation requires turn zero",
    "world generation requires no settlements",
    "world generation requires the setup map",
    "the event sequence is exhausted",
    "the entity sequence is exhausted",
    "population seeding is unavailable",
    "founding requires an unsettled population on this tile",
    "the selected explorer does not exist",
    "the selected explorer belongs to another civilization",
    "the destination is beyond current knowledge",
    "the destination is impassable",
    "no known route reaches the destination",
    "the explorer lacks enough movement",
    "the explorer is already at that destination",
    "founding requires a currently visible tile",
    "another settlement is too close",
    "the settlement does not exist",
    "the settlement focus is invalid",
    "the settlement is ruled by another civilization",
    "the settlement project is invalid",
    "the selected unit does not exist",
    "the selected unit belongs to another civilization",
    "the unit has no movement left to attack this turn",
    "the target is outside the unit's attack range",
    "no hostile unit or settlement holds that tile",
    "hostile forces hold the destination; attack instead",
    "the requested starting population count is invalid",
    "The skirmish has ended.",
    "the unit already has that persistent order",
    "the selected civilization is unavailable",
    "the selected difficulty is unavailable",
    "Keep Going is only available after your victory",
    "the authored world is invalid",
    "City defenses are already broken; finish with a melee ground unit.",
    "war must be declared before attacking",
    "war has already been declared",
    "first contact is required",
    "the selected art is invalid",
    "the selected art is locked",
    "master the current art before choosing another",
    "the required art has not been mastered",
    "the non-aggression accord remains in force",
    "the caravan trade route has already been opened",
    "the peoples are not at war",
    "a peace offer is already pending",
    "there is no peace offer to accept",
    "the peace offer is addressed to the other polity",
    "the polity treasury is unavailable",
    "the treasury cannot cover the project",
    "the selected match rules are invalid",
    "the world-generation revision is unsupported",
    "cities cannot be founded on mountain or ocean tiles; move to suitable land",
    "this formation requires the newer military rules; start a new campaign to use it",
    "this unit has no weapon capable of engaging that target type",
    "this weapon cannot overcome the target's protection; no action was spent",
};

// Must stay equal to the position of "another settlement is too close" in the table above,
// counting from 0.
constexpr std::uint8_t kTooCloseCode = 22;

// The id a core message names when it begins with "settlement " and a non-zero decimal number.
std::uint64_t SettlementNamedBy(std::string_view Message) {
    // The trailing space is part of the prefix, so the digits must follow directly after it.
    constexpr std::string_view kPrefix = "settlement ";
    if (!platform::startsWithIgnoringAsciiCase(Message, kPrefix)) {
        return 0;
    }
    // The prefix test has passed, so the message is at least as long as the prefix and substr
    // cannot throw.
    const std::string_view Digits = Message.substr(kPrefix.size());
    std::uint64_t Id = 0;
    const auto [End, Error] = std::from_chars(Digits.data(), Digits.data() + Digits.size(), Id);
    // Parsing stops at the first character that is not a digit: "Settlement 12 is near" gives 12.
    // A missing number, a minus sign or a value too large for 64 bits gives 0, which the caller
    // reads as no settlement named.
    return Error == std::errc{} && End != Digits.data() ? Id : 0;
}

} // namespace

std::string FTavroCampaignSession::DescribeRejectionCode(std::uint8_t Code) {
    // The code is used directly as the table index, so inserting or reordering a sentence shifts
    // the meaning of the codes after it. The bound admits 0 to 61.
    if (Code < kRejectionSentences.size()) {
        return std::string(kRejectionSentences[Code]);
    }
    // Codes 69 to 71 lie apart from the table and are matched one by one. The gap from 62 to 68
    // and codes from 72 up end as "unknown rejection".
    switch (Code) {
    case 69:
        return "formation slots are full; move a matching frontline or support unit away first";
    case 70:
        return "choose unique eligible frontline and support formations for the coordinated assault";
    case 71:
        return "choose a retreat threshold above zero and below current health";
    default:
        return "unknown rejection";
    }
}

// The verdict's own text can name details that a fixed sentence cannot, so the code is looked up
// only when the text has zero length.
std::string FTavroCampaignSession::DescribeRejection(const tavro::CommandVerdict& Verdict) {
    if (Verdict.length != 0) {
        return ReplaceInvalidUtf8(Verdict.text());
    }
    return DescribeRejectionCode(Verdict.code);
}

// Code 22 with the message "settlement 7 is near" gives "Too close to Settlement 7 — ..." and then
// the message on a second line. Without a message the result is the first line alone.
std::string FTavroCampaignSession::DescribeFoundingRejection(const tavro::CommandVerdict& Verdict) {
    const std::string Message = ReplaceInvalidUtf8(Verdict.text());
    std::string Base;
    if (Verdict.code == kTooCloseCode) {
        const std::uint64_t Named = SettlementNamedBy(Message);
        // Settlement ids are treated as non-zero here, so 0 selects the wording without a number.
        const std::string Other =
            Named != 0 ? FormatLine("Settlement %llu", {Named}) : std::string("another town");
        Base = FormatLine("Too close to %s — settlements need at least 3 clear tiles between them.", {Other});
    } else {
        Base = DescribeRejectionCode(Verdict.code);
    }
    return Message.empty() ? Base : Base + "\n" + Message;
}

} // namespace tavro::saga
