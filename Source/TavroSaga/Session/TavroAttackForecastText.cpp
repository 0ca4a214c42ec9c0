/*
 * Builds the lines of an attack forecast from its record alone. The target is first sorted into
 * city or unit, and that choice steers the outcome, the capture note and the garrison line. Parts
 * that do not apply become empty strings, so one format string serves every case.
 */
#include "TavroSaga/Session/TavroAttackForecastText.h"

#include "Rules/UnitKinds.h"
#include "TavroSaga/Text/FormattedLine.h"

#include <algorithm>
#include <string_view>

namespace tavro::saga {
namespace {

constexpr const char* DamageOnly = " · DAMAGE ONLY";

const char* VerbOf(const FTavroAttackForecast& F) {
    if (F.AttackerKind == static_cast<std::uint8_t>(UnitKind::SiegeShip)) {
        return "BOMBARD";
    }
    // A maximum range of 0 or 1 reads as a plain attack, 2 and more as a ranged one.
    return F.MaximumRange < 2 ? "ATTACK" : "RANGED ATTACK";
}

// A city that the attacker cannot take can only be worn down.
const char* OutcomeOf(const FTavroAttackForecast& F, bool bCityTarget) {
    // The order matters: a capture hides the destroy note, and a city that cannot be taken never
    // reads as destroyed.
    if (F.Captures != 0) {
        return " · CAPTURE";
    }
    if (bCityTarget && F.CanCapture == 0) {
        return DamageOnly;
    }
    return F.TargetDestroyed != 0 ? " · DESTROY" : "";
}

std::string GarrisonLineOf(const FTavroAttackForecast& F, bool bCityTarget) {
    if (!bCityTarget || F.GarrisonRules == 0) {
        return {};
    }
    // Garrison rules apply but no unit answers, which is said outright rather than left blank.
    if (F.GarrisonUnit == 0) {
        return "\nNO GARRISON RETURN FIRE";
    }
    std::string Line =
        FormatLine("\nGARRISON RETURN FIRE · %u REACTION", {std::uint32_t{F.GarrisonReactions}});
    if (F.GarrisonAmmunition != 0) {
        Line += FormatLine(" · %u AMMO", {std::uint32_t{F.GarrisonAmmunition}});
    }
    return Line;
}

} // namespace

std::string FormatAttackForecastText(const FTavroAttackForecast& F) {
    const bool bCityTarget = F.TargetSettlement != 0;
    const char* TargetWord = bCityTarget ? "CITY" : "UNIT";
    const char* Outcome = OutcomeOf(F, bCityTarget);
    const std::string Range =
        F.MaximumRange >= 1 ? FormatLine(" · RANGE %d-%d", {F.MinimumRange, F.MaximumRange}) : std::string();
    // Compares the characters, not the pointers, so the note follows the outcome's wording.
    const char* CaptureNote =
        std::string_view(Outcome) == DamageOnly ? "\nCANNOT CAPTURE · FINISH WITH A MELEE GROUND UNIT" : "";
    // Health is floored at 0 here: 10 before and -3 after reads 10→0.
    return FormatLine("%s %s%s%s\nDEAL %d  |  TAKE %d\n%s %d→%d  |  ATTACKER %d→%d%s%s\nRIGHT-CLICK OR X",
                      {VerbOf(F), TargetWord, Outcome, Range, F.DamageDealt, F.DamageTaken, TargetWord,
                       F.TargetHealthBefore, std::max(F.TargetHealthAfter, 0), F.AttackerHealthBefore,
                       std::max(F.AttackerHealthAfter, 0), CaptureNote, GarrisonLineOf(F, bCityTarget)});
}

} // namespace tavro::saga
