#pragma once

#include "TavroSaga/Research/TavroArtHistoricalContext.h"
#include "TavroSaga/Research/TavroArtIcons.h"
#include "TavroSaga/Research/TavroArtIds.h"
#include "TavroSaga/Research/TavroResearchView.h"
#include "TavroSaga/Research/TavroTechTreeBindings.h"

#include "Platform/UI/Brush.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CompoundWidget.h"
#include "Platform/UI/FontSetting.h"
#include "Platform/UI/UiEvents.h"

#include "Rules/MatchRules.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tavro::saga {

class STavroTechTreeEraBands;
class STavroTechTreeViewport;
class STavroTechTreeWires;

// The research screen: the whole tree of arts in era bands on a canvas the player pans and zooms, a detail
// panel for the selected art with the research button and the plan controls, and a legend. It shows what
// the shell hands it and the static catalog; what the player asks leaves through the three delegates, and
// the shell's refresh after each change is the only way its copy of the research state changes.
class STavroTechTreeScreen : public platform::CompoundWidget {
public:
    struct FArguments {
        // Looks up Atlas records for the CONTEXT section; an empty function is no index.
        FArguments& AtlasLookup(FTavroResearchAtlasLookup Value) {
            AtlasLookup_ = std::move(Value);
            return *this;
        }
        // Plans research toward the art (its id); answers whether the plan changed.
        FArguments& OnResearch(std::function<bool(const std::string&)> Value) {
            OnResearch_ = std::move(Value);
            return *this;
        }
        // Removes the plan entry at a 0-based position.
        FArguments& OnRemove(std::function<bool(std::int32_t)> Value) {
            OnRemove_ = std::move(Value);
            return *this;
        }
        // Moves the plan entry from one 0-based position to another.
        FArguments& OnReorder(std::function<bool(std::int32_t, std::int32_t)> Value) {
            OnReorder_ = std::move(Value);
            return *this;
        }
        FArguments& KeyHints(FTavroTechTreeKeyHints Value) {
            KeyHints_ = std::move(Value);
            return *this;
        }
        FTavroResearchAtlasLookup AtlasLookup_;
        FTavroTechTreeKeyHints KeyHints_;
        std::function<bool(const std::string&)> OnResearch_;
        std::function<bool(std::int32_t)> OnRemove_;
        std::function<bool(std::int32_t, std::int32_t)> OnReorder_;
    };
    using Arguments = FArguments;

    static constexpr float kPulsePerSecond = 0.25f;
    static constexpr float kDetailWidth = 340;
    static constexpr float kFitMargin = 20;

    explicit STavroTechTreeScreen(FArguments Arguments);

    // The campaign's research: mastered ids, the art under research (empty for none), its progress, the
    // research per turn and the rules. The shell calls SetResearchPlan right after.
    void SetResearchSnapshot(const std::vector<std::string>& Mastered, std::string_view CurrentArt,
                             std::int32_t Progress, std::int32_t ResearchPerTurn,
                             const tavro::MatchRules& Rules);
    void SetResearchPlan(std::vector<std::string> Plan, std::string Status);
    // Makes the art the selection and brings its card into view (not for ids naming no art).
    void SelectArt(std::string_view ArtId);
    void StepEra(std::int32_t Delta);
    // Moves the selection through the catalog and brings its card into view.
    void BrowseArts(ETavroArtBrowse Step);

    std::int32_t GetPlanPosition(std::string_view ArtId) const;
    ETavroArtNodeState GetArtState(std::string_view ArtId) const;
    const FTavroResearchView& GetView() const { return View; }
    // The detail panel's CONTEXT section for the selection, read through the screen's Atlas lookup.
    std::string GetContextText() const;
    const FTavroArtIdSet& GetSelectionPathSet() const { return SelectionPathSet; }
    float GetPulsePhase() const { return PulsePhase; }
    std::int32_t GetEraIndex() const { return EraIndex; }
    const STavroTechTreeViewport& GetViewport() const { return *Viewport; }
    const STavroTechTreeWires& GetWires() const { return *Wires; }

    // The detail panel's buttons; each click is handled whether or not it did anything.
    void OnResearchClicked();
    void OnMoveSelectedInPlan(std::int32_t Delta);
    void OnRemoveSelectedFromPlan();
    bool CanMoveSelectedInPlan(std::int32_t Delta) const;

    void tick(const platform::WidgetGeometry& geometry, float deltaSeconds) override;

private:
    void RefreshSelectionPath();
    void RebuildWires();
    std::shared_ptr<platform::Widget> BuildNodeCanvas();
    std::shared_ptr<platform::Widget> BuildDetailPanel();
    std::shared_ptr<platform::Widget> BuildScreen(std::shared_ptr<platform::Widget> ViewportWidget);
    std::shared_ptr<platform::Widget> MakeArtNode(const std::string& ArtId);
    std::shared_ptr<platform::Widget> MakeParchmentButton(std::string Caption, platform::FontSetting Font,
                                                          platform::UiMargin Padding,
                                                          std::function<void()> OnClick);

    FTavroResearchAtlasLookup AtlasLookup;
    FTavroResearchView View;
    FTavroArtIdSet SelectionPathSet;
    float PulsePhase = 0;
    std::int32_t EraIndex = 1;
    std::shared_ptr<STavroTechTreeWires> Wires;
    std::shared_ptr<STavroTechTreeEraBands> EraBands;
    std::shared_ptr<STavroTechTreeViewport> Viewport;
    platform::Brush ViewportScrollBrush;
    platform::Brush DetailScrollBrush;
    platform::ButtonStyle ParchmentButtonStyle;
    platform::Brush NodeBrush;
    platform::ButtonStyle NodeButtonStyle;
    FTavroArtIconBrushes Icons;
    std::function<bool(const std::string&)> OnResearch;
    std::function<bool(std::int32_t)> OnRemove;
    std::function<bool(std::int32_t, std::int32_t)> OnReorder;
    FTavroTechTreeKeyHints KeyHints;
};

} // namespace tavro::saga
