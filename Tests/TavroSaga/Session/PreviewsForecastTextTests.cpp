/*
 * Checks the text that FormatAttackForecastText builds from an attack forecast. Each row starts
 * from one allowed forecast, is aimed at a city or a unit by a helper, and may have single fields
 * changed before it is formatted. The whole string is compared, so wording, separators, line
 * breaks and line order are all fixed here.
 */
#include "TavroSaga/Session/TavroAttackForecastText.h"

#include <gtest/gtest.h>

#include <string>

namespace tavro::saga {
namespace {

// An allowed forecast of the given kind and range; the health and damage figures are shared.
FTavroAttackForecast forecast(std::uint8_t kind, std::int32_t maximumRange, std::uint8_t canCapture) {
    // The figures agree with each other: 100 - 12 = 88 for the attacker and 30 - 12 = 18 for the
    // target.
    FTavroAttackForecast f;
    f.Attacker = 40;
    f.AttackerKind = kind;
    f.MinimumRange = 1;
    f.MaximumRange = maximumRange;
    f.CanCapture = canCapture;
    f.AttackerHealthBefore = 100;
    f.AttackerHealthAfter = 88;
    f.TargetHealthBefore = 30;
    f.TargetHealthAfter = 18;
    f.DamageDealt = 12;
    f.DamageTaken = 12;
    f.Allowed = 1;
    return f;
}

// The forecast comes in by value, so the caller's copy stays unaimed. The reaction and ammunition
// counts are filled in even when garrison is 0, so the empty city row proves that the missing
// unit, not a zero count, selects the "no return fire" line.
FTavroAttackForecast onCity(FTavroAttackForecast f, tavro::EntityId garrison) {
    f.TargetSettlement = 60;
    f.GarrisonRules = 1;
    f.GarrisonUnit = garrison;
    f.GarrisonReactions = 2;
    f.GarrisonAmmunition = 3;
    return f;
}

FTavroAttackForecast onUnit(FTavroAttackForecast f) {
    f.TargetUnit = 50;
    return f;
}

struct ForecastCase {
    const char* name;
    FTavroAttackForecast forecast;
    std::string expected;
};

TEST(PreviewsForecastText, ReadsVerbTargetOutcomeRangeAndGarrison) {
    FTavroAttackForecast slingersNoGarrison = onCity(forecast(8, 2, 0), 0);
    FTavroAttackForecast warbandKills = onUnit(forecast(1, 1, 1));
    // A destroyed target adds DESTROY to the heading. Health of -6 and -1 must both be shown as 0.
    warbandKills.TargetDestroyed = 1;
    warbandKills.TargetHealthAfter = -6;
    warbandKills.AttackerHealthAfter = -1;
    FTavroAttackForecast warbandTakes = onCity(forecast(1, 1, 1), 70);
    // A capturing attack is headed CAPTURE and loses the "cannot capture" line.
    warbandTakes.Captures = 1;
    // With no ammunition the AMMO part is dropped, while the reaction count stays.
    warbandTakes.GarrisonAmmunition = 0;
    FTavroAttackForecast ruleless = onCity(forecast(2, 3, 0), 70);
    // Garrison unit 70 is still set, yet with the rules flag at 0 no garrison line may appear at
    // all.
    ruleless.GarrisonRules = 0;
    // The kind picks the verb: 2 and 8 give RANGED ATTACK, 4 gives BOMBARD, 0 and 1 give ATTACK.
    // DAMAGE ONLY needs a city target as well as CanCapture 0, and a maximum range of 0 removes
    // the RANGE part.
    const ForecastCase cases[] = {
        {"Slingers on a city they cannot take", onCity(forecast(8, 2, 0), 70),
         "RANGED ATTACK CITY · DAMAGE ONLY · RANGE 1-2\nDEAL 12  |  TAKE 12\nCITY 30→18  |  ATTACKER 100→88"
         "\nCANNOT CAPTURE · FINISH WITH A MELEE GROUND UNIT\nGARRISON RETURN FIRE · 2 REACTION · 3 AMMO"
         "\nRIGHT-CLICK OR X"},
        {"Slingers on an empty city", slingersNoGarrison,
         "RANGED ATTACK CITY · DAMAGE ONLY · RANGE 1-2\nDEAL 12  |  TAKE 12\nCITY 30→18  |  ATTACKER 100→88"
         "\nCANNOT CAPTURE · FINISH WITH A MELEE GROUND UNIT\nNO GARRISON RETURN FIRE\nRIGHT-CLICK OR X"},
        {"Warband destroying a unit, both healths below zero", warbandKills,
         "ATTACK UNIT · DESTROY · RANGE 1-1\nDEAL 12  |  TAKE 12\nUNIT 30→0  |  ATTACKER 100→0\nRIGHT-CLICK "
         "OR X"},
        {"Warband wounding a unit", onUnit(forecast(1, 1, 1)),
         "ATTACK UNIT · RANGE 1-1\nDEAL 12  |  TAKE 12\nUNIT 30→18  |  ATTACKER 100→88\nRIGHT-CLICK OR X"},
        {"Warband taking a city", warbandTakes,
         "ATTACK CITY · CAPTURE · RANGE 1-1\nDEAL 12  |  TAKE 12\nCITY 30→18  |  ATTACKER 100→88"
         "\nGARRISON RETURN FIRE · 2 REACTION\nRIGHT-CLICK OR X"},
        {"Siege Ship bombarding a unit", onUnit(forecast(4, 3, 0)),
         "BOMBARD UNIT · RANGE 1-3\nDEAL 12  |  TAKE 12\nUNIT 30→18  |  ATTACKER 100→88\nRIGHT-CLICK OR X"},
        {"Siege Ship bombarding a city", onCity(forecast(4, 1, 0), 70),
         "BOMBARD CITY · DAMAGE ONLY · RANGE 1-1\nDEAL 12  |  TAKE 12\nCITY 30→18  |  ATTACKER 100→88"
         "\nCANNOT CAPTURE · FINISH WITH A MELEE GROUND UNIT\nGARRISON RETURN FIRE · 2 REACTION · 3 AMMO"
         "\nRIGHT-CLICK OR X"},
        {"a city before garrisons answer", ruleless,
         "RANGED ATTACK CITY · DAMAGE ONLY · RANGE 1-3\nDEAL 12  |  TAKE 12\nCITY 30→18  |  ATTACKER 100→88"
         "\nCANNOT CAPTURE · FINISH WITH A MELEE GROUND UNIT\nRIGHT-CLICK OR X"},
        {"an unknown attacker without a range", onUnit(forecast(0, 0, 0)),
         "ATTACK UNIT\nDEAL 12  |  TAKE 12\nUNIT 30→18  |  ATTACKER 100→88\nRIGHT-CLICK OR X"},
    };
    for (const ForecastCase& c : cases) {
        EXPECT_EQ(FormatAttackForecastText(c.forecast), c.expected) << c.name;
    }
}

} // namespace
} // namespace tavro::saga
