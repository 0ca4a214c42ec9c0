/*
 * Holds the two fixed tables from which the city decisions screen builds its buttons, and turns
 * rules records into the captions, tooltips and status lines shown there. The numbers in the
 * tables are the link between the parts: a row's focus or project number finds its key in the key
 * table, its effect line here and its row in the rules. The offer test combines the campaign's
 * rules with the arts mastered so far. Nothing here keeps state, so each call depends on its
 * arguments and the constant tables alone.
 */
#include "TavroSaga/Realm/TavroCityDecisionTexts.h"

#include "TavroSaga/Controller/Services/TavroKeyTable.h"
#include "TavroSaga/Realm/TavroCityLedgerTexts.h"
#include "TavroSaga/Text/FormattedLine.h"
#include "TavroSaga/Text/GoldFigures.h"
#include "TavroSaga/Text/ReplacedUtf8.h"

#include "Rules/Arts.h"
#include "Rules/MatchRulesValidation.h"
#include "Rules/SettlementProjects.h"

#include <algorithm>

namespace tavro::saga {
namespace {

using Icon = ETavroInterfaceIconKind;

// The same number as the Craft row of kCityPriorityRows and case 4 of EffectLine; the three must
// change together.
constexpr std::uint8_t kCraftFocus = 4;

// Each focus shows only the fields that belong to it; an unknown focus gives an empty line.
std::string EffectLine(const tavro::FocusOption& Option) {
    switch (Option.focus) {
    case 1:
        return FormatLine("+%u food / turn", {Option.foodPerTurn});
    case 2:
        return FormatLine("%u people / %u turns", {Option.expansionPeople, Option.expansionTurns});
    case 3:
        return FormatLine("+%u explorer movement", {Option.explorerMovement});
    case 4:
        return FormatLine("+%u production / turn", {Option.productionPerTurn});
    case 5:
        return FormatLine("+%u research / turn", {Option.researchPerTurn});
    default:
        return {};
    }
}

} // namespace

// The row's focus is passed as the binding's value, because all the priorities share one action
// and differ only by that value.
std::string PriorityCaption(const FTavroPriorityRow& Row) {
    return KeyBracketCaption(Row.Label, ETavroKeyScope::CityDecisions, ETavroKeyAction::SetCityFocus,
                             Row.Focus);
}

std::string ProductionChoiceCaption(const FTavroProductionChoice& Choice) {
    return KeyBracketCaption(Choice.Label, ETavroKeyScope::CityDecisions, ETavroKeyAction::QueueCityProject,
                             Choice.Project);
}

// The order here is the order of the buttons, and the first row becomes the screen's FocusWidget.
// Focus numbers must stay those EffectLine switches on.
const std::array<FTavroPriorityRow, 5> kCityPriorityRows{{
    {1, "Sustenance", Icon::GrainSheaf},
    {2, "Expansion", Icon::FlagOnBase},
    {3, "Wayfaring", Icon::FourPointStar},
    {4, "Craft", Icon::RisingZigzag},
    {5, "Learning", Icon::WrittenPage},
}};

// The second field is the rules' project number, not a position: Javelin Hunters stand second but
// are project 11. Rows can be reordered freely, but the numbers cannot. The costs and effects are
// plain text, so a change in the rules does not reach them.
const std::array<FTavroProductionChoice, 15> kProductionChoices{{
    {"Warband", 1, Icon::AttackArrow, "12 production  ·  Melee force; can capture cities"},
    {"Javelin Hunters", 11, Icon::CrossedBlades,
     "14 production  ·  Trapping; throw, then reposition if movement permits"},
    {"Slingers", 12, Icon::CrossedBlades, "12 production  ·  Flintknapping; one extra ammunition charge"},
    {"Archer", 5, Icon::CrossedBlades, "16 production  ·  Range 1–3; damages cities"},
    {"Composite Bowmen", 13, Icon::CrossedBlades,
     "20 production  ·  Composite Bows; stronger shot before moving"},
    {"Spearline", 9, Icon::BattlementedTower, "20 production  ·  Bronze Casting; brace against melee"},
    {"Swordband", 10, Icon::AttackArrow, "24 production  ·  Iron Smelting; breach unbraced infantry"},
    {"Catapult", 14, Icon::AttackArrow,
     "30 production  ·  Siegecraft; deploy after moving; no retaliation or capture"},
    {"Supply Caravan", 15, Icon::PackAnimal,
     "16 production  ·  Weaving; recurring provisions for ground forces; noncombat"},
    {"War galley", 6, Icon::SailingShip, "16 production  ·  Coastal berth; naval melee"},
    {"Siege ship", 7, Icon::SailingShip, "24 production  ·  Coastal berth; bombard range 1–3"},
    {"Farm", 4, Icon::GrainSheaf, "14 production  ·  Improve an eligible worked tile"},
    {"Storehouse", 2, Icon::CitySkyline, "18 production  ·  Food storage: 20 → 60"},
    {"Market", 8, Icon::MarketStall, "24 production  ·  3 gold per 1,200 people; maximum 9"},
    {"Great monument", 3, Icon::RisingZigzag, "40 production  ·  A lasting civic work"},
}};

bool IsProductionChoiceOffered(std::uint8_t Project, const tavro::MatchRules& Rules,
                               std::uint64_t MasteredArts) {
    const tavro::SettlementProjectRow* Row = tavro::findSettlementProjectRow(Project);
    // The null test must come first, since the next one reads the row. The revision range includes
    // both ends, and a campaign newer than the latest known revision is offered nothing.
    if (Row == nullptr || Rules.gameplayRevision < Row->firstRevision ||
        Rules.gameplayRevision > tavro::kLatestGameplayRevision ||
        !tavro::isUnitTypeAvailable(Project, Rules)) {
        return false;
    }
    const std::uint8_t Art = tavro::unlockingArtOfUnitType(Project);
    // Zero means that no art unlocks the project, so the mastered arts do not matter. Returning
    // here also keeps the shift below from using Art - 1 with a zero.
    if (Art == 0) {
        return true;
    }
    // Arts count from 1 and bits from 0: art 5 is tested with 1 << 4, which is 16. The bound is
    // checked before the shift, and the one is 64 bits wide so that high arts do not overflow an
    // int.
    return Art <= tavro::kLastArt && (MasteredArts & (std::uint64_t{1} << (Art - 1))) != 0;
}

std::string VerdictMessageText(const tavro::CommandVerdict& Verdict) {
    std::size_t Length = std::min<std::size_t>(Verdict.length, Verdict.message.size());
    // The length test keeps an empty message from indexing before the buffer. Only one NUL is
    // dropped.
    if (Length > 0 && Verdict.message[Length - 1] == '\0') {
        --Length;
    }
    return ReplaceInvalidUtf8(std::string_view(Verdict.message.data(), Length));
}

std::string FormatPriorityEffect(const tavro::FocusOption& Option) {
    std::string Effect = EffectLine(Option);
    // The active priority costs nothing to keep, so it gets no price. Otherwise a zero cost reads
    // as "Free": 2 food per turn gives "+2 food / turn · Free".
    if (Option.current != 0) {
        return Effect;
    }
    return Effect + " · " +
           (Option.switchCost != 0 ? FormatGold(Option.switchCost) + " gold" : std::string("Free"));
}

std::string FormatPriorityToolTip(const tavro::FocusOption& Option) {
    std::string Text = FormatPriorityEffect(Option);
    // The reason for a refusal is shown here because the button itself is only disabled.
    if (Option.verdict.rejected != 0) {
        Text += "\n" + VerdictMessageText(Option.verdict);
    }
    if (Option.expansionProgressAbandoned != 0) {
        Text += FormatLine("\nChanging abandons %u turn(s) of expansion progress.",
                           {Option.expansionProgressAbandoned});
    }
    return Text + "\nThe production queue stays unchanged.";
}

std::string FormatPriorityStatus(std::uint8_t Focus, const tavro::FocusOption* Craft) {
    const std::string Status =
        FormatLine("Current priority: %s\nStays active until you change it.", {CityPriorityName(Focus)});
    // The focus is checked as well as the pointer, so a reserve is shown only from a real Craft
    // option. With a reserve of 7 the second part reads "Carryover: 7 production"; without the
    // option the text speaks of the original rules instead.
    if (Craft != nullptr && Craft->focus == kCraftFocus) {
        return Status + FormatLine("\nCarryover: %u production", {Craft->productionReserve});
    }
    return Status + "\nOriginal rules · new campaigns add more priorities.";
}

} // namespace tavro::saga
