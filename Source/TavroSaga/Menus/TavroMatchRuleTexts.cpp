/*
 * Changes the match rules held in a campaign setup and words them for the player. A row number
 * ties the parts together: the same index picks the rule to cycle, its caption, its value and its
 * explanation. The edits are not validated as they are made; the summary and HasRulesFault run the
 * validator over the rules as they then stand.
 */
#include "TavroSaga/Menus/TavroMatchRuleTexts.h"

#include "TavroSaga/Controller/Services/TavroKeyTable.h"
#include "TavroSaga/Text/FormattedLine.h"
#include "TavroSaga/Text/TavroEdition.h"

#include "Rules/MatchRulesValidation.h"

namespace tavro::saga {
namespace {

// These numbers also index kMatchRuleRowLabels, so the order here must match that table. The fixed
// underlying type is the one the functions take for a row.
enum ERuleRow : std::int32_t { TurnLimitRow = 0, ResearchPaceRow = 1, StartingEraRow = 2, MasteryEraRow = 3 };

constexpr std::uint8_t kScoreBit = static_cast<std::uint8_t>(tavro::VictoryCondition::Score);

bool IsEraRow(std::int32_t Row) {
    return Row == StartingEraRow || Row == MasteryEraRow;
}

// The limit runs 150, 250, 400, unlimited (0) and back to 150. A value outside that ring goes to
// 0, so the next step brings it to 150.
std::uint32_t NextTurnLimit(std::uint32_t Limit) {
    switch (Limit) {
    case 150:
        return 250;
    case 250:
        return 400;
    case 400:
        return 0;
    case 0:
        return 150;
    default:
        return 0;
    }
}

} // namespace

void ToggleVictoryCondition(FTavroCampaignSetup& Setup, std::uint8_t Bit) {
    // Flips the bit and leaves the others alone: a set of 5 with bit 4 becomes 1, and a second
    // call restores 5.
    Setup.Rules.victorySet ^= Bit;
}

void CycleMatchRule(FTavroCampaignSetup& Setup, std::int32_t Row) {
    switch (Row) {
    case TurnLimitRow:
        Setup.Rules.turnLimit = NextTurnLimit(Setup.Rules.turnLimit);
        break;
    case ResearchPaceRow:
        // Keeps the pace within 1 to 4: 1 gives 2, 3 gives 4, and 4 wraps to 1. A value of 0 also
        // gives 1.
        Setup.Rules.eraPacing = static_cast<std::uint8_t>(Setup.Rules.eraPacing % 4 + 1);
        break;
    default:
        // The era rows never move in this build: the Era One lock is always on.
        break;
    }
}

bool IsRuleCycleEnabled(const FTavroCampaignSetup& Setup, std::int32_t Row) {
    // The turn limit and research pace stay enabled whatever the preset says.
    return !(IsEraRow(Row) && Setup.bEraOnePreset);
}

std::string GetVictoryButtonLabel(const FTavroCampaignSetup& Setup, std::int32_t Index) {
    // An index outside the table gives an empty label. The size is cast to a signed type so that
    // both comparisons are signed.
    if (Index < 0 || Index >= static_cast<std::int32_t>(kVictoryConditionRows.size())) {
        return {};
    }
    const FTavroVictoryConditionRow& Condition = kVictoryConditionRows[static_cast<std::size_t>(Index)];
    const bool bInForce = (Setup.Rules.victorySet & Condition.Bit) != 0;
    // Several keys share the ToggleVictory action, so the condition's bit is passed to find the
    // right one.
    return KeyBracketCaption(FormatLine("%s %s", {bInForce ? "✓" : "○", Condition.Name}),
                             ETavroKeyScope::CampaignSetup, ETavroKeyAction::ToggleVictory, Condition.Bit);
}

std::string GetMatchRuleRowCaption(std::int32_t Row) {
    if (Row < 0 || Row >= static_cast<std::int32_t>(kMatchRuleRowLabels.size())) {
        return {};
    }
    // The row number tells the CycleMatchRule keys apart, and it is narrowed only after the range
    // check above.
    return KeyBracketCaption(kMatchRuleRowLabels[static_cast<std::size_t>(Row)],
                             ETavroKeyScope::CampaignSetup, ETavroKeyAction::CycleMatchRule,
                             static_cast<std::uint8_t>(Row));
}

std::string GetRuleValueText(const FTavroCampaignSetup& Setup, std::int32_t Row) {
    const tavro::MatchRules& Rules = Setup.Rules;
    switch (Row) {
    case TurnLimitRow:
        return Rules.turnLimit == 0 ? std::string("Unlimited") : FormatLine("%u turns", {Rules.turnLimit});
    case ResearchPaceRow:
        switch (static_cast<tavro::ResearchPacing>(Rules.eraPacing)) {
        case tavro::ResearchPacing::Swift:
            return "Swift · ½×";
        case tavro::ResearchPacing::Epic:
            return "Epic · 1½×";
        case tavro::ResearchPacing::Marathon:
            return "Marathon · 2×";
        // Covers Standard and any value that names no pace.
        default:
            return "Standard · 1×";
        }
    case StartingEraRow:
        return FormatLine("Era %u", {std::uint32_t{Rules.startingEra}});
    case MasteryEraRow:
        return FormatLine("Era %u", {std::uint32_t{Rules.finalEra}});
    default:
        return {};
    }
}

std::string GetRuleExplanationText(const FTavroCampaignSetup& Setup, std::int32_t Row) {
    // Tested before the switch, so under the preset both era rows give this sentence; without it
    // they fall to the empty default.
    if (IsEraRow(Row) && Setup.bEraOnePreset) {
        return "Era One: research and production stop at Era One for both peoples.";
    }
    const bool bScore = (Setup.Rules.victorySet & kScoreBit) != 0;
    switch (Row) {
    case TurnLimitRow:
        // Score is tested before the limit, so an unlimited match without Score gets the landmark
        // text and not the demand for a deadline.
        if (!bScore) {
            return "Without Score, this is a landmark; play continues until a chosen victory.";
        }
        if (Setup.Rules.turnLimit == 0) {
            return "Score cannot run without a deadline. Choose a turn limit.";
        }
        // With Score on and a limit of 250 this reads "Highest score at turn 250 wins."
        return FormatLine("Highest score at turn %u wins. Equal scores: first seat wins.",
                          {Setup.Rules.turnLimit});
    case ResearchPaceRow:
        return "Scales research costs for both peoples. Fractional costs round up.";
    default:
        return {};
    }
}

std::string GetRulesSummaryText(const FTavroCampaignSetup& Setup) {
    // The validator returns a message only when it finds a fault, and that message then replaces
    // the summary.
    if (std::optional<std::string> Fault = tavro::validateMatchRules(Setup.Rules)) {
        return *Fault;
    }
    return FormatLine("%s: a whole first-era campaign of 12 discoveries, each with a real reward, and Supply "
                      "Caravans that keep coming. Later eras can be read in the Atlas but not played in this "
                      "edition. Both peoples follow the same rules.",
                      {kEditionName});
}

bool HasRulesFault(const FTavroCampaignSetup& Setup) {
    // Uses the same validator as the summary, so this answers true exactly when the summary shows
    // a fault.
    return tavro::validateMatchRules(Setup.Rules).has_value();
}

} // namespace tavro::saga
