#pragma once

#include "TavroSaga/Realm/TavroCityLedgerTexts.h"
#include "TavroSaga/Realm/TavroProductionQueuePanel.h"

#include "Foundation/EntityId.h"
#include "Session/SettlementQueryRecords.h"

#include "Platform/UI/CompoundWidget.h"
#include "Platform/World/InputBindings.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace tavro::platform {
class ScrollBox;
}

namespace tavro::saga {

// The city the decisions screen shows, as the holder sees it now. The record points into the holder's
// snapshot and is read at once.
struct FTavroInspectedCity {
    // 0 while no city is inspected.
    tavro::EntityId Id = 0;
    bool bCampaignRunning = false;
    std::string Name = "City";
    // The snapshot's record of the city, whoever owns it; null when it is out of view.
    const FTavroCityEntry* Seen = nullptr;
};

// The city's reminders: whether the player may quiet them here, and whether they are quiet.
struct FTavroCityPrompts {
    bool bOffered = false;
    bool bQuiet = false;
};

// The city decisions screen: the inspected city's priorities on the left, its summary, its production queue
// and the production choices on the right, and the ways back, over the dimmed map. It reads the city
// through its getters and sends the player's choices through its delegates; it also answers the
// priority digits and the project letters.
class STavroCityDecisionsScreen : public platform::CompoundWidget {
public:
    struct FArguments {
        FArguments& City(std::function<FTavroInspectedCity()> Value) {
            City_ = std::move(Value);
            return *this;
        }
        // The city's option for a priority (1 to 5); null where it has none.
        FArguments& Priority(std::function<const tavro::FocusOption*(std::uint8_t)> Value) {
            Priority_ = std::move(Value);
            return *this;
        }
        // Whether the campaign offers a project.
        FArguments& Offered(std::function<bool(std::uint8_t)> Value) {
            Offered_ = std::move(Value);
            return *this;
        }
        // The forecast of setting a project.
        FArguments& ProjectPreview(std::function<std::string(std::uint8_t)> Value) {
            ProjectPreview_ = std::move(Value);
            return *this;
        }
        FArguments& Prompts(std::function<FTavroCityPrompts()> Value) {
            Prompts_ = std::move(Value);
            return *this;
        }
        // The queue panel's getter and delegates.
        FArguments& Queue(STavroProductionQueuePanel::FArguments Value) {
            Queue_ = std::move(Value);
            return *this;
        }
        FArguments& OnSetFocus(std::function<void(std::uint8_t)> Value) {
            OnSetFocus_ = std::move(Value);
            return *this;
        }
        FArguments& OnQueueProject(std::function<void(std::uint8_t)> Value) {
            OnQueueProject_ = std::move(Value);
            return *this;
        }
        FArguments& OnTogglePrompts(std::function<void()> Value) {
            OnTogglePrompts_ = std::move(Value);
            return *this;
        }
        // RETURN TO MAP.
        FArguments& OnReturn(std::function<void()> Value) {
            OnReturn_ = std::move(Value);
            return *this;
        }
        std::function<FTavroInspectedCity()> City_;
        std::function<const tavro::FocusOption*(std::uint8_t)> Priority_;
        std::function<bool(std::uint8_t)> Offered_;
        std::function<std::string(std::uint8_t)> ProjectPreview_;
        std::function<FTavroCityPrompts()> Prompts_;
        STavroProductionQueuePanel::FArguments Queue_;
        std::function<void(std::uint8_t)> OnSetFocus_;
        std::function<void(std::uint8_t)> OnQueueProject_;
        std::function<void()> OnTogglePrompts_;
        std::function<void()> OnReturn_;
    };
    using Arguments = FArguments;

    static constexpr float kWidth = 1040;
    static constexpr float kHeight = 660;
    static constexpr std::string_view kNoCitySummary = "No settlement is selected.";
    static constexpr std::string_view kCityOutOfView = "The settlement is out of view.";
    static constexpr std::string_view kNoPriority = "No city priority selected.";
    static constexpr std::string_view kNoFoodLedger = "Food ledger unavailable.";

    explicit STavroCityDecisionsScreen(FArguments Arguments);

    // Keys 1 to 5 choose a priority the city offers, and each project's letter queues it while the
    // campaign offers it; other keys are left to the shell.
    bool HandleKey(const platform::KeyInput& Key);

    // The first priority button, which takes the keyboard when the screen opens.
    const std::shared_ptr<platform::Widget>& GetFocusWidget() const { return FocusWidget; }
    const std::shared_ptr<platform::ScrollBox>& GetChoicesScrollBox() const { return ChoicesScrollBox; }

    bool takesPointer() const override { return false; }

private:
    std::shared_ptr<platform::Widget> BuildLayout();
    std::shared_ptr<platform::Widget> BuildPriorityButton(std::size_t Row);
    std::shared_ptr<platform::Widget> BuildProductionChoice(std::size_t Row);
    FTavroInspectedCity ReadCity() const;
    const tavro::FocusOption* ReadPriority(std::uint8_t Focus) const;
    bool IsOffered(std::uint8_t Project) const;
    FTavroCityPrompts ReadPrompts() const;
    std::string TitleText() const;
    std::string PriorityStatusText() const;
    std::string FoodText() const;
    std::string FoodToolTip() const;
    std::string SummaryText() const;
    void SetFocus(std::uint8_t Focus) const;
    void QueueProject(std::uint8_t Project) const;

    FArguments Getters;
    std::shared_ptr<platform::Widget> FocusWidget;
    std::shared_ptr<platform::ScrollBox> ChoicesScrollBox;
};

} // namespace tavro::saga
