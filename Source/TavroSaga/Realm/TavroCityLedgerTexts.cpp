/*
 * Turns one settlement record from the presentation snapshot, plus a few loose numbers, into the
 * wording of the city dashboard, the decisions screen and the production queue panel. The
 * functions keep no state and change nothing, so they may be called in any order. The longer texts
 * are assembled from the small ones: activity names, the readiness test and the growth sentence
 * are each decided in one place, so different panels agree about the same city. Project byte 0
 * means idle and is tested before progress or readiness is worded.
 */
#include "TavroSaga/Realm/TavroCityLedgerTexts.h"

#include "TavroSaga/Session/TavroDisplayNames.h"
#include "TavroSaga/Text/FormattedLine.h"
#include "TavroSaga/Text/GoldFigures.h"

#include "Rules/AssaultSlots.h"
#include "Rules/SettlementProjects.h"

#include <array>
#include <string_view>

namespace tavro::saga {
namespace {

// Indexed directly by the project byte, so the order is fixed: 4 gives "Building a farm", 15 the
// supply caravan. A new project kind needs its entry at its own number, and the array size must
// grow with it.
constexpr std::array<std::string_view, 16> kActivityNames{
    "No project",        "Training a warband",        "Building the storehouse", "Raising the great monument",
    "Building a farm",   "Training an archer",        "Training a war galley",   "Training a siege ship",
    "Building a market", "Training a spearline",      "Training a swordband",    "Training javelin hunters",
    "Training slingers", "Training composite bowmen", "Training a catapult",     "Training a supply caravan",
};

// The production ledger's wording for an idle city; it differs from entry 0 of the table above,
// which a direct lookup of 0 returns.
constexpr std::string_view kNoProject = "No active project";
// Compared with the domain of a unit project row, to choose between a coastal berth and the city
// itself in the deployment advice.
constexpr std::uint32_t kNavalDomain = 2;

// Words the band already stored in the record; it is not derived from the morale figure here, so
// the two are shown side by side as given.
std::string MoraleStateWord(std::uint8_t Band) {
    switch (Band) {
    case 0:
        return "UNREST";
    case 1:
        return "CONTENT";
    case 2:
        return "FLOURISHING";
    default:
        return "UNKNOWN";
    }
}

// Each mark brings its own leading spaces and dot, so the result can be appended straight after a
// full stop. A city with neither building yields an empty string and the sentence ends cleanly.
std::string CityMarks(const FTavroCityEntry& City) {
    std::string Marks;
    if (City.storehouse != 0) {
        Marks += "  · Storehouse built";
    }
    if (City.monument != 0) {
        Marks += "  · Monument raised";
    }
    return Marks;
}

} // namespace

std::string CityProjectActivityText(std::uint8_t Project) {
    // The bound is checked before indexing, so byte 16 and above give the fallback instead of
    // reading past the table.
    return Project < kActivityNames.size() ? std::string(kActivityNames[Project]) : "Unknown project";
}

std::string CityPriorityName(std::uint8_t Focus) {
    return GetSettlementFocusName(Focus);
}

// Each threshold belongs to the band above it: 39 gives -1, 40 and 69 give 0, 70 and 89 give +1,
// 90 gives +2.
std::int32_t MoraleProductionEffect(std::uint8_t Morale) {
    if (Morale < 40) {
        return -1;
    }
    if (Morale < 70) {
        return 0;
    }
    return Morale < 90 ? 1 : 2;
}

bool IsCityProjectReady(const FTavroCityEntry& City) {
    // Without the cost test, an idle record with progress 0 and cost 0 would pass as 0 >= 0.
    // Progress beyond the cost still counts as ready.
    return City.projectCost != 0 && City.projectProgress >= City.projectCost;
}

// Each turn count is read only when its flag is set, and growth wins if both flags are. The
// population ledger, the food line and its tooltip all end with this sentence.
std::string DescribeCityGrowth(const FTavroCityEntry& City) {
    if (City.growthExpected != 0) {
        return FormatLine("Growth in %u turns", {City.turnsToGrowth});
    }
    if (City.starvationExpected != 0) {
        return FormatLine("Starvation in %u turns", {City.turnsToStarvation});
    }
    return "Stable — no growth or starvation at current net food";
}

std::string FormatProductionLedger(const FTavroCityEntry& City, const std::string& OccupationLine) {
    std::string Project;
    // Idle comes first, then ready, then in progress, so the turns remaining are printed only for
    // unfinished work.
    if (City.project == 0) {
        Project = kNoProject;
    } else if (IsCityProjectReady(City)) {
        Project = FormatLine("%s\nREADY · deploys at upkeep when formation space is available",
                             {CityProjectActivityText(City.project)});
    } else {
        Project = FormatLine("%s\nProgress %u / %u  ·  %u turn(s) remaining",
                             {CityProjectActivityText(City.project), City.projectProgress, City.projectCost,
                              City.turnsRemaining});
    }
    std::string Ledger = FormatLine(
        "Focus: %s\nProduction: %u per turn\n%s\n\nStorehouse: %s\nMonument: %s\nDefenses: %d / %d",
        {CityPriorityName(City.focus), City.production, Project, City.storehouse != 0 ? "Built" : "Not built",
         City.monument != 0 ? "Raised" : "Not raised", static_cast<std::int32_t>(City.defense),
         static_cast<std::int32_t>(City.maximumDefense)});
    // The blank line is added only along with an occupation line, so an unoccupied city's ledger
    // does not start with a gap.
    return OccupationLine.empty() ? Ledger : OccupationLine + "\n\n" + Ledger;
}

std::string FormatPopulationLedger(const FTavroCityEntry& City) {
    // Net food is printed with its sign, so a surplus of 3 reads +3 and a deficit reads -3.
    return FormatLine(
        "Population: %u\n\nFood income: %u\nConsumption: %u\nNet food: %+lld\nStored food: %u / "
        "%u\n\n%s",
        {City.population, City.foodIncome, City.consumption, City.netFood, City.storedFood,
         City.storageCapacity, DescribeCityGrowth(City)});
}

std::string FormatHappinessLedger(const FTavroCityEntry& City, std::int32_t ResearchTraditions) {
    // Returns before any figure is read, so an unknown ledger is not presented as a real score of
    // 0.
    if (City.happinessKnown == 0) {
        return "Happiness ledger unavailable.";
    }
    // The arguments must follow the order of the placeholders. The production effect is worked out
    // from the current happiness, not from the driver target.
    return FormatLine(
        "%u / 100  ·  %s\nDriver target: %u  ·  Next turn: %+d\nCurrent morale production "
        "effect: %+d per turn\n\nWHY\nBaseline %+d\nFood security %+d\nStorehouse %+d\nMonument "
        "%+d\nCrowding %+d\nDamaged defenses %+d\nOccupation %+d\nResearch traditions %+d",
        {std::uint32_t{City.happiness}, MoraleStateWord(City.happinessBand),
         std::uint32_t{City.targetHappiness}, std::int32_t{City.happinessChange},
         MoraleProductionEffect(City.happiness), City.baseline, City.foodSecurity, City.storehouseEffect,
         City.monumentEffect, City.crowding, City.damagedDefenses, City.occupation, ResearchTraditions});
}

// A price of 0 counts as no quote and gives the plain caption without figures.
std::string FormatProcureCaption(std::uint64_t Price, std::uint64_t Treasury) {
    if (Price == 0) {
        return "PROCURE CURRENT PROJECT";
    }
    // The comparison comes before the unsigned subtraction: 800 gold against a price of 500 leaves
    // 300, while 300 against 500 shows 0 instead of wrapping to a huge number.
    return FormatLine(
        "PROCURE PROJECT — %s GOLD\nTREASURY AFTER %s",
        {FormatGold(Price), FormatGold(Treasury > Price ? Treasury - Price : std::uint64_t{0})});
}

std::string FormatCitySummary(const FTavroCityEntry& City) {
    if (City.project == 0) {
        return FormatLine("Population %u produces %u per turn. No project is under way.%s",
                          {City.population, City.production, CityMarks(City)});
    }
    // The row is null for a project that trains no unit, so it is tested before it is read. A
    // finished project without a row falls through to the plain progress line.
    const tavro::UnitProjectRow* Unit = tavro::findUnitProjectRow(City.project);
    if (Unit != nullptr && IsCityProjectReady(City)) {
        // The assault slot of the unit's role decides which kind of formation the player is told
        // to move away to make room.
        const bool bSupport = tavro::assaultSlotOfRole(Unit->unitKind) == tavro::AssaultSlot::Support;
        return FormatLine("%s: READY TO DEPLOY. Move a %s formation out of %s, then end the turn. Completed "
                          "production is retained.",
                          {CityProjectActivityText(City.project), bSupport ? "support" : "frontline",
                           Unit->domain == kNavalDomain ? "an adjacent coastal berth" : "this city"});
    }
    return FormatLine("%s: %u/%u production · %u turn(s) remaining.%s",
                      {CityProjectActivityText(City.project), City.projectProgress, City.projectCost,
                       City.turnsRemaining, CityMarks(City)});
}

std::string FormatCityFoodLine(const FTavroCityEntry& City) {
    return FormatLine("City economy · food %+lld\nStored %u/%u · %s",
                      {City.netFood, City.storedFood, City.storageCapacity, DescribeCityGrowth(City)});
}

std::string FormatCityFoodToolTip(const FTavroCityEntry& City) {
    return FormatLine("FOOD & STORAGE\nIncome %u · Consumption %u · Net %+lld\nStored %u / %u\n%s",
                      {City.foodIncome, City.consumption, City.netFood, City.storedFood, City.storageCapacity,
                       DescribeCityGrowth(City)});
}

// The first number counts the running project, the second only the planned ones: three planned
// behind an active project read "4 · 3 / 10 planned". A note goes on its own line, and an empty
// one adds no line break.
std::string FormatQueueHeader(std::size_t Planned, bool bActive, const std::string& Note) {
    const auto Count = static_cast<std::int32_t>(Planned);
    return FormatLine("PRODUCTION QUEUE  %d · %d / 10 planned%s%s",
                      {Count + (bActive ? 1 : 0), Count, Note.empty() ? "" : "\n", Note});
}

std::string FormatQueueLine(std::size_t Position, bool bActive, std::uint8_t Project) {
    // Position counts from 0. The first planned row is 1 in an idle city, but 2 while a project
    // runs, because the running block below takes number 1.
    return FormatLine("%d. %s", {static_cast<std::int32_t>(Position) + 1 + (bActive ? 1 : 0),
                                 CityProjectActivityText(Project)});
}

std::string FormatCurrentProject(const FTavroCityEntry& City) {
    if (City.project == 0) {
        // An idle city gives an empty string, so no block numbered 1 competes with the first
        // planned row.
        return {};
    }
    const std::string Status = IsCityProjectReady(City)
                                   ? std::string("READY TO DEPLOY · awaiting space")
                                   : FormatLine("%u turn(s) remaining", {City.turnsRemaining});
    return FormatLine("1. NOW · %s\n%u/%u production · %s", {CityProjectActivityText(City.project),
                                                             City.projectProgress, City.projectCost, Status});
}

} // namespace tavro::saga
