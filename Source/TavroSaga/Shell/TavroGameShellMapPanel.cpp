#include "TavroSaga/Map/TavroMapPanel.h"
#include "TavroSaga/Map/TavroMinimap.h"
#include "TavroSaga/Map/TavroYieldDisplayLook.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Interface/TavroParchmentToolTip.h"
#include "TavroSaga/Interface/TavroShownWhen.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Shell/TavroGameShell.h"
#include "TavroSaga/Shell/TavroMapLayerGuide.h"

namespace tavro::saga {

using platform::UiMargin;
using platform::Visibility;

UiMargin STavroGameShell::GetMapPanelPadding() const {
    return UiMargin{16, 0, 0, 16};
}

Visibility STavroGameShell::GetMapPanelVisibility() const {
    if (OwnerController == nullptr) {
        return Visibility::Collapsed;
    }
    const ATavroPlayerController& Owner = *OwnerController;
    return ShownWhen(Owner.GetCampaignSession()->IsCampaignRunning() && !Owner.IsAtlasOpen() &&
                     !Owner.IsLeftPanelShown() && !HasInspectedCity() && FindSelectedCity() == nullptr &&
                     !bMenuVisible && !Owner.IsMatchResultPending());
}

std::string STavroGameShell::GetMapLayerCaption() const {
    return OwnerController != nullptr ? OwnerController->GetMapModeName() : "NORMAL";
}

platform::Reply STavroGameShell::OpenMapLayerAtlasGuide() {
    const std::uint8_t Mode = OwnerController != nullptr ? OwnerController->GetMapMode() : 0;
    return RequestEvidenceEntry(MapLayerAtlasGuideRecord(Mode));
}

std::string STavroGameShell::GetYieldDisplayBadge() const {
    return YieldDisplayLookFor(TavroUiTheme::GetYieldDisplayMode()).Badge;
}

std::string STavroGameShell::GetYieldDisplayCaption() const {
    return YieldDisplayLookFor(TavroUiTheme::GetYieldDisplayMode()).Caption;
}

std::string STavroGameShell::GetYieldDisplayToolTip() const {
    return YieldDisplayLookFor(TavroUiTheme::GetYieldDisplayMode()).ToolTip;
}

platform::UiColour STavroGameShell::GetYieldDisplayButtonColor() const {
    return YieldDisplayLookFor(TavroUiTheme::GetYieldDisplayMode()).ButtonColour;
}

platform::Reply STavroGameShell::CycleYieldDisplayMode() {
    const auto Mode = static_cast<std::uint8_t>(TavroUiTheme::GetYieldDisplayMode());
    TavroUiTheme::SaveYieldDisplayMode(NextYieldDisplayMode(Mode), true);
    return platform::Reply::handled();
}

std::shared_ptr<platform::Widget> STavroGameShell::BuildMapPanel() {
    auto GuideButton = MakeHudTextButton([this] { return GetMapLayerCaption(); }, UiMargin{6, 4, 6, 4},
                                         [this] { OpenMapLayerAtlasGuide(); });
    GuideButton->setToolTip(
        MakeParchmentToolTip(std::string("Open the Atlas guide for the active map layer.")));
    auto Panel = platform::makeWidget<STavroMapPanel>(
        STavroMapPanel::FArguments()
            .OnSelectLayer([this](std::uint8_t Layer) {
                if (OwnerController == nullptr) {
                    return;
                }
                switch (Layer) {
                case 0:
                    OwnerController->SetMapModeNormal();
                    break;
                case 1:
                    OwnerController->SetMapModeFreshwater();
                    break;
                case 2:
                    OwnerController->SetMapModeTemperature();
                    break;
                default:
                    OwnerController->SetMapModeRainfall();
                    break;
                }
            })
            .YieldBadge([this] { return GetYieldDisplayBadge(); })
            .YieldToolTip([this] { return GetYieldDisplayToolTip(); })
            .YieldTint([this] { return GetYieldDisplayButtonColor(); })
            .OnCycleYield([this] { CycleYieldDisplayMode(); })
            .Minimap(MakeMinimap())
            .GuideButton(std::move(GuideButton))
            .ButtonStyle(&ParchmentButtonStyle)
            .PanelBrush(&ParchmentScrollBrush),
        platform::Widget::Options().visibility([this] { return GetMapPanelVisibility(); }));
    MapLayerBar = Panel->GetLayerBar();
    YieldDisplayButton = Panel->GetYieldDisplayButton();
    MinimapSlot = Panel->GetMinimapSlot();
    return Panel;
}

} // namespace tavro::saga
