#pragma once

#include "TavroSaga/Realm/TavroCityLedgerTexts.h"
#include "TavroSaga/Realm/TavroProductionQueuePanel.h"
#include "TavroSaga/Session/TavroFoundRecord.h"

#include "Session/SettlementQueryRecords.h"

#include "Platform/UI/CompoundWidget.h"
#include "Platform/World/InputBindings.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tavro::saga {

// The holder's quote for procuring a city's project, and the treasury it would come from.
struct FTavroProcurementAnswer {
    std::uint64_t Price = 0;
    std::uint64_t Treasury = 0;
};

// The city dashboard: one of the player's own cities in full, with its production ledger, the procure
// button and the production queue, its population, its happiness and its history, over the dimmed map.
// It reads its city through the getters it is given; what the player asks leaves through its delegates.
class STavroCityDashboardScreen : public platform::CompoundWidget {
public:
    struct FArguments {
        // The selected own city's record; null without one.
        FArguments& City(std::function<const FTavroCityEntry*()> Value) {
            City_ = std::move(Value);
            return *this;
        }
        FArguments& CityName(std::function<std::string()> Value) {
            CityName_ = std::move(Value);
            return *this;
        }
        // The player's civilization, for the crest.
        FArguments& Civilization(std::function<std::uint8_t()> Value) {
            Civilization_ = std::move(Value);
            return *this;
        }
        FArguments& Occupation(std::function<FTavroFoundRecord<tavro::SettlementOccupation>()> Value) {
            Occupation_ = std::move(Value);
            return *this;
        }
        FArguments& ArtEffects(std::function<FTavroFoundRecord<tavro::SettlementArtEffects>()> Value) {
            ArtEffects_ = std::move(Value);
            return *this;
        }
        // The city's Why Chronicle.
        FArguments& History(std::function<std::string()> Value) {
            History_ = std::move(Value);
            return *this;
        }
        // Zeros without a city.
        FArguments& Procurement(std::function<FTavroProcurementAnswer()> Value) {
            Procurement_ = std::move(Value);
            return *this;
        }
        // Whether the controller would procure the project now.
        FArguments& CanProcure(std::function<bool()> Value) {
            CanProcure_ = std::move(Value);
            return *this;
        }
        // The controller's forecast of procuring it, read only while its tooltip shows.
        FArguments& ProcurementPreview(std::function<std::string()> Value) {
            ProcurementPreview_ = std::move(Value);
            return *this;
        }
        // The queue panel's getter and delegates.
        FArguments& Queue(STavroProductionQueuePanel::FArguments Value) {
            Queue_ = std::move(Value);
            return *this;
        }
        FArguments& OnClose(std::function<void()> Value) {
            OnClose_ = std::move(Value);
            return *this;
        }
        FArguments& OnProcure(std::function<void()> Value) {
            OnProcure_ = std::move(Value);
            return *this;
        }
        // CHANGE CITY ORDERS: the city goes to the city decisions screen.
        FArguments& OnChangeOrders(std::function<void()> Value) {
            OnChangeOrders_ = std::move(Value);
            return *this;
        }
        std::function<const FTavroCityEntry*()> City_;
        std::function<std::string()> CityName_;
        std::function<std::uint8_t()> Civilization_;
        std::function<FTavroFoundRecord<tavro::SettlementOccupation>()> Occupation_;
        std::function<FTavroFoundRecord<tavro::SettlementArtEffects>()> ArtEffects_;
        std::function<std::string()> History_;
        std::function<FTavroProcurementAnswer()> Procurement_;
        std::function<bool()> CanProcure_;
        std::function<std::string()> ProcurementPreview_;
        STavroProductionQueuePanel::FArguments Queue_;
        std::function<void()> OnClose_;
        std::function<void()> OnProcure_;
        std::function<void()> OnChangeOrders_;
    };
    using Arguments = FArguments;

    static constexpr float kWidth = 1040;
    static constexpr float kHeight = 630;
    static constexpr std::string_view kNoCityTitle = "CITY DASHBOARD";
    static constexpr std::string_view kNoCityHistory = "No city is selected.";
    static constexpr std::string_view kNoProjectToolTip = "No city project is selected.";

    explicit STavroCityDashboardScreen(FArguments Arguments);

    // O changes the city's orders and B procures its project; other keys are left to the shell.
    bool HandleKey(const platform::KeyInput& Key);

    bool takesPointer() const override { return false; }

private:
    std::shared_ptr<platform::Widget> BuildLayout();
    const FTavroCityEntry* ReadCity() const;
    FTavroProcurementAnswer ReadProcurement() const;
    std::string TitleText() const;
    std::string ProductionText() const;
    std::string PopulationText() const;
    std::string HappinessText() const;
    std::string HistoryText() const;
    void Run(const std::function<void()>& Delegate) const;

    FArguments Getters;
};

} // namespace tavro::saga
