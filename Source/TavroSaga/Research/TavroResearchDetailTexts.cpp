/*
 * Turns a research view into the detail panel's title and header and the line for the art under
 * research, reading the view without changing it. Title and header answer for the root before the
 * catalog lookup, because the root has no row there. The header's ending is chosen by a chain of
 * checks in which the first match decides: playable set, node state, era gate, then plan. The
 * progress line follows CurrentArt and not the selection.
 */
#include "TavroSaga/Research/TavroResearchDetailTexts.h"

#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Research/TavroArtContent.h"
#include "TavroSaga/Research/TavroResearchPlan.h"
#include "TavroSaga/Research/TavroResearchRules.h"
#include "TavroSaga/Text/FormattedLine.h"

#include "Platform/Base/Utf8Text.h"

#include <algorithm>

namespace tavro::saga {
namespace {

constexpr std::string_view kRootHeader = "Free root · every civilization begins here · COMPLETE";

bool IsRoot(std::string_view ArtId) {
    return platform::equalsIgnoringAsciiCase(ArtId, TheHearthArtId);
}

// Row has to be the selected art's row: the gate below is resolved for View.SelectedArt, so
// another row would be given the selection's gate.
std::string_view StateSuffix(const FTavroResearchView& View, const FTavroArtContent& Row) {
    if (!View.PlayableSet.contains(Row.Id)) {
        // The campaign is named as the reason only when the era is live and the rules set a final
        // era; otherwise the art reads as planned content.
        return Row.Era <= kLastLiveArtEra && HasFinalEraLimit(View.MatchRules)
                   ? " · OUTSIDE THIS CAMPAIGN · preview only"
                   : " · PLANNED — not yet playable";
    }
    switch (GetArtState(View, Row.Id)) {
    case ETavroArtNodeState::Mastered:
        return " · COMPLETE";
    case ETavroArtNodeState::Available:
        return " · AVAILABLE";
    default:
        break;
    }
    // The gate outranks the plan, so even a planned art reads LOCKED when a prerequisite missing
    // from the plan lies in a closed era.
    if (ResolveResearchGate(View.SelectedArt, View.MasteredSet, View.CurrentArt, View.Plan).GateEra > 0) {
        return " · LOCKED";
    }
    const bool bPlanned = std::any_of(View.Plan.begin(), View.Plan.end(), [&](const std::string& Planned) {
        return platform::equalsIgnoringAsciiCase(Planned, Row.Id);
    });
    return bPlanned ? " · PLANNED" : " · PREREQUISITES · CAN PLAN";
}

} // namespace

std::string GetDetailTitleText(const FTavroResearchView& View) {
    if (IsRoot(View.SelectedArt)) {
        return std::string(TheHearthDisplayName);
    }
    const FTavroArtContent* Row = FindArtContent(View.SelectedArt);
    return Row != nullptr ? std::string(Row->DisplayName) : std::string();
}

platform::UiColour GetDetailTitleColor() {
    return TavroUiTheme::Ink;
}

std::string GetDetailHeaderText(const FTavroResearchView& View) {
    if (IsRoot(View.SelectedArt)) {
        return std::string(kRootHeader);
    }
    const FTavroArtContent* Row = FindArtContent(View.SelectedArt);
    if (Row == nullptr) {
        return {};
    }
    std::string Header = FormatLine("Era %d · %s · %s · %d science",
                                    {Row->Era, ArtEraName(Row->Era), ArtCategoryName(Row->Category),
                                     ArtDisplayCost(*Row, View.MatchRules)});
    if (!Row->Prerequisite.empty()) {
        Header += FormatLine(" · requires %s", {Row->Prerequisite});
    }
    Header += StateSuffix(View, *Row);
    return Header;
}

std::string GetResearchProgressText(const FTavroResearchView& View) {
    const FTavroArtContent* Row = View.CurrentArt.empty() ? nullptr : FindArtContent(View.CurrentArt);
    if (Row == nullptr) {
        return {};
    }
    const std::int32_t Cost = ArtDisplayCost(*Row, View.MatchRules);
    // The turns are worked out from what is still missing: cost 40 with progress 15 asks for the
    // turns of 25 science, while the line shows 15/40.
    const std::int32_t Turns = ResearchTurnsLeft(Cost - View.Progress, View.ResearchPerTurn);
    return FormatLine("%s · %d/%d science · %d %s left",
                      {Row->DisplayName, View.Progress, Cost, Turns, Turns == 1 ? "turn" : "turns"});
}

} // namespace tavro::saga
