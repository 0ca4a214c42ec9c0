/*
 * Turns the core's assault previews into the planner's labels, reasons, cost lines and headline.
 * Each function works from its arguments alone and decides nothing about the assault; refusals and
 * blocked strikes are settled before the text is chosen.
 */
#include "TavroSaga/Realm/TavroAssaultForecastTexts.h"

#include "TavroSaga/Text/FormattedLine.h"

#include "Rules/AssaultSlots.h"
#include "Rules/UnitKinds.h"

#include <algorithm>

namespace tavro::saga {
namespace {

// Zero takes the plural too: "0 formations", "1 formation", "2 formations".
std::string_view PluralS(std::uint64_t Count) {
    return Count == 1 ? "" : "s";
}

} // namespace

std::string AssaultFormationLabel(std::string_view TypeName, tavro::EntityId Unit, tavro::HexCoord Hex) {
    return FormatLine("%s %llu \u00b7 (%d, %d)", {TypeName, Unit, Hex.q, Hex.r});
}

// The role's own rule is tested first, so the player reads the most specific reason. A frontline
// unit 3 hexes away gets the distance sentence even when bCanStrike is false; a support unit with
// enough range but no strike falls through to the general answer.
std::string AssaultIneligibleReason(std::uint8_t Kind, std::int32_t Distance, bool bCanStrike) {
    switch (tavro::assaultSlotOfRole(Kind)) {
    case tavro::AssaultSlot::Frontline:
        if (Distance != 1) {
            return FormatLine("%d hex%s from the target; frontline formations stand next to it",
                              {Distance, Distance == 1 ? "" : "es"});
        }
        break;
    case tavro::AssaultSlot::Support:
        if (tavro::unitKindMaxRange(Kind) <= 1) {
            return "a range of 1 is too short to support";
        }
        break;
    default:
        return "cannot join a coordinated assault";
    }
    return bCanStrike ? "may join" : "cannot strike the target this turn";
}

std::string AssaultRoleHeaderText(bool bSupport, std::uint32_t Filled) {
    return FormatLine("%s  %u/%u", {bSupport ? "SUPPORT" : "FRONTLINE", Filled,
                                    bSupport ? kAssaultSupportCapacity : kAssaultFrontlineCapacity});
}

std::string AssaultStrikeTitle(std::size_t Index, std::string_view Label) {
    // Index counts from 0 and the title from 1, so index 0 gives "1. " and the label.
    return FormatLine("%u. %s", {static_cast<std::uint32_t>(Index + 1), Label});
}

bool IsAssaultStrikeLost(const tavro::CoordinatedStrikePreview& Strike) {
    return Strike.preview.attackerDestroyed != 0;
}

// Any nonzero blocked code returns early with a HOLD line, so the forecast's figures are shown
// only for a strike that will be made.
std::string AssaultStrikeCostLine(const tavro::CoordinatedStrikePreview& Strike) {
    switch (Strike.blocked) {
    case 0:
        break;
    case 3:
        return "HOLD \u00b7 defenses breached; melee capture needed \u00b7 no cost";
    case 2:
        return "HOLD \u00b7 no effective damage \u00b7 no cost";
    default:
        return "HOLD \u00b7 selected target already resolved \u00b7 no cost";
    }
    const tavro::AttackPreview& Forecast = Strike.preview;
    const std::string Ammunition =
        Forecast.spendsAmmunition != 0
            ? FormatLine(" \u00b7 %u AMMO", {static_cast<std::uint32_t>(Forecast.spendsAmmunition)})
            : std::string();
    // Health after the strike is floored at 0 for display: 10 before and -3 after reads "Health 10
    // → 0". The loss mark comes from the destroyed flag, not from this number.
    return FormatLine("DEAL %d \u00b7 TAKE %d\nHealth %d \u2192 %d%s\n1 ATTACK%s \u00b7 MOVE LEFT %u%s",
                      {Forecast.damageDealt, Forecast.damageTaken,
                       static_cast<std::int32_t>(Forecast.attackerHealthBefore),
                       std::max<std::int32_t>(Forecast.attackerHealthAfter, 0),
                       IsAssaultStrikeLost(Strike) ? " \u00b7 WILL BE LOST" : "", Ammunition,
                       Forecast.skirmisher, Forecast.captures != 0 ? " \u00b7 CAPTURE" : ""});
}

// The order of the checks matters: without a forecast, Preview holds nothing to report, and a
// rejected one shows only the refusal. flankBonus is merely tested against zero and the 15 is
// fixed text, so a change to the rule's bonus must be made here as well.
std::string AssaultForecastHeadline(bool bForecastReady, const tavro::CoordinatedAssaultPreview& Preview,
                                    std::string_view RefusalMessage, tavro::HexCoord Target) {
    if (!bForecastReady) {
        return std::string(kAssaultForecastUnavailableText);
    }
    if (Preview.rejected != 0) {
        return std::string(RefusalMessage);
    }
    // The bonus is an argument, never part of the pattern: a pattern holds no bare percent sign.
    return FormatLine("ASSAULT (%d, %d) \u00b7 %u formation%s \u00b7 %u approach sector%s%s%s",
                      {Target.q, Target.r, static_cast<std::uint32_t>(Preview.strikeCount),
                       PluralS(Preview.strikeCount), static_cast<std::uint32_t>(Preview.approachSectors),
                       PluralS(Preview.approachSectors), Preview.flankBonus != 0 ? " \u00b7 +15% attack" : "",
                       Preview.braceDenied != 0 ? " \u00b7 BRACE DENIED" : ""});
}

} // namespace tavro::saga
