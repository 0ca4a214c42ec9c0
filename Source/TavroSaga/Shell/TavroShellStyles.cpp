/*
 * Builds the shell's brushes and its button, text and progress bar styles from the theme, and
 * makes tooltips and icon buttons from them. InitializeStyles has to run before the looks are used
 * and may run again to restyle: it assigns into the same members, so pointers given out by
 * GetMenuLook stay good and see the new values. The four backdrop textures are kept in members
 * between builds.
 */
#include "TavroSaga/Shell/TavroShellStyles.h"

#include "TavroSaga/Interface/TavroInterfaceIcon.h"
#include "TavroSaga/Interface/TavroInterfaceTexturePaths.h"
#include "TavroSaga/Interface/TavroInterfaceTextures.h"
#include "TavroSaga/Interface/TavroParchmentToolTip.h"
#include "TavroSaga/Interface/TavroUiStyle.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Units/TavroCommandCard.h"

#include "Platform/UI/Box.h"

namespace tavro::saga {
namespace {

using platform::Brush;
using platform::UiColour;

// A backdrop's texture is loaded at every build; the held one is replaced only by a different one.
Brush Backdrop(std::shared_ptr<const platform::UiImage>& Held, std::string_view Path, platform::UiVec2 Size) {
    // The comparison is by pointer, not by content, so an image that comes back as the same object
    // leaves the held handle alone. The brush is made from Held after the exchange, so it shows
    // the new picture.
    auto texture = LoadInterfaceTexture(Path);
    if (texture != Held)
        Held = std::move(texture);
    return Brush::picture(Held, Size);
}

} // namespace

void FTavroShellStyles::InitializeStyles() {
    using namespace TavroUiTheme;
    ParchmentScrollBrush = *GetParchmentScrollBrush();
    DarkFramedPanelBrush = MakeOutlinedRoundedBoxBrush(Night, 11, Bronze, 4);
    PanelBrush = *GetParchmentScrollBrush();
    DarkDividerBrush = Brush::solid(Night);
    DimmingBrush = MakeDimmingBrush();
    VictoryBackdropBrush = Backdrop(VictoryTexture, kVictoryBackdropTexturePath, {540, 360});
    DefeatBackdropBrush = Backdrop(DefeatTexture, kDefeatBackdropTexturePath, {540, 360});
    SkirmishStartBackdropBrush =
        Backdrop(SkirmishStartTexture, kSkirmishStartBackdropTexturePath, {1920, 1080});
    MainMenuBackdropBrush = Backdrop(MainMenuTexture, kMainMenuBackdropTexturePath, {1920, 1080});

    ParchmentButtonStyle = MakeParchmentButtonStyle();
    PageButtonStyle = MakePageButtonStyle();

    // Starts as a copy, so ParchmentButtonStyle must be built first; whatever is not set here
    // keeps the parchment look.
    ConfirmButtonStyle = ParchmentButtonStyle;
    ConfirmButtonStyle.normal = MakeOutlinedRoundedBoxBrush(Green, 5, Green, 1);
    ConfirmButtonStyle.hovered = MakeOutlinedRoundedBoxBrush(Green, 5, Bronze, 2);
    ConfirmButtonStyle.pressed = MakeOutlinedRoundedBoxBrush(Night, 5, Bronze, 1);

    ProgressBarStyle = MakeProgressBarStyle();
    ButtonTextStyle = {MakeUiFont(16, "Regular"), platform::WidgetColour::foreground()};

    // Resetting first keeps values of an earlier build from lasting in fields that are not set
    // below. The read-only and focused brushes are copies of the normal and hovered ones, so each
    // copy must follow its source.
    TextBoxStyle = {};
    TextBoxStyle.normal = MakeOutlinedRoundedBoxBrush(PanelBackground, 4, {0.42f, 0.24f, 0.09f, 1}, 1.5f);
    TextBoxStyle.readOnly = TextBoxStyle.normal;
    TextBoxStyle.hovered = MakeOutlinedRoundedBoxBrush(PageBackground, 4, {0.7f, 0.43f, 0.13f, 1}, 2);
    TextBoxStyle.focused = TextBoxStyle.hovered;
    TextBoxStyle.padding = platform::UiMargin::symmetric(8, 6);
    TextBoxStyle.font = MakeUiFont(17, "Regular");
    TextBoxStyle.foreground = Ink;
    TextBoxStyle.focusedForeground = Ink;
    TextBoxStyle.readOnlyForeground = MutedInk;
}

FTavroMenuLook FTavroShellStyles::GetMenuLook() const {
    // These are addresses of members of this very object, so a copied or moved set needs a look of
    // its own. Their order has to follow the fields of FTavroMenuLook.
    return {&PanelBrush,          &DimmingBrush,         &MainMenuBackdropBrush, &VictoryBackdropBrush,
            &DefeatBackdropBrush, &ParchmentButtonStyle, &ConfirmButtonStyle};
}

std::shared_ptr<platform::ToolTip>
FTavroShellStyles::MakeToolTip(platform::Attribute<std::string> Title,
                               platform::Attribute<std::string> Body) const {
    return MakeTitledParchmentToolTip(std::move(Title), std::move(Body), ParchmentScrollBrush);
}

std::shared_ptr<platform::Widget>
FTavroShellStyles::MakeIconButton(ETavroInterfaceIconKind Kind, platform::Attribute<std::string> ToolTipTitle,
                                  platform::Attribute<std::string> ToolTipBody,
                                  platform::Attribute<bool> bEnabled, std::function<void()> OnClicked,
                                  platform::Attribute<platform::Visibility> ButtonVisibility,
                                  std::shared_ptr<platform::Button>* OutButton) const {
    return MakeCommandIconButton(ParchmentButtonStyle, ParchmentScrollBrush, Kind, std::move(ToolTipTitle),
                                 std::move(ToolTipBody), std::move(bEnabled), std::move(OnClicked),
                                 std::move(ButtonVisibility), OutButton);
}

} // namespace tavro::saga
