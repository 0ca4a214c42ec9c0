/*
 * Builds the card's captions, titles and descriptions, and the figures behind its health bar.
 * Captions that name a key take it from the key table by scope and action, and mode flags in the
 * selection switch their wording. Everything is computed from the arguments and that table, so a
 * caption follows a mode change only when it is formatted again.
 */
#include "TavroSaga/Units/TavroCommandCardTexts.h"

#include "TavroSaga/Controller/Services/TavroKeyTable.h"
#include "TavroSaga/Text/FormattedLine.h"

#include <algorithm>

namespace tavro::saga {

float HealthBarFraction(std::int32_t Current, std::int32_t Maximum) {
    // A zero or negative maximum gives an empty bar and keeps the division below from running on
    // zero.
    if (Maximum <= 0) {
        return 0;
    }
    // The casts avoid integer division, which would turn 30 / 40 into 0 instead of 0.75. Clamping
    // keeps 120 / 100 at a full bar and negative health at an empty one.
    return std::clamp(static_cast<float>(Current) / static_cast<float>(Maximum), 0.0f, 1.0f);
}

bool IsHealthBarHealthy(std::int32_t Current, std::int32_t Maximum) {
    // Cross-multiplying avoids both division and rounding: with a maximum of 100, 33 is not
    // healthy and 34 is. The 64-bit operands keep the products from overflowing.
    return std::int64_t{Current} * 100 > std::int64_t{Maximum} * 33;
}

std::string FormatHealthText(const FTavroCommandCardHealth& Health) {
    return Health.bValid ? FormatLine("%d / %d", {Health.Current, Health.Maximum}) : std::string();
}

std::string AttackCaptionFallback() {
    return KeyTightBracketCaption("ATTACK", ETavroKeyScope::Map, ETavroKeyAction::Attack);
}

std::string MarkAttackCaptionOn(std::string Label) {
    const std::string Key =
        " [" + std::string(KeyHintFor(ETavroKeyScope::Map, ETavroKeyAction::Attack)) + "]";
    const std::size_t At = Label.find(Key);
    // The mark goes right after the first bracketed key hint, before any text that follows it. A
    // label without that exact hint, leading space included, comes back unchanged.
    if (At != std::string::npos) {
        Label.insert(At + Key.size(), " · ON");
    }
    return Label;
}

std::string FormatUnitCardTitle(std::string_view UnitName, std::uint64_t Unit, std::int32_t GroupSize) {
    std::string Title = FormatLine("%s %llu", {UnitName, Unit});
    // Same limit as ShowsUnlink, so the title names a group exactly when the unlink rule holds:
    // "Scout 7  ·  group of 3", but plain "Scout 7" for one unit.
    if (GroupSize >= 2) {
        Title += FormatLine("  ·  group of %d", {GroupSize});
    }
    return Title;
}

std::string FormatPartyCardTitle(bool bSupplyCaravan, std::uint64_t Party) {
    return FormatLine("%s %llu", {bSupplyCaravan ? "Supply Caravan" : "Settler party", Party});
}

std::string FormatCityCardDescription(std::uint64_t City, std::int32_t Q, std::int32_t R,
                                      std::uint32_t Population) {
    return FormatLine("City %llu at (%d, %d) · Population %u\nChoose production or review city information",
                      {City, Q, R, Population});
}

std::string DescribeUnitCycle(std::string_view Direction) {
    return FormatLine("Review the %s owned unit or settler, including spent, fortified, and auto-exploring "
                      "units. Standing orders stay active.",
                      {Direction});
}

std::string FormatMoveCaption(const FTavroCommandCardSelection& Selection) {
    return KeyBracketCaption(Selection.bMoveTargeting ? "MOVE — ACTIVE" : "MOVE", ETavroKeyScope::Map,
                             ETavroKeyAction::MoveOrder);
}

std::string FormatAttackCaption(std::string Label, const FTavroCommandCardSelection& Selection) {
    // While an assault is being planned the ON mark is held back, since FormatAssaultCaption
    // already asks for the target.
    if (Selection.bAttackTargeting && !Selection.bAssaultPlanning) {
        return MarkAttackCaptionOn(std::move(Label));
    }
    return Label;
}

std::string FormatAutoExploreCaption(const FTavroCommandCardSelection& Selection) {
    return KeyTightBracketCaption(Selection.bAutoExploring ? "STOP AUTO" : "EXPLORE", ETavroKeyScope::Map,
                                  ETavroKeyAction::AutoExplore);
}

std::string FormatAssaultCaption(const FTavroCommandCardSelection& Selection) {
    return Selection.bAssaultPlanning
               ? "ASSAULT · PICK TARGET"
               : KeyBracketCaption("PLAN ASSAULT", ETavroKeyScope::Campaign, ETavroKeyAction::PlanAssault);
}

std::string FormatUnlinkCaption() {
    return KeyBracketCaption("UNLINK", ETavroKeyScope::Map, ETavroKeyAction::LinkUnits);
}

std::string FormatRetreatThresholdText(const FTavroCommandCardSelection& Selection) {
    return std::to_string(Selection.RetreatThresholdHp);
}

std::string FormatRetreatThresholdLabel(const FTavroCommandCardSelection& Selection) {
    return "RETREAT AT " + FormatRetreatThresholdText(Selection) + " HP";
}

} // namespace tavro::saga
