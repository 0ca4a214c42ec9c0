#include "TavroSaga/Map/TavroMapPanel.h"
#include "TavroSaga/Map/TavroMinimap.h"
#include "TavroSaga/Map/TavroYieldDisplayLook.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Interface/TavroParchmentToolTip.h"
#include "TavroSaga/Interface/TavroShownWhen.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Shell/TavroGameShell.h"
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
    return ShownWhen(Owner.GetCampaignSession()->IsCampaignRunning() && !Owner.IsAtlasOpen() &&
                     !Owner.IsLeftPanelShown() && !HasInspectedCity() && FindSelectedCity() == nullptr &&
                     !bMenuVisible && !Owner.IsMatchResultPending());
}

platform::Reply STavroGameShell::OpenMapLayerAtlasGuide() {
    const std::uint8_t Mode = OwnerController != nullptr ? OwnerController->GetMapMode() : 0;
    return RequestEvidenceEntry(MapLayerAtlasGuideRecord(Mode));
}

platform::Reply STavroGameShell::CycleYieldDisplayMode() {
    const auto Mode = static_cast<std::uint8_t>(TavroUiTheme::GetYieldDisplayMode());
    TavroUiTheme::SaveYieldDisplayMode(NextYieldDisplayMode(Mode), true);
    return platform::Reply::handled();
}

std::shared_ptr<platform::Widget> STavroGameShell::BuildMapPanel() {
    auto GuideButton = MakeHudTextButton([this] { return MapLayerCaption(OwnerController); },
                                         UiMargin{6, 4, 6, 4}, [this] { OpenMapLayerAtlasGuide(); });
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
            .YieldBadge([] { return std::string(CurrentYieldDisplayLook().Badge); })
            .YieldToolTip([] { return std::string(CurrentYieldDisplayLook().ToolTip); })
            .YieldTint([] { return CurrentYieldDisplayLook().ButtonColour; })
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
