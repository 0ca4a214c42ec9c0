#pragma once

#include "TavroSaga/Realm/TavroAssaultForecastTexts.h"
#include "TavroSaga/Session/TavroAssaultPlan.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/CompoundWidget.h"
#include "Platform/UI/StackBox.h"
#include "Platform/UI/UiEvents.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavro::saga {

// One of the player's units as the planner weighs it.
struct FTavroAssaultCandidate {
    tavro::EntityId Unit = 0;
    std::uint8_t Kind = 0;
    tavro::HexCoord Hex;
};

// The campaign as the planner reads it while a plan is open: the holder's answers, asked afresh each time.
struct FTavroAssaultPlannerSource {
    std::function<bool()> IsCampaignRunning;
    std::function<std::uint8_t()> GameplayRevision;
    std::function<std::uint64_t()> Revision;
    // The player's units in snapshot order.
    std::function<std::vector<FTavroAssaultCandidate>()> PlayerUnits;
    std::function<std::string(tavro::EntityId)> UnitName;
    std::function<std::vector<tavro::EntityId>(tavro::HexCoord)> UnitsThatCanAttack;
    std::function<bool(const FTavroAssaultPlan&)> PreviewAssault;
    std::function<tavro::CoordinatedAssaultPreview()> AssaultPreview;
    std::function<std::string()> AssaultPreviewMessage;
    std::function<void()> ResetAssaultPreview;
    std::function<std::string()> StatusText;
};

// The coordinated assault planner: up to three frontline and two support formations against one hex, each
// strike's forecast and cost, and an order sent only when the player confirms a forecast that is current.
class STavroAssaultPlanner : public platform::CompoundWidget {
public:
    struct FArguments {
        FArguments& OnConfirm(std::function<bool(FTavroAssaultPlan)> Value) {
            OnConfirm_ = std::move(Value);
            return *this;
        }
        FArguments& OnClosed(std::function<void()> Value) {
            OnClosed_ = std::move(Value);
            return *this;
        }
        std::function<bool(FTavroAssaultPlan)> OnConfirm_;
        std::function<void()> OnClosed_;
    };
    using Arguments = FArguments;

    static constexpr std::uint8_t kFirstAssaultRevision = 13;
    static constexpr std::uint8_t kLastAssaultRevision = 22;

    explicit STavroAssaultPlanner(FArguments Arguments);

    bool Open(FTavroAssaultPlannerSource Source, tavro::HexCoord Target, tavro::EntityId InitiatingUnit);
    void Close();
    bool IsOpen() const { return bOpen; }
    bool IsPlanCurrent() const;
    bool IsFormationAssigned(tavro::EntityId Unit) const;
    bool ConfirmAssault();
    // Closes it and tells the closed notification; the cancel button's and the cancel key's step.
    void Cancel();
    void ToggleAssaultFormation(tavro::EntityId Unit, bool bChecked);

    void BuildAssaultFormationRows();
    void BuildAssaultStrikeList();
    std::string GetAssaultForecastHeadline() const;

    const FTavroAssaultPlan& GetPlan() const { return Plan; }
    const std::vector<FTavroAssaultFormationRow>& GetRows() const { return Rows; }
    const std::string& GetStatusText() const { return StatusText; }
    bool IsSituationChanged() const { return bSituationChanged; }
    float GetPlannerHeight() const;

    bool supportsKeyboardFocus() const override { return true; }
    void tick(const platform::WidgetGeometry& Geometry, float DeltaSeconds) override;

private:
    std::shared_ptr<platform::Widget> BuildLayout();
    void Rebuild();
    const FTavroAssaultFormationRow* FindRow(tavro::EntityId Unit) const;
    void AddIneligibleFormations(const std::vector<tavro::EntityId>& CanAttack);

    FArguments Delegates;
    std::optional<FTavroAssaultPlannerSource> Session;
    FTavroAssaultPlan Plan;
    std::vector<FTavroAssaultFormationRow> Rows;
    // Lines of the list that explain an empty planner; they take room like rows.
    std::size_t ExplainedLines = 0;
    std::shared_ptr<platform::VerticalBox> RowsBox;
    std::shared_ptr<platform::VerticalBox> StrikeBox;
    std::shared_ptr<platform::Widget> StrikeScroll;
    platform::ButtonStyle ButtonStyle;
    std::string StatusText;
    std::uint64_t PlanRevision = 0;
    bool bOpen = false;
    bool bForecastReady = false;
    bool bSituationChanged = false;
};

} // namespace tavro::saga
