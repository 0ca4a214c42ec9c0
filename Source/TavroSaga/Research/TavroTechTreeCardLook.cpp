/*
 * Chooses the colours, texts and icon of one tech tree card from the view and the card's art id.
 * Border, fill, text and picture follow GetArtState, while the glow follows the selection, the
 * current art and the selection's path, so the two can vary independently. Nothing is cached, so a
 * changed view shows on the next call. Ids that name no catalog row get the root's texts and icon.
 */
#include "TavroSaga/Research/TavroTechTreeCardLook.h"

#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Research/TavroArtContent.h"
#include "TavroSaga/Research/TavroResearchRules.h"
#include "TavroSaga/Research/TavroTechTreeBindings.h"
#include "TavroSaga/Text/FormattedLine.h"

#include <cmath>
#include <numbers>

namespace tavro::saga {
namespace {

using platform::UiColour;

constexpr UiColour kPulseCyan{0.4072f, 0.8550f, 0.9131f, 1};
constexpr UiColour kAvailableRing{0.0273f, 0.1022f, 0.3916f, 1};
constexpr UiColour kMasteredFill{0.0070f, 0.0252f, 0.1170f, 1};
constexpr UiColour kMasteredText{0.8469f, 0.8796f, 0.9734f, 1};
// Used for ids without a row, which have no category to take an icon from.
constexpr std::uint8_t kRootIconKind = 18;

UiColour WithAlpha(UiColour Colour, float Alpha) {
    Colour.a = Alpha;
    return Colour;
}

bool Same(std::string_view A, std::string_view B) {
    // An empty id matches nothing, so a view with no current art lights no card through it.
    return !A.empty() && FTavroArtKeyEqual()(A, B);
}

} // namespace

UiColour GetNodeGlowColor(const FTavroResearchView& View, const FTavroArtIdSet& SelectionPathSet,
                          float PulsePhase, std::string_view ArtId) {
    // Tested before the path set, which holds the selected art as well and would otherwise give it
    // the steady bronze.
    if (Same(View.SelectedArt, ArtId) || Same(View.CurrentArt, ArtId)) {
        // The alpha runs from 0.6 at phase 0 to 1.0 at phase 0.5 and back to 0.6 at phase 1, so a
        // phase that wraps from 1 to 0 shows no jump.
        return WithAlpha(kPulseCyan, 0.8f - 0.2f * std::cos(2 * std::numbers::pi_v<float> * PulsePhase));
    }
    if (SelectionPathSet.contains(ArtId)) {
        return WithAlpha(TavroUiTheme::Bronze, 0.9f);
    }
    return UiColour::transparent();
}

UiColour GetNodeBorderColor(const FTavroResearchView& View, std::string_view ArtId) {
    switch (GetArtState(View, ArtId)) {
    case ETavroArtNodeState::Mastered:
        return TavroUiTheme::Bronze;
    case ETavroArtNodeState::Available:
        return kAvailableRing;
    // Covers Locked, as the default does in the fill and text colours below.
    default:
        return TavroUiTheme::Umber;
    }
}

UiColour GetNodeInnerBorderColor(const FTavroResearchView& View, std::string_view ArtId) {
    // Only a mastered card has two distinct borders; on the others the inner one repeats the
    // outer.
    return GetArtState(View, ArtId) == ETavroArtNodeState::Mastered ? TavroUiTheme::InkMuted
                                                                    : GetNodeBorderColor(View, ArtId);
}

UiColour GetNodeFillColor(const FTavroResearchView& View, std::string_view ArtId) {
    switch (GetArtState(View, ArtId)) {
    case ETavroArtNodeState::Mastered:
        return kMasteredFill;
    case ETavroArtNodeState::Available:
        return TavroUiTheme::Background;
    default:
        return TavroUiTheme::Panel;
    }
}

UiColour GetNodeTextColor(const FTavroResearchView& View, std::string_view ArtId) {
    switch (GetArtState(View, ArtId)) {
    case ETavroArtNodeState::Mastered:
        return kMasteredText;
    case ETavroArtNodeState::Available:
        return TavroUiTheme::Ink;
    default:
        return TavroUiTheme::InkMuted;
    }
}

std::string GetNodeSubtitleText(const FTavroResearchView& View, std::string_view ArtId) {
    const FTavroArtContent* Row = FindArtContent(ArtId);
    if (Row == nullptr) {
        return "free root";
    }
    const std::int32_t Cost = ArtDisplayCost(*Row, View.MatchRules);
    // The place is 1-based, so the second planned art ends in "queued 2" and 0 leaves that part
    // out.
    if (const std::int32_t Position = GetPlanPosition(View, ArtId); Position > 0) {
        return FormatLine("%s · %d · queued %d", {ArtCategoryName(Row->Category), Cost, Position});
    }
    return FormatLine("%s · %d", {ArtCategoryName(Row->Category), Cost});
}

std::string_view GetNodeTitleText(std::string_view ArtId) {
    const FTavroArtContent* Row = FindArtContent(ArtId);
    return Row != nullptr ? Row->DisplayName : TheHearthDisplayName;
}

bool ShowsNodeIconImage(const FTavroArtIconBrushes& Icons, std::string_view ArtId) {
    // Both are needed because GetNodeIconBrush changes from the dark map to the light one when the
    // art is mastered; with only one, the picture would be absent in one of the states.
    return Icons.Light.contains(ArtId) && Icons.Dark.contains(ArtId);
}

const platform::Brush& GetNodeIconBrush(const FTavroResearchView& View, const FTavroArtIconBrushes& Icons,
                                        std::string_view ArtId) {
    // Static because the function returns a reference, which would dangle if it named a local
    // brush.
    static const platform::Brush NoBrush = platform::Brush::none();
    const auto& Map = GetArtState(View, ArtId) == ETavroArtNodeState::Mastered ? Icons.Light : Icons.Dark;
    const auto Found = Map.find(ArtId);
    // A found brush is a reference into Icons, so it must not be used after that map entry is
    // gone.
    return Found != Map.end() ? Found->second : NoBrush;
}

std::uint8_t GetNodeIconKind(std::string_view ArtId) {
    const FTavroArtContent* Row = FindArtContent(ArtId);
    // Needs no view, since the category glyph is the same in every research state.
    return Row != nullptr ? static_cast<std::uint8_t>(ArtCategoryIcon(Row->Category)) : kRootIconKind;
}

} // namespace tavro::saga
