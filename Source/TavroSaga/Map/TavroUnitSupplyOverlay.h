#pragma once

#include "TavroSaga/Controller/Services/TavroSupplyMarker.h"
#include "TavroSaga/Map/TavroScreenOverlayMath.h"

#include "Platform/UI/Attribute.h"
#include "Platform/UI/FontSetting.h"
#include "Platform/UI/Widget.h"
#include "Platform/World/Vectors.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavro::platform {
class Painter;
}

namespace tavro::saga {

// One plate of the supply overlay as the latest paint drew it.
struct FTavroSupplyPlate {
    FTavroOverlayRect Rect{-1, -1, -1, -1};
    std::int32_t UnitCount = 0;
    std::uint8_t Isolated = 0;
    std::string Text;
};

// Marks the player's units short of supply with a small plate, "~" strained and "!" cut off, merging the
// plates of units that stand close on screen, with a one-line legend at the bottom of the view. It holds
// no game state and never takes the pointer.
class STavroUnitSupplyOverlay : public platform::Widget {
public:
    using FUnitList = const std::vector<FTavroUnitSupplyMarker>*;
    // A unit to its viewport pixel; none without a marker or off the viewport.
    using FUnitToScreen = std::function<std::optional<platform::Vector2>(std::uint64_t UnitId)>;

    struct FArguments {
        FArguments& Units(platform::Attribute<FUnitList> Value) {
            Units_ = std::move(Value);
            return *this;
        }
        FArguments& ViewportSize(platform::Attribute<platform::Vector2> Value) {
            ViewportSize_ = std::move(Value);
            return *this;
        }
        FArguments& ShowOverlay(platform::Attribute<bool> Value) {
            ShowOverlay_ = std::move(Value);
            return *this;
        }
        FArguments& UnitToScreen(FUnitToScreen Value) {
            UnitToScreen_ = std::move(Value);
            return *this;
        }
        platform::Attribute<FUnitList> Units_ = FUnitList{nullptr};
        platform::Attribute<platform::Vector2> ViewportSize_;
        platform::Attribute<bool> ShowOverlay_ = true;
        FUnitToScreen UnitToScreen_;
    };
    using Arguments = FArguments;

    static constexpr const char* kLegend = "Supply: ~ strained · ! isolated";

    explicit STavroUnitSupplyOverlay(FArguments Arguments);

    bool takesPointer() const override { return false; }
    // The plates of the latest paint, in the order their first units came.
    const std::vector<FTavroSupplyPlate>& GetPlates() const { return Plates; }

protected:
    platform::UiVec2 computeDesiredSize(const platform::LayoutContext& context,
                                        float widthLimit) const override;
    int onPaint(platform::PaintContext& context, const platform::WidgetGeometry& geometry,
                int layer) const override;

private:
    // A parchment plate with the text in its colour, kept inside the widget; answers where it went.
    FTavroOverlayRect DrawPlate(platform::Painter& Painter, const platform::TextMeasurer& Measurer, int Layer,
                                std::string Text, platform::UiVec2 Position, platform::UiColour Colour) const;

    platform::Attribute<FUnitList> Units;
    platform::Attribute<platform::Vector2> ViewportSize;
    platform::Attribute<bool> ShowOverlay;
    FUnitToScreen UnitToScreen;
    platform::FontSetting Font;

    mutable std::vector<FTavroSupplyPlate> Plates;
    mutable std::vector<platform::UiVec2> Positions;
};

} // namespace tavro::saga
