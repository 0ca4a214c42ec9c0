#pragma once

#include "TavroSaga/Realm/TavroBannerUnitRow.h"
#include "TavroSaga/Realm/TavroSettlementBannerTexts.h"

#include "Platform/UI/Brush.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CompoundWidget.h"
#include "Platform/UI/UiGeometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavro::platform {
class VerticalBox;
}

namespace tavro::saga {

// The plate that floats above a settlement: the owner's crest and the city's name and, for the player's
// own cities, population and production; above it, while the city is hovered, the player's formations in
// the city with select and link controls. It reads nothing by itself: the map pushes everything in.
class STavroSettlementBanner : public platform::CompoundWidget {
public:
    using FSelectUnit = std::function<void(tavro::EntityId Unit)>;
    using FLinkUnits = std::function<void(tavro::EntityId Unit, tavro::EntityId OtherUnit, bool bLink)>;

    struct FArguments {
        FArguments& Civilization(std::uint8_t Value) {
            Civilization_ = Value;
            return *this;
        }
        FArguments& Name(std::string Value) {
            Name_ = std::move(Value);
            return *this;
        }
        FArguments& bForeign(bool Value) {
            bForeign_ = Value;
            return *this;
        }
        FArguments& OnClicked(std::function<void()> Value) {
            OnClicked_ = std::move(Value);
            return *this;
        }
        std::uint8_t Civilization_ = 1;
        std::string Name_ = "Athens";
        bool bForeign_ = false;
        std::function<void()> OnClicked_;
    };
    using Arguments = FArguments;

    static constexpr float kGarrisonWidth = 236;
    static constexpr float kCrestSide = 28;
    static constexpr float kNameWidth = 166;
    static constexpr float kChainHeight = 18;

    explicit STavroSettlementBanner(FArguments Arguments);

    // Who holds the city; clears the production details.
    void SetSettlement(std::uint8_t Civilization, std::string&& Name, bool bForeign);
    // The running production of an own city; a foreign banner keeps none.
    void SetProduction(std::uint32_t Population, std::uint8_t Project, std::uint32_t Progress,
                       std::uint32_t Cost, std::uint32_t ProductionPerTurn, std::uint32_t TurnsRemaining);
    // The formations in the city; the list is built again only when the rows or the link delegate's
    // usability changed.
    void SetUnitRows(std::vector<FTavroBannerUnitRow>&& Rows, FSelectUnit OnSelectUnit,
                     FLinkUnits OnLinkUnits);
    // What a click on the crest or the name does; the map forwards the settlement.
    void SetOnClicked(std::function<void()> OnClicked);
    // The map marks the banner of the hovered hex.
    void SetHoveredOnMap(bool bHovered) { bHoveredOnMap = bHovered; }
    bool IsHoveredOnMap() const { return bHoveredOnMap; }

    // The bound texts and counts.
    std::string GetTooltipText() const { return GetBannerTooltipText(City); }
    std::string GetPopulationText() const { return GetBannerPopulationText(City); }
    std::string GetProductionStateText() const { return saga::GetProductionStateText(City); }
    std::string GetGarrisonLimitsText() const { return saga::GetGarrisonLimitsText(UnitRows); }
    std::int32_t CountUnitsOverLimit() const { return saga::CountUnitsOverLimit(UnitRows); }

    const FTavroBannerCity& GetCity() const { return City; }
    const std::vector<FTavroBannerUnitRow>& GetUnitRows() const { return UnitRows; }
    const std::shared_ptr<platform::VerticalBox>& GetUnitListBox() const { return UnitListBox; }
    bool IsGarrisonShown() const;
    // The plate in window units as last painted; none unless it was painted since the last frame's tick.
    std::optional<platform::UiRect> GetScreenRect() const;

    void tick(const platform::WidgetGeometry& Geometry, float DeltaSeconds) override;

private:
    std::shared_ptr<platform::Widget> BuildLayout();
    std::shared_ptr<platform::Widget> BuildGarrisonPanel();
    std::shared_ptr<platform::Widget> BuildPlate();
    void RebuildUnitList();
    void FireClicked() const;
    void FireLink(std::size_t Index) const;

    FTavroBannerCity City;
    std::function<void()> OnClicked;
    std::vector<FTavroBannerUnitRow> UnitRows;
    FSelectUnit OnSelectUnit;
    FLinkUnits OnLinkUnits;
    bool bHoveredOnMap = false;

    std::shared_ptr<platform::VerticalBox> UnitListBox;
    platform::Brush PlateBrush;
    platform::Brush ButtonBrush;
    platform::ButtonStyle BannerButtonStyle;
    platform::ButtonStyle RowButtonStyle;
    platform::ButtonStyle LinkButtonStyle;

    // Where the plate was drawn, and whether that was after the latest tick.
    std::optional<platform::UiRect> PaintedPlate;
    bool bPaintedSinceTick = false;
};

} // namespace tavro::saga
