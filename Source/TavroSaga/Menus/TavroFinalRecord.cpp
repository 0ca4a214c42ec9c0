/*
 * Puts a finished match into words: a headline with the final score, then three numbered reasons.
 * FormatFinalRecord sorts the standings into winner and other, adds a line for the kind of victory
 * where there is one, and fills up with the comparisons from Compare. Both the totals and the
 * compared parts are scored under the gameplay revision stored in the match's rules, so they
 * follow the same scoring.
 */
#include "TavroSaga/Menus/TavroFinalRecord.h"

#include "TavroSaga/Session/TavroCampaignSession.h"
#include "TavroSaga/Text/FormattedLine.h"
#include "TavroSaga/Text/GoldFigures.h"
#include "TavroSaga/Text/TavroCivilizationNames.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace tavro::saga {
namespace {

// Weight is a gap in score points, not in people, gold or cities, so unlike things can be ranked
// together.
struct FComparison {
    std::uint64_t Weight = 0;
    std::string Line;
};

// The smaller is taken from the larger because unsigned subtraction would wrap: 3 and 5 give 2 in
// either order.
std::uint64_t Difference(std::uint64_t A, std::uint64_t B) {
    return A > B ? A - B : B - A;
}

std::string_view VictoryName(std::uint8_t Condition) {
    switch (static_cast<tavro::VictoryCondition>(Condition)) {
    case tavro::VictoryCondition::Conquest:
        return "Conquest";
    case tavro::VictoryCondition::Score:
        return "Score";
    case tavro::VictoryCondition::Mastery:
        return "Mastery";
    case tavro::VictoryCondition::Wealth:
        return "Wealth";
    }
    // Reached when the stored byte matches none of the four conditions.
    return "Campaign";
}

std::vector<FComparison> Compare(const tavro::FinalStanding& Winner, const tavro::FinalStanding& Other,
                                 tavro::GameplayRevision Revision) {
    const tavro::ScoreComponents W = Winner.scoreComponents(Revision);
    const tavro::ScoreComponents O = Other.scoreComponents(Revision);
    std::vector<FComparison> Lines{
        {Difference(W.population, O.population),
         FormatLine("People sustained: %llu vs %llu — %llu vs %llu score.",
                    {Winner.population, Other.population, W.population, O.population})},
        {Difference(W.arts, O.arts),
         FormatLine("Arts mastered: %u vs %u — %llu vs %llu score from knowledge.",
                    {Winner.arts, Other.arts, W.arts, O.arts})},
        {Difference(W.treasury, O.treasury),
         FormatLine("Gold retained: %s vs %s — %llu vs %llu score from savings.",
                    {FormatGold(Winner.treasury), FormatGold(Other.treasury), W.treasury, O.treasury})},
        {Difference(W.towns, O.towns),
         FormatLine("Cities held: %u vs %u — %llu vs %llu score from city control.",
                    {Winner.towns, Other.towns, W.towns, O.towns})},
    };
    // The largest gap comes first, and the stable sort keeps equal gaps in the order listed above.
    // Gaps of 10, 30, 30 and 5 give arts, gold, people, cities.
    std::stable_sort(Lines.begin(), Lines.end(),
                     [](const FComparison& A, const FComparison& B) { return A.Weight > B.Weight; });
    return Lines;
}

} // namespace

std::string FormatFinalRecord(const tavro::MatchSummary& Summary, const FTavroCivilizationIdentity& Player,
                              const FTavroCivilizationIdentity& Rival) {
    // The order of the standings does not matter. If either side is not found, because the list is
    // empty or lacks the winner, the text says the record is unavailable.
    const tavro::FinalStanding* Winner = nullptr;
    const tavro::FinalStanding* Other = nullptr;
    for (const tavro::FinalStanding& Standing : Summary.finalStandings) {
        (Standing.polity == Summary.winner ? Winner : Other) = &Standing;
    }
    if (Winner == nullptr || Other == nullptr) {
        return "The final record is unavailable.";
    }
    const tavro::GameplayRevision Revision = Summary.rules.gameplayRevision;
    // A winner that is not the player is taken to be the rival, without comparing the rival's
    // polity.
    const std::uint8_t WinnerKind =
        Summary.winner == Player.Polity ? Player.Civilization : Rival.Civilization;
    const std::uint64_t WinnerScore = Winner->score(Revision);
    const std::uint64_t OtherScore = Other->score(Revision);
    std::string Record =
        FormatLine("%s won by %s on turn %llu.\nFinal score: %llu to %llu.\n\n",
                   {CivilizationDisplayName(WinnerKind), VictoryName(Summary.winningCondition),
                    Summary.endedTurn, WinnerScore, OtherScore});

    std::vector<std::string> Lines;
    // This line goes in first so that it always makes the cut to three, leaving room for two
    // comparisons.
    switch (static_cast<tavro::VictoryCondition>(Summary.winningCondition)) {
    case tavro::VictoryCondition::Mastery:
        Lines.push_back(FormatLine("Era %u completed: %u/12 arts vs %u/12.",
                                   {std::uint32_t{Summary.rules.finalEra}, Winner->eraArts, Other->eraArts}));
        break;
    case tavro::VictoryCondition::Wealth:
        Lines.push_back(FormatLine("A lasting reserve: %s gold, held above 500 for %u consecutive turns.",
                                   {FormatGold(Winner->treasury), std::uint32_t{Winner->wealthTurns}}));
        break;
    case tavro::VictoryCondition::Conquest:
        Lines.push_back(FormatLine("The last rival city fell: %u cities remain under the winner's control.",
                                   {Winner->towns}));
        break;
    case tavro::VictoryCondition::Score:
        // A score victory gets a line of its own only on a tie; otherwise the comparisons explain
        // it and three of them are shown.
        if (WinnerScore == OtherScore) {
            Lines.push_back("Equal score: the lower starting seat wins, as agreed at setup.");
        }
        break;
    }
    for (FComparison& Comparison : Compare(*Winner, *Other, Revision)) {
        Lines.push_back(std::move(Comparison.Line));
    }
    // Compare gives four lines, so there are four or five here and index 2 exists. With fewer than
    // three comparisons this loop could run past the end.
    for (std::int32_t Number = 1; Number <= 3; ++Number) {
        Record += FormatLine("%d. %s\n", {Number, Lines[static_cast<std::size_t>(Number - 1)]});
    }
    return Record;
}

std::string FinalRecordText(const FTavroCampaignSession* Holder) {
    if (Holder == nullptr) {
        return {};
    }
    return FormatFinalRecord(Holder->GetMatchSummary(), Holder->GetPlayerCivilization(),
                             Holder->GetRivalCivilization());
}

} // namespace tavro::saga
