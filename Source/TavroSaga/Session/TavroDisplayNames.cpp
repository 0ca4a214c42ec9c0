/*
 * Translates the raw bytes that stand for unit types, projects, foci and difficulties into English
 * text. Projects and foci index their tables directly, so the order of those rows is part of their
 * meaning, while unit types are searched by kind and difficulties go through a switch. Every
 * lookup accepts any byte and has a fallback text.
 */
#include "TavroSaga/Session/TavroDisplayNames.h"

#include "Rules/MatchDifficulty.h"
#include "Rules/UnitKinds.h"

#include <array>
#include <string_view>

namespace tavro::saga {
namespace {

struct FUnitTypeName {
    UnitKind Kind;
    std::string_view Name;
};

// Rows may stand in any order, since each carries its own kind. The count must match the rows:
// raising it without adding one leaves a zero kind with an empty name.
constexpr std::array<FUnitTypeName, 10> UnitTypeNames{{
    {UnitKind::Warband, "Warband"},
    {UnitKind::Archer, "Archer"},
    {UnitKind::WarGalley, "War Galley"},
    {UnitKind::SiegeShip, "Siege Ship"},
    {UnitKind::Spearline, "Spearline"},
    {UnitKind::Swordband, "Swordband"},
    {UnitKind::JavelinHunters, "Javelin Hunters"},
    {UnitKind::Slingers, "Slingers"},
    {UnitKind::CompositeBowmen, "Composite Bowmen"},
    {UnitKind::Catapult, "Catapult"},
}};

// Foci 0 to 5 in focus order.
constexpr std::array<std::string_view, 6> FocusNames{"Unassigned", "Sustenance", "Expansion",
                                                     "Wayfaring",  "Craft",      "Learning"};

// Projects 1 to 15 in project order.
constexpr std::array<std::string_view, 15> ProjectNames{
    "WARBAND",    "STOREHOUSE", "MONUMENT",       "FARM",      "ARCHER",
    "WAR GALLEY", "SIEGE SHIP", "MARKET",         "SPEARLINE", "SWORDBAND",
    "JAVELINS",   "SLINGERS",   "COMPOSITE BOWS", "CATAPULT",  "SUPPLY CARAVAN"};

} // namespace

std::string GetProductionProjectName(std::uint8_t Project) {
    // Projects count from 1 and the table from 0, so project 1 reads row 0 and project 15 reads
    // row 14, "SUPPLY CARAVAN". Zero is refused before the subtraction, which would otherwise
    // index in front of the table.
    return Project >= 1 && Project <= ProjectNames.size() ? std::string(ProjectNames[Project - 1])
                                                          : "UNKNOWN PROJECT";
}

std::string GetUnitTypeName(std::uint8_t UnitType) {
    for (const FUnitTypeName& Row : UnitTypeNames) {
        if (static_cast<std::uint8_t>(Row.Kind) == UnitType) {
            return std::string(Row.Name);
        }
    }
    return "Unknown Unit";
}

std::string GetSettlementFocusName(std::uint8_t Focus) {
    // Unlike projects, foci start at 0, which is a real entry, "Unassigned"; 5 is the last and 6
    // already answers "Unknown".
    return Focus < FocusNames.size() ? std::string(FocusNames[Focus]) : "Unknown";
}

std::string GetDifficultyName(std::uint8_t Difficulty) {
    switch (static_cast<MatchDifficulty>(Difficulty)) {
    case MatchDifficulty::Easy:
        return "Easy";
    case MatchDifficulty::Hard:
        return "Hard";
    case MatchDifficulty::Chill:
        return "Chill";
    // Standard has no case of its own and shares this branch with every unrecognised byte.
    default:
        return "Standard";
    }
}

std::string DescribeDifficulty(std::uint8_t Difficulty) {
    switch (static_cast<MatchDifficulty>(Difficulty)) {
    case MatchDifficulty::Easy:
        return "No rival wars before turn 80; requires 2:1 strength over visible enemies and 40 turns after "
               "peace. Walls ×3/4, production ×2/3, 2-warband recruitment target.";
    case MatchDifficulty::Standard:
        return "Normal aggression; standard walls and production, 3-warband recruitment target. Every match "
               "starts at peace.";
    case MatchDifficulty::Hard:
        return "Rival walls ×5/4, production ×3/2, +1 starting garrison.";
    case MatchDifficulty::Chill:
        return "Rivals never start wars; they defend if attacked and accept peace. Walls ×1/2, production "
               "×1/2, 1-warband recruitment target. Conquest requires you to declare war.";
    }
    // Only a byte that matches no case gets here, so an unknown difficulty is named "Standard"
    // above but not described with Standard's rules.
    return "Current rules.";
}

} // namespace tavro::saga
