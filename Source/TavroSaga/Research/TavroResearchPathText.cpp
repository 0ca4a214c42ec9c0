/*
 * Builds the text about the selection's path. The root, a mastered art, an id without a row and an
 * era past the campaign's last are answered first; any other art gets its effort followed by its
 * standing. The effort is summed over View.SelectionPath, which the view must already hold, while
 * the standing resolves the gate afresh from the selection, mastered set, current art and plan.
 * Each standing text starts with its own line break, so it can be appended directly or be empty.
 */
#include "TavroSaga/Research/TavroResearchDetailTexts.h"

#include "TavroSaga/Research/TavroArtContent.h"
#include "TavroSaga/Research/TavroResearchPlan.h"
#include "TavroSaga/Research/TavroResearchRules.h"
#include "TavroSaga/Text/FormattedLine.h"

#include "Platform/Base/Utf8Text.h"

#include <algorithm>

namespace tavro::saga {
namespace {

constexpr std::string_view kAlreadyMastered = "Already mastered.";
constexpr std::string_view kNameSeparator = " · ";

// The science and turns still to put into the selection's path, and the names along it.
std::string DescribeEffort(const FTavroResearchView& View) {
    std::int32_t Total = 0;
    std::int32_t Turns = 0;
    std::string Names;
    // Null with nothing under research; rows are tested for null before the comparison below, so
    // no art then has progress taken off.
    const FTavroArtContent* Current = FindArtContent(View.CurrentArt);
    for (const std::string& Id : View.SelectionPath) {
        const FTavroArtContent* Row = FindArtContent(Id);
        if (Row == nullptr) {
            continue;
        }
        // Progress belongs to the current art alone, and the floor keeps an overshoot from
        // lowering the total: cost 30 with progress 35 leaves 0, not -5.
        const std::int32_t Remaining =
            std::max(ArtDisplayCost(*Row, View.MatchRules) - (Row == Current ? View.Progress : 0), 0);
        Total += Remaining;
        // Turns are worked out art by art and then added, not derived from the total, so any
        // rounding applies to each art.
        Turns += ResearchTurnsLeft(Remaining, View.ResearchPerTurn);
        if (!Names.empty()) {
            Names += kNameSeparator;
        }
        Names += Row->DisplayName;
    }
    if (View.SelectionPath.size() == 1) {
        return FormatLine("Research effort · %d science · about %d %s of research.",
                          {Total, Turns, Turns == 1 ? "turn" : "turns"});
    }
    return FormatLine("%d arts · %d science · about %d turns\nStill to master: %s",
                      {static_cast<std::int32_t>(View.SelectionPath.size()), Total, Turns, Names});
}

std::string DescribeStanding(const FTavroResearchView& View, const FTavroArtContent& Row) {
    const FTavroResearchPath Resolved =
        ResolveResearchGate(View.SelectedArt, View.MasteredSet, View.CurrentArt, View.Plan);
    // Asked before the plan, so a queued art whose way is blocked names the gate instead of its
    // position.
    if (Resolved.GateEra > 0) {
        return "\n" + FormatEraGateMessage(Resolved);
    }
    const auto Planned = std::find_if(View.Plan.begin(), View.Plan.end(), [&](const std::string& Id) {
        return platform::equalsIgnoringAsciiCase(Id, Row.Id);
    });
    if (Planned != View.Plan.end()) {
        // The offset is zero-based and the text counts from one: offset 2 in a plan of five reads
        // "position 3 of 5".
        return FormatLine("\nQueued · position %d of %d.",
                          {static_cast<std::int32_t>(Planned - View.Plan.begin()) + 1,
                           static_cast<std::int32_t>(View.Plan.size())});
    }
    if (!IsEraOpen(View, Row.Era)) {
        return FormatLine("\nEra %d opens along this path once six arts of Era %d are mastered.",
                          {Row.Era, Row.Era - 1});
    }
    return {};
}

} // namespace

std::string GetResearchPathText(const FTavroResearchView& View) {
    if (platform::equalsIgnoringAsciiCase(View.SelectedArt, TheHearthArtId) ||
        View.MasteredSet.contains(View.SelectedArt)) {
        return std::string(kAlreadyMastered);
    }
    const FTavroArtContent* Row = FindArtContent(View.SelectedArt);
    if (Row == nullptr) {
        return {};
    }
    // Stops before the effort, so an art that cannot be reached shows no science or turns. The
    // final era itself passes: with finalEra 4, an Era 4 art goes on and an Era 5 art ends here.
    if (HasFinalEraLimit(View.MatchRules) && Row->Era > View.MatchRules.finalEra) {
        return FormatLine(
            "This campaign ends in Era %d. Later-era arts are preview only; no amount of research "
            "unlocks them in this campaign.",
            {static_cast<std::int32_t>(View.MatchRules.finalEra)});
    }
    return DescribeEffort(View) + DescribeStanding(View, *Row);
}

} // namespace tavro::saga
