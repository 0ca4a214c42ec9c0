#pragma once

#include "Platform/UI/Attribute.h"
#include "Platform/UI/Box.h"
#include "Platform/UI/Brush.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CompoundWidget.h"
#include "Platform/UI/StackBox.h"
#include "Platform/UI/UiColour.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tavro::saga {

// The map panel in the HUD's lower left corner: the four map layer buttons and the yield display button
// in a row, the minimap under them, and the button of the active layer's Atlas guide.
class STavroMapPanel : public platform::CompoundWidget {
public:
    // The panel's side, square.
    static constexpr float kSide = 260;

    struct FArguments {
        // Layer 0 to 3: normal, freshwater, temperature, rainfall.
        FArguments& OnSelectLayer(std::function<void(std::uint8_t)> Value) {
            OnSelectLayer_ = std::move(Value);
            return *this;
        }
        FArguments& YieldBadge(std::function<std::string()> Value) {
            YieldBadge_ = std::move(Value);
            return *this;
        }
        FArguments& YieldToolTip(std::function<std::string()> Value) {
            YieldToolTip_ = std::move(Value);
            return *this;
        }
        FArguments& YieldTint(std::function<platform::UiColour()> Value) {
            YieldTint_ = std::move(Value);
            return *this;
        }
        FArguments& OnCycleYield(std::function<void()> Value) {
            OnCycleYield_ = std::move(Value);
            return *this;
        }
        FArguments& Minimap(std::shared_ptr<platform::Widget> Value) {
            Minimap_ = std::move(Value);
            return *this;
        }
        // The guide button, made as the HUD makes its text buttons.
        FArguments& GuideButton(std::shared_ptr<platform::Button> Value) {
            GuideButton_ = std::move(Value);
            return *this;
        }
        FArguments& ButtonStyle(const platform::ButtonStyle* Value) {
            ButtonStyle_ = Value;
            return *this;
        }
        FArguments& PanelBrush(const platform::Brush* Value) {
            PanelBrush_ = Value;
            return *this;
        }
        std::function<void(std::uint8_t)> OnSelectLayer_;
        std::function<std::string()> YieldBadge_;
        std::function<std::string()> YieldToolTip_;
        std::function<platform::UiColour()> YieldTint_;
        std::function<void()> OnCycleYield_;
        std::shared_ptr<platform::Widget> Minimap_;
        std::shared_ptr<platform::Button> GuideButton_;
        const platform::ButtonStyle* ButtonStyle_ = nullptr;
        const platform::Brush* PanelBrush_ = nullptr;
    };
    using Arguments = FArguments;

    explicit STavroMapPanel(FArguments Arguments);

    const std::shared_ptr<platform::HorizontalBox>& GetLayerBar() const { return LayerBar; }
    const std::shared_ptr<platform::Button>& GetYieldDisplayButton() const { return YieldDisplayButton; }
    const std::shared_ptr<platform::Box>& GetMinimapSlot() const { return MinimapSlot; }

private:
    std::shared_ptr<platform::HorizontalBox> LayerBar;
    std::shared_ptr<platform::Button> YieldDisplayButton;
    std::shared_ptr<platform::Box> MinimapSlot;
};

} // namespace tavro::saga
