#include "TavroSaga/Interface/TavroShownWhen.h"

#include "TavroSaga/Controller/TavroPlayerController.h"
#include "TavroSaga/Interface/TavroInterfaceIcon.h"
#include "TavroSaga/Interface/TavroParchmentToolTip.h"
#include "TavroSaga/Interface/TavroTextBlock.h"
#include "TavroSaga/Interface/TavroUiStyle.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Map/TavroMinimap.h"
#include "TavroSaga/Shell/TavroGameShell.h"
#include "TavroSaga/Shell/TavroMapLayerGuide.h"

#include "Platform/UI/Border.h"

#include <array>

namespace tavro::saga {
namespace {

using platform::UiMargin;
using platform::Visibility;

constexpr float kMapPanelSide = 260;
constexpr float kLayerButtonSide = 44;
constexpr float kLayerIconSize = 26;
constexpr float kYieldIconSize = 22;

// The four map layers, left to right: what each button says and does.
struct FMapLayerButton {
    ETavroInterfaceIconKind Icon;
    const char* ToolTip;
    void (*Select)(ATavroPlayerController&);
};
const std::array<FMapLayerButton, 4> kMapLayerButtons = {{
    {ETavroInterfaceIconKind::MountainRange, "Normal terrain and yields. Shortcut: 1",
     [](ATavroPlayerController& Owner) { Owner.SetMapModeNormal(); }},
    {ETavroInterfaceIconKind::TwoWaves, "Freshwater access and drainage. Shortcut: 2",
     [](ATavroPlayerController& Owner) { Owner.SetMapModeFreshwater(); }},
    {ETavroInterfaceIconKind::Thermometer, "Known temperature bands. Shortcut: 3",
     [](ATavroPlayerController& Owner) { Owner.SetMapModeTemperature(); }},
    {ETavroInterfaceIconKind::Raindrop, "Known rainfall bands. Shortcut: 4",
     [](ATavroPlayerController& Owner) { Owner.SetMapModeRainfall(); }},
}};

// The yield display's texts and button colour by mode; a mode beyond Hidden reads as Full.
struct FYieldDisplayLook {
    const char* Badge;
    const char* Caption;
    const char* ToolTip;
    platform::UiColour ButtonColour;
};
const std::array<FYieldDisplayLook, 3> kYieldDisplayLooks = {{
    {"FULL",
     "YIELDS · FULL  [Y]",
     "Full — tile-yield icons and exact number badges at readable zoom. Press Y or click for Subtle.",
     {1, 1, 1, 1}},
    {"30%",
     "YIELDS · SUBTLE  [Y]",
     "Subtle — tile-yield icons and exact number badges at 30% opacity. Press Y or click to Hide.",
     {0.72f, 0.72f, 0.72f, 1}},
    {"OFF",
     "YIELDS · HIDDEN  [Y]",
     "Hidden — no tile-yield icons or number badges. Press Y or click for Full.",
     {0.42f, 0.42f, 0.42f, 1}},
}};

const FYieldDisplayLook& CurrentYieldDisplayLook() {
    const auto Mode = static_cast<std::size_t>(TavroUiTheme::GetYieldDisplayMode());
    return kYieldDisplayLooks[Mode < kYieldDisplayLooks.size() ? Mode : 0];
}

} // namespace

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
    return CurrentYieldDisplayLook().Badge;
}

std::string STavroGameShell::GetYieldDisplayCaption() const {
    return CurrentYieldDisplayLook().Caption;
}

std::string STavroGameShell::GetYieldDisplayToolTip() const {
    return CurrentYieldDisplayLook().ToolTip;
}

platform::UiColour STavroGameShell::GetYieldDisplayButtonColor() const {
    return CurrentYieldDisplayLook().ButtonColour;
}

platform::Reply STavroGameShell::CycleYieldDisplayMode() {
    const auto Mode = static_cast<std::uint8_t>(TavroUiTheme::GetYieldDisplayMode());
    // Full, Subtle, Hidden, then Full again; an unknown mode counts as Full.
    const std::uint8_t Next = Mode == 1 ? 2 : Mode == 2 ? 0 : 1;
    TavroUiTheme::SaveYieldDisplayMode(Next, true);
    return platform::Reply::handled();
}

std::shared_ptr<platform::Widget> STavroGameShell::BuildMapLayerButton(std::uint8_t Layer) {
    const FMapLayerButton& Entry = kMapLayerButtons[Layer];
    return platform::makeWidget<platform::Button>(
        platform::Button::Arguments()
            .content(
                platform::makeWidget<STavroInterfaceIcon>(STavroInterfaceIcon::FArguments()
                                                              .Kind(static_cast<std::uint8_t>(Entry.Icon))
                                                              .Size(kLayerIconSize)
                                                              .Color(TavroUiTheme::Cream)))
            .style(ParchmentButtonStyle)
            .contentPadding(UiMargin::all(7))
            .horizontalAlignment(platform::HorizontalAlignment::Center)
            .verticalAlignment(platform::VerticalAlignment::Center)
            .onClicked([this, Select = Entry.Select] {
                if (OwnerController != nullptr) {
                    Select(*OwnerController);
                }
            }),
        platform::Widget::Options().toolTip(MakeParchmentToolTip(std::string(Entry.ToolTip))));
}

std::shared_ptr<platform::Widget> STavroGameShell::BuildYieldDisplayButton() {
    auto Content = platform::makeWidget<platform::Overlay>(
        platform::Overlay::Arguments()
            .slot(platform::Overlay::Slot(
                      platform::makeWidget<STavroInterfaceIcon>(
                          STavroInterfaceIcon::FArguments()
                              .Kind(static_cast<std::uint8_t>(ETavroInterfaceIconKind::Octagon))
                              .Size(kYieldIconSize)
                              .Color(TavroUiTheme::Cream)))
                      .horizontalAlignment(platform::HorizontalAlignment::Center)
                      .verticalAlignment(platform::VerticalAlignment::Center))
            .slot(platform::Overlay::Slot(MakeTextBlock([this] { return GetYieldDisplayBadge(); },
                                                        MakeUiFont(9, "Bold"),
                                                        platform::WidgetColour(TavroUiTheme::Cream)))
                      .horizontalAlignment(platform::HorizontalAlignment::Right)
                      .verticalAlignment(platform::VerticalAlignment::Bottom)));
    YieldDisplayButton = platform::makeWidget<platform::Button>(
        platform::Button::Arguments()
            .content(std::move(Content))
            .style(ParchmentButtonStyle)
            .contentPadding(UiMargin::all(4))
            .onClicked([this] { CycleYieldDisplayMode(); }),
        platform::Widget::Options()
            .tint([this] { return GetYieldDisplayButtonColor(); })
            .toolTip(MakeParchmentToolTip([this] { return GetYieldDisplayToolTip(); })));
    return YieldDisplayButton;
}

std::shared_ptr<platform::Widget> STavroGameShell::BuildMapPanel() {
    platform::StackBox::Arguments Bar;
    auto AddToBar = [&Bar](std::shared_ptr<platform::Widget> Button) {
        platform::Box::Arguments Size;
        Size.width(kLayerButtonSide);
        Size.height(kLayerButtonSide);
        Size.content(std::move(Button));
        Bar.slot(platform::StackBox::Slot(platform::makeWidget<platform::Box>(std::move(Size)))
                     .fill(1)
                     .horizontalAlignment(platform::HorizontalAlignment::Center));
    };
    for (std::uint8_t Layer = 0; Layer < kMapLayerButtons.size(); ++Layer) {
        AddToBar(BuildMapLayerButton(Layer));
    }
    AddToBar(BuildYieldDisplayButton());
    MapLayerBar = platform::makeWidget<platform::HorizontalBox>(std::move(Bar));

    MinimapSlot = platform::makeWidget<platform::Box>(platform::Box::Arguments().content(MakeMinimap()));

    auto GuideButton = MakeHudTextButton([this] { return GetMapLayerCaption(); }, UiMargin{6, 4, 6, 4},
                                         [this] { OpenMapLayerAtlasGuide(); });
    GuideButton->setToolTip(
        MakeParchmentToolTip(std::string("Open the Atlas guide for the active map layer.")));

    auto Column = platform::makeWidget<platform::VerticalBox>(
        platform::StackBox::Arguments()
            .slot(platform::StackBox::Slot(MapLayerBar).autoSize())
            .slot(platform::StackBox::Slot(MinimapSlot).fill(1).padding(UiMargin{0, 6, 0, 6}))
            .slot(platform::StackBox::Slot(std::move(GuideButton)).autoSize()));
    auto Panel = platform::makeWidget<platform::Border>(platform::Border::Arguments()
                                                            .content(std::move(Column))
                                                            .background(ParchmentScrollBrush)
                                                            .backgroundColour(platform::UiColour::white())
                                                            .padding(UiMargin::all(12)));
    platform::Box::Arguments Size;
    Size.width(kMapPanelSide);
    Size.height(kMapPanelSide);
    Size.content(std::move(Panel));
    return platform::makeWidget<platform::Box>(
        std::move(Size), platform::Widget::Options().visibility([this] { return GetMapPanelVisibility(); }));
}

} // namespace tavro::saga
