/*
 * Builds the map panel and supplies the shell's side of it: when it shows, which map layer its
 * buttons select, and how the yield display mode is cycled. The panel's callbacks go through the
 * shell to the controller, and the badge, tooltip and tint are worked out from the current yield
 * display look when asked for. The panel keeps references and addresses into the shell, so the
 * shell must outlive it.
 */
#include "TavroSaga/Map/TavroMapPanel.h"
#include "TavroSaga/Map/TavroMinimap.h"
#include "TavroSaga/Map/TavroYieldDisplayLook.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Interface/TavroParchmentToolTip.h"
#include "TavroSaga/Interface/TavroShownWhen.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Shell/TavroGameShell.h"
#include "TavroSaga/Shell/TavroGameShellParts.h"
#include "TavroSaga/Shell/TavroMapLayerGuide.h"
#include "TavroSaga/Shell/TavroShellHudFacts.h"

namespace tavro::saga {

using platform::UiMargin;
using platform::Visibility;

Visibility STavroGameShell::GetMapPanelVisibility() const {
    if (OwnerController == nullptr) {
        return Visibility::Collapsed;
    }
    const ATavroPlayerController& Owner = *OwnerController;
    // All the conditions must hold together: one open page, side panel or city view, or a pending
    // match result, is enough to hide the panel.
    return ShownWhen(Owner.GetCampaignSession()->IsCampaignRunning() && !Owner.IsAtlasOpen() &&
                     !Owner.IsLeftPanelShown() && !HasInspectedCity() && FindSelectedCity() == nullptr &&
                     !bMenuVisible && !Owner.IsMatchResultPending());
}

platform::Reply STavroGameShell::OpenMapLayerAtlasGuide() {
    // Without a controller the guide falls back to the record for mode 0.
    const std::uint8_t Mode = OwnerController != nullptr ? OwnerController->GetMapMode() : 0;
    OpenEvidenceEntry(MapLayerAtlasGuideRecord(Mode));
    return platform::Reply::handled();
}

platform::Reply STavroGameShell::CycleYieldDisplayMode() {
    const auto Mode = static_cast<std::uint8_t>(TavroUiTheme::GetYieldDisplayMode());
    // The next mode is worked out from the one in the theme, and the theme is also where it is
    // stored. The shell keeps no copy that could fall out of step.
    TavroUiTheme::SaveYieldDisplayMode(NextYieldDisplayMode(Mode), true);
    return platform::Reply::handled();
}

std::shared_ptr<STavroMapPanel> BuildMapPanel(STavroGameShell& Shell,
                                              std::shared_ptr<platform::Widget> Minimap) {
    auto GuideButton = MakeHudTextButton(
        Shell, [&Shell] { return MapLayerCaption(Shell.GetOwnerController()); }, UiMargin{6, 4, 6, 4},
        [&Shell] { Shell.OpenMapLayerAtlasGuide(); });
    // The tooltip must be set before the button is moved into the panel below, since this variable
    // can't be relied on after the move.
    GuideButton->setToolTip(
        MakeParchmentToolTip(std::string("Open the Atlas guide for the active map layer.")));
    auto Panel = platform::makeWidget<STavroMapPanel>(
        STavroMapPanel::FArguments()
            .OnSelectLayer([&Shell](std::uint8_t Layer) {
                ATavroPlayerController* Owner = Shell.GetOwnerController();
                if (Owner == nullptr) {
                    return;
                }
                // Layers 0, 1 and 2 have their own case; 3 and any higher number select rainfall.
                switch (Layer) {
                case 0:
                    Owner->SetMapModeNormal();
                    break;
                case 1:
                    Owner->SetMapModeFreshwater();
                    break;
                case 2:
                    Owner->SetMapModeTemperature();
                    break;
                default:
                    Owner->SetMapModeRainfall();
                    break;
                }
            })
            .YieldBadge([] { return std::string(CurrentYieldDisplayLook().Badge); })
            .YieldToolTip([] { return YieldDisplayToolTip(CurrentYieldDisplayLook()); })
            .YieldTint([] { return CurrentYieldDisplayLook().ButtonColour; })
            .OnCycleYield([&Shell] { Shell.CycleYieldDisplayMode(); })
            .Minimap(std::move(Minimap))
            .GuideButton(std::move(GuideButton))
            .ButtonStyle(&Shell.ParchmentButtonStyle)
            .PanelBrush(&Shell.ParchmentScrollBrush),
        platform::Widget::Options().visibility([&Shell] { return Shell.GetMapPanelVisibility(); }));
    // The panel carries its own visibility callback, so a caller only has to place it and needn't
    // hide or show it.
    return Panel;
}

} // namespace tavro::saga
