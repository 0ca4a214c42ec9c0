/*
 * Builds the research screen and keeps its research view, selection path and wires in step. A new
 * snapshot or selection updates the view first, then the path, then the wires, each step reading
 * the one before. Cards and wires read the moving parts through bindings, so tick only advances
 * the phase. Player requests go out through the callbacks without changing the stored plan here.
 */
#include "TavroSaga/Research/TavroTechTreeScreen.h"

#include "TavroSaga/Interface/TavroUiStyle.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Research/TavroArtContent.h"
#include "TavroSaga/Research/TavroTechTreeBindings.h"
#include "TavroSaga/Research/TavroTechTreeEraBands.h"
#include "TavroSaga/Research/TavroTechTreeLayout.h"
#include "TavroSaga/Research/TavroTechTreeViewport.h"
#include "TavroSaga/Research/TavroTechTreeWires.h"

#include "Platform/UI/Overlay.h"

#include <cmath>

namespace tavro::saga {

STavroTechTreeScreen::STavroTechTreeScreen(FArguments Arguments)
    : AtlasLookup(std::move(Arguments.AtlasLookup_)), View(MakeResearchView()),
      ParchmentButtonStyle(MakeParchmentButtonStyle()), OnResearch(std::move(Arguments.OnResearch_)),
      OnRemove(std::move(Arguments.OnRemove_)), OnReorder(std::move(Arguments.OnReorder_)),
      KeyHints(std::move(Arguments.KeyHints_)) {
    // With no scroll brush available, both members keep their default.
    if (const platform::Brush* Scroll = GetParchmentScrollBrush()) {
        ViewportScrollBrush = *Scroll;
        DetailScrollBrush = *Scroll;
    }
    // The button draws nothing itself, so only the card's rings and fill show, while hover and
    // click still sound.
    NodeBrush = MakeRoundedBoxBrush(0, 7);
    NodeButtonStyle.normal = platform::Brush::none();
    NodeButtonStyle.hovered = platform::Brush::none();
    NodeButtonStyle.pressed = platform::Brush::none();
    NodeButtonStyle.disabled = platform::Brush::none();
    NodeButtonStyle.hoveredSound = "ui_hover";
    NodeButtonStyle.pressedSound = "ui_click";
    // Must come before the cards are built, since MakeArtNode chooses between picture and glyph
    // from Icons just once.
    LoadArtIcons(Icons);

    const platform::UiVec2 CanvasSize = GetTechTreeCanvasSize();
    std::shared_ptr<platform::Widget> NodeCanvas = BuildNodeCanvas();
    EraBands = platform::makeWidget<STavroTechTreeEraBands>(
        STavroTechTreeEraBands::FArguments().DesiredSize(CanvasSize));
    Wires = platform::makeWidget<STavroTechTreeWires>(
        STavroTechTreeWires::FArguments().Phase([this] { return PulsePhase; }));
    // Both calls need their order: the wires are built from the path, and RebuildWires does
    // nothing until Wires exists.
    RefreshSelectionPath();
    RebuildWires();
    // The slots run from back to front: bands, then wires, then cards.
    Viewport = platform::makeWidget<STavroTechTreeViewport>(
        STavroTechTreeViewport::FArguments()
            .Content(platform::makeWidget<platform::Overlay>(platform::Overlay::Arguments()
                                                                 .slot(platform::Overlay::Slot(EraBands))
                                                                 .slot(platform::Overlay::Slot(Wires))
                                                                 .slot(platform::Overlay::Slot(NodeCanvas))))
            .ContentSize(CanvasSize));
    setContent(BuildScreen(Viewport));
    if (TechTreeFitHeight() > 0) {
        // The viewport still has its default size here. The request stays pending, so a later Tick
        // with the real size fits the tree again.
        Viewport->PanZoom().SetFitRequest(TechTreeFitHeight(), kFitMargin);
    }
}

std::string STavroTechTreeScreen::GetContextText() const {
    return saga::GetContextText(View, AtlasLookup);
}

void STavroTechTreeScreen::SetResearchSnapshot(const std::vector<std::string>& Mastered,
                                               std::string_view CurrentArt, std::int32_t Progress,
                                               std::int32_t ResearchPerTurn, const tavro::MatchRules& Rules) {
    ApplyResearchSnapshot(View, Mastered, CurrentArt, Progress, ResearchPerTurn, Rules);
    RefreshSelectionPath();
    RebuildWires();
}

void STavroTechTreeScreen::SetResearchPlan(std::vector<std::string> Plan, std::string Status) {
    // The cards read View through their bindings, so storing the plan is enough for them.
    View.Plan = std::move(Plan);
    View.PlanStatus = std::move(Status);
}

std::int32_t STavroTechTreeScreen::GetPlanPosition(std::string_view ArtId) const {
    return saga::GetPlanPosition(View, ArtId);
}

ETavroArtNodeState STavroTechTreeScreen::GetArtState(std::string_view ArtId) const {
    return saga::GetArtState(View, ArtId);
}

void STavroTechTreeScreen::SelectArt(std::string_view ArtId) {
    SelectResearchArt(View, ArtId);
    // ArtNodePosition gives (0, 0) for an unknown id, and focusing on that would throw the view
    // into the corner.
    const bool bPlaced = FTavroArtKeyEqual()(ArtId, TheHearthArtId) || FindArtContent(ArtId) != nullptr;
    if (Viewport && bPlaced) {
        const platform::UiVec2 At = ArtNodePosition(ArtId);
        // A card at (544, 228) gives the rectangle from there to (768, 294), in canvas units,
        // which the pan code scales by the zoom.
        Viewport->PanZoom().SetFocusRectangle({At.x, At.y, At.x + kArtNodeWidth, At.y + kArtNodeHeight});
    }
    RefreshSelectionPath();
    RebuildWires();
}

void STavroTechTreeScreen::BrowseArts(ETavroArtBrowse Step) {
    SelectArt(BrowseArt(View.SelectedArt, Step));
}

void STavroTechTreeScreen::StepEra(std::int32_t Delta) {
    EraIndex = StepEraIndex(EraIndex, Delta);
    if (Viewport) {
        FTavroTechTreePanZoom& PanZoom = Viewport->PanZoom();
        // The pan is in zoomed units, so canvas x 584 at zoom 0.5 becomes a pan of 292, limited to
        // the content's edge.
        PanZoom.PanToX(PanZoom.Zoom() * EraStepCanvasX(EraIndex));
    }
}

void STavroTechTreeScreen::OnResearchClicked() {
    if (CanResearchSelected(View) && OnResearch) {
        OnResearch(View.SelectedArt);
    }
}

bool STavroTechTreeScreen::CanMoveSelectedInPlan(std::int32_t Delta) const {
    // The helper learns whether OnReorder is set and must refuse when it is not, because calling
    // an empty std::function throws.
    return saga::CanMoveSelectedInPlan(View, Delta, static_cast<bool>(OnReorder));
}

void STavroTechTreeScreen::OnMoveSelectedInPlan(std::int32_t Delta) {
    if (CanMoveSelectedInPlan(Delta)) {
        // Plan positions count from 1, while the callback takes indices from 0: position 3 moved
        // by -1 calls OnReorder(2, 1).
        const std::int32_t Index = GetPlanPosition(View.SelectedArt) - 1;
        OnReorder(Index, Index + Delta);
    }
}

void STavroTechTreeScreen::OnRemoveSelectedFromPlan() {
    const std::int32_t Position = GetPlanPosition(View.SelectedArt);
    // Position 0 means the art is not in the plan, and must not reach the callback as -1.
    if (Position > 0 && OnRemove) {
        OnRemove(Position - 1);
    }
}

void STavroTechTreeScreen::tick(const platform::WidgetGeometry&, float deltaSeconds) {
    const float Advanced = PulsePhase + kPulsePerSecond * deltaSeconds;
    // Dropping the whole part keeps the phase from 0 up to 1 even after a long frame: 0.9 plus 0.8
    // seconds at 0.25 is 1.1, which becomes 0.1. One cycle lasts four seconds.
    PulsePhase = Advanced - std::floor(Advanced);
}

void STavroTechTreeScreen::RefreshSelectionPath() {
    SelectionPathSet = BuildSelectionPathSet(View);
}

void STavroTechTreeScreen::RebuildWires() {
    if (Wires) {
        Wires->SetWires(BuildTechTreeWires(View, SelectionPathSet), GetTechTreeCanvasSize());
    }
}

} // namespace tavro::saga
