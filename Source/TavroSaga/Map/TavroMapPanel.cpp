/*
 * Builds a fixed square of nested widgets once, in the constructor, and hands control back through
 * the callbacks it was given. A row of icon buttons, the supplied minimap and the supplied guide
 * button are stacked in a column inside a padded border. Layer clicks go out with the button's
 * index, while the yield button's badge, tint and tooltip come in through functions wrapped as
 * attributes. The panel itself stores neither the active layer nor the yield shown. The button
 * style and panel brush are dereferenced during construction, so both must be set although they
 * default to null.
 */
#include "TavroSaga/Map/TavroMapPanel.h"

#include "TavroSaga/Interface/TavroInterfaceIcon.h"
#include "TavroSaga/Interface/TavroInterfaceIconKind.h"
#include "TavroSaga/Interface/TavroParchmentToolTip.h"
#include "TavroSaga/Interface/TavroTextBlock.h"
#include "TavroSaga/Interface/TavroUiStyle.h"
#include "TavroSaga/Interface/TavroUiTheme.h"

#include "Platform/UI/Border.h"
#include "Platform/UI/Overlay.h"

#include <array>

namespace tavro::saga {
namespace {

using platform::UiMargin;

// Five buttons take 5 * 44 = 220 of the 236 units left in the 260 panel after its border padding
// of 12 on either side. A sixth would need 264 and no longer fit.
constexpr float kLayerButtonSide = 44;
// With the padding of 7 around it the icon needs 26 + 14 = 40, which fits the button's 44.
constexpr float kLayerIconSize = 26;
constexpr float kYieldIconSize = 22;

// The four map layers, left to right: each button's icon and tooltip.
struct FMapLayerButton {
    ETavroInterfaceIconKind Icon;
    const char* ToolTip;
};
// The position in this table is the layer number passed to OnSelectLayer, so reordering rows
// changes what a click selects, not just how the row looks.
const std::array<FMapLayerButton, 4> kMapLayerButtons = {{
    {ETavroInterfaceIconKind::MountainRange, "Normal terrain and yields. Shortcut: 1"},
    {ETavroInterfaceIconKind::TwoWaves, "Freshwater access and drainage. Shortcut: 2"},
    {ETavroInterfaceIconKind::Thermometer, "Known temperature bands. Shortcut: 3"},
    {ETavroInterfaceIconKind::Raindrop, "Known rainfall bands. Shortcut: 4"},
}};

// Layer must be below the table's size, since the array's index operator makes no check. The click
// handler copies the callback and the number, because the arguments are gone once the constructor
// returns. An empty callback would throw when clicked.
std::shared_ptr<platform::Widget> MakeMapLayerButton(const STavroMapPanel::FArguments& Arguments,
                                                     std::uint8_t Layer) {
    const FMapLayerButton& Entry = kMapLayerButtons[Layer];
    return platform::makeWidget<platform::Button>(
        platform::Button::Arguments()
            .content(
                platform::makeWidget<STavroInterfaceIcon>(STavroInterfaceIcon::FArguments()
                                                              .Kind(static_cast<std::uint8_t>(Entry.Icon))
                                                              .Size(kLayerIconSize)
                                                              .Color(TavroUiTheme::Cream)))
            .style(*Arguments.ButtonStyle_)
            .contentPadding(UiMargin::all(7))
            .horizontalAlignment(platform::HorizontalAlignment::Center)
            .verticalAlignment(platform::VerticalAlignment::Center)
            .onClicked([Select = Arguments.OnSelectLayer_, Layer] { Select(Layer); }),
        platform::Widget::Options().toolTip(MakeParchmentToolTip(std::string(Entry.ToolTip))));
}

// Returns the button by its own type rather than as a plain widget, so that the constructor can
// keep it for GetYieldDisplayButton.
std::shared_ptr<platform::Button> MakeYieldDisplayButton(const STavroMapPanel::FArguments& Arguments) {
    // Two slots share the same area: the octagon sits in the centre, and the badge text is placed
    // on its own in the lower right corner.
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
            .slot(platform::Overlay::Slot(
                      MakeTextBlock(platform::Attribute<std::string>(Arguments.YieldBadge_),
                                    MakeUiFont(9, "Bold"), platform::WidgetColour(TavroUiTheme::Cream)))
                      .horizontalAlignment(platform::HorizontalAlignment::Right)
                      .verticalAlignment(platform::VerticalAlignment::Bottom)));
    return platform::makeWidget<platform::Button>(
        platform::Button::Arguments()
            .content(std::move(Content))
            .style(*Arguments.ButtonStyle_)
            .contentPadding(UiMargin::all(4))
            .onClicked(Arguments.OnCycleYield_),
        platform::Widget::Options()
            .tint(platform::Attribute<platform::UiColour>(Arguments.YieldTint_))
            .toolTip(MakeParchmentToolTip(platform::Attribute<std::string>(Arguments.YieldToolTip_))));
}

} // namespace

STavroMapPanel::STavroMapPanel(FArguments Arguments) {
    platform::StackBox::Arguments Bar;
    // Gives a button its fixed size and an equal share of the row: 236 / 5 = 47.2 units for a 44
    // button, centred. It holds Bar by reference, so it must not be called after Bar is moved into
    // the row.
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
        AddToBar(MakeMapLayerButton(Arguments, Layer));
    }
    YieldDisplayButton = MakeYieldDisplayButton(Arguments);
    AddToBar(YieldDisplayButton);
    LayerBar = platform::makeWidget<platform::HorizontalBox>(std::move(Bar));

    MinimapSlot = platform::makeWidget<platform::Box>(platform::Box::Arguments().content(Arguments.Minimap_));

    // The button row and the guide button take their own height and the minimap gets the rest: 236
    // - 44 - 12 of padding leaves 180, less the guide button's height.
    auto Column = platform::makeWidget<platform::VerticalBox>(
        platform::StackBox::Arguments()
            .slot(platform::StackBox::Slot(LayerBar).autoSize())
            .slot(platform::StackBox::Slot(MinimapSlot).fill(1).padding(UiMargin{0, 6, 0, 6}))
            .slot(platform::StackBox::Slot(Arguments.GuideButton_).autoSize()));
    auto Panel = platform::makeWidget<platform::Border>(platform::Border::Arguments()
                                                            .content(std::move(Column))
                                                            .background(*Arguments.PanelBrush_)
                                                            .backgroundColour(platform::UiColour::white())
                                                            .padding(UiMargin::all(12)));
    platform::Box::Arguments Size;
    Size.width(kSide);
    Size.height(kSide);
    Size.content(std::move(Panel));
    setContent(platform::makeWidget<platform::Box>(std::move(Size)));
}

} // namespace tavro::saga
