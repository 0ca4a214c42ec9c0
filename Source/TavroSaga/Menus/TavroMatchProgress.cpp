/*
 * Words how the player stands against one rival as a single line. Each victory condition in force
 * adds a part to a list, and the parts are joined at the end, so a condition that is off leaves no
 * stray separator. The formatting needs only a summary and the player's polity; the session is
 * read in a thin wrapper.
 */
#include "TavroSaga/Menus/TavroMatchProgress.h"

#include "TavroSaga/Session/TavroCampaignSession.h"
#include "TavroSaga/Text/FormattedLine.h"

#include <vector>

namespace tavro::saga {

std::string FormatMatchProgress(const tavro::MatchSummary& Summary, tavro::EntityId PlayerPolity) {
    const tavro::FinalStanding* Player = nullptr;
    const tavro::FinalStanding* Rival = nullptr;
    // The pointers refer into the summary's own list, so nothing is copied.
    for (const tavro::FinalStanding& Standing : Summary.currentStandings) {
        (Standing.polity == PlayerPolity ? Player : Rival) = &Standing;
    }
    if (Player == nullptr || Rival == nullptr) {
        return {};
    }
    const tavro::MatchRules& Rules = Summary.rules;
    std::vector<std::string> Parts;
    if (Rules.allows(tavro::VictoryCondition::Score)) {
        Parts.push_back(FormatLine("SCORE %llu vs %llu", {Player->score(Rules.gameplayRevision),
                                                          Rival->score(Rules.gameplayRevision)}));
    }
    if (Rules.allows(tavro::VictoryCondition::Mastery)) {
        Parts.push_back(FormatLine("MASTERY %u/12 vs %u/12", {Player->eraArts, Rival->eraArts}));
    }
    // Only the player's side is shown. A treasury of 320 held for 3 turns reads "WEALTH 320/500 ·
    // HOLD 3/10"; both targets are fixed text and do not follow Rules.
    if (Rules.allows(tavro::VictoryCondition::Wealth)) {
        Parts.push_back(FormatLine("WEALTH %llu/500 · HOLD %u/10",
                                   {Player->treasury, std::uint32_t{Player->wealthTurns}}));
    }
    if (Rules.allows(tavro::VictoryCondition::Conquest)) {
        // One town reads "1 rival city"; none reads "0 rival cities".
        Parts.push_back(
            FormatLine("CONQUEST · %u rival %s", {Rival->towns, Rival->towns == 1 ? "city" : "cities"}));
    }
    std::string Line;
    for (const std::string& Part : Parts) {
        // The first part goes in bare, and later ones bring their separator.
        Line += Line.empty() ? Part : "   ·   " + Part;
    }
    return Line;
}

std::string MatchProgressLine(const FTavroCampaignSession* Holder) {
    if (Holder == nullptr || !Holder->IsCampaignRunning()) {
        return {};
    }
    return FormatMatchProgress(Holder->GetMatchSummary(), Holder->GetPlayerCivilization().Polity);
}

} // namespace tavro::saga
