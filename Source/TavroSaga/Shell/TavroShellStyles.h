#pragma once

#include "TavroSaga/Interface/TavroInterfaceIconKind.h"
#include "TavroSaga/Menus/TavroMenuLook.h"

#include "Platform/UI/Attribute.h"
#include "Platform/UI/Brush.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/EditableText.h"
#include "Platform/UI/FontSetting.h"
#include "Platform/UI/ProgressBar.h"
#include "Platform/UI/ToolTip.h"
#include "Platform/UI/Widget.h"

#include <functional>
#include <memory>
#include <string>

namespace tavro::saga {

// A text look that takes its colour from the foreground its parent hands down.
struct FTavroTextStyle {
    platform::FontSetting Font;
    platform::WidgetColour Color = platform::WidgetColour::foreground();
};

// The shell's style set, made again from the palette in force with every layout, and the pieces built
// from it alone.
class FTavroShellStyles {
public:
    void InitializeStyles();
    // The style set as the front-end pages keep it: pointers into this set, which outlives them.
    FTavroMenuLook GetMenuLook() const;

    // A bold title over a body, on the shell's parchment.
    std::shared_ptr<platform::ToolTip> MakeToolTip(platform::Attribute<std::string> Title,
                                                   platform::Attribute<std::string> Body) const;
    // The command card's square icon button in this style set; the button is also handed to OutButton.
    std::shared_ptr<platform::Widget>
    MakeIconButton(ETavroInterfaceIconKind Kind, platform::Attribute<std::string> ToolTipTitle,
                   platform::Attribute<std::string> ToolTipBody, platform::Attribute<bool> bEnabled,
                   std::function<void()> OnClicked,
                   platform::Attribute<platform::Visibility> ButtonVisibility,
                   std::shared_ptr<platform::Button>* OutButton = nullptr) const;

    platform::Brush ParchmentScrollBrush;
    platform::Brush DarkFramedPanelBrush;
    platform::Brush PanelBrush;
    platform::Brush DarkDividerBrush;
    platform::Brush DimmingBrush;
    platform::Brush VictoryBackdropBrush;
    platform::Brush DefeatBackdropBrush;
    platform::Brush SkirmishStartBackdropBrush;
    platform::Brush MainMenuBackdropBrush;
    platform::ButtonStyle ParchmentButtonStyle;
    platform::ButtonStyle PageButtonStyle;
    platform::ButtonStyle ConfirmButtonStyle;
    FTavroTextStyle ButtonTextStyle;
    platform::TextBoxStyle TextBoxStyle;
    platform::ProgressBarStyle ProgressBarStyle;

private:
    // The backdrops' textures, held while the set lives; each is replaced only by a different one.
    std::shared_ptr<const platform::UiImage> VictoryTexture;
    std::shared_ptr<const platform::UiImage> DefeatTexture;
    std::shared_ptr<const platform::UiImage> SkirmishStartTexture;
    std::shared_ptr<const platform::UiImage> MainMenuTexture;
};

} // namespace tavro::saga
