/*
 * Lays out the three tabs over the map as a row of buttons that share one look. The constructor
 * takes the icon, colour, summary, visibility and click functions for each tab from its arguments
 * and has MakeScreenTab wrap them in a button inside a sized box. The research tab adds a progress
 * bar below its icon, and the treasury tab adds the gold beside it. After construction the widgets
 * live by their bindings; no lambda here refers back to the tabs object.
 */
#include "TavroSaga/Realm/TavroScreenTabs.h"
#include "TavroSaga/Controller/Services/TavroKeyTable.h"

#include "TavroSaga/Interface/TavroInterfaceIcon.h"
#include "TavroSaga/Interface/TavroParchmentToolTip.h"
#include "TavroSaga/Interface/TavroTextBlock.h"
#include "TavroSaga/Interface/TavroUiStyle.h"
#include "TavroSaga/Interface/TavroUiTheme.h"

#include "Platform/UI/Box.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Overlay.h"
#include "Platform/UI/StackBox.h"

namespace tavro::saga {
namespace {

using platform::StackBox;
using platform::UiMargin;
using platform::Visibility;

// The height is fixed at this value but the width only starts from it, so the treasury tab can
// grow with its gold figure.
constexpr float kTabSide = 52;
constexpr float kTabIconSize = 30;
constexpr float kProgressBarHeight = 3;

// One square tab: its icon with a widget beside and below it, the caption and summary as its tooltip.
std::shared_ptr<platform::Widget> MakeScreenTab(const STavroScreenTabs::FArguments& Look, std::string Caption,
                                                FTavroScreenTab Tab, std::shared_ptr<platform::Widget> Beside,
                                                std::shared_ptr<platform::Widget> Below) {
    // Tab is passed by value, so its functions can be moved out one after another here and below
    // without emptying the caller's arguments.
    auto IconRow = platform::makeWidget<platform::HorizontalBox>(StackBox::Arguments().slot(
        StackBox::Slot(platform::makeWidget<STavroInterfaceIcon>(
                           STavroInterfaceIcon::FArguments()
                               .Kind(platform::Attribute<std::uint8_t>(std::move(Tab.IconKind)))
                               .Size(kTabIconSize)
                               .Color(platform::Attribute<platform::UiColour>(std::move(Tab.IconColour)))))
            .autoSize()
            .verticalAlignment(platform::VerticalAlignment::Center)));
    // Null means the tab has nothing beside its icon; the slot is then left out altogether, so no
    // padding remains.
    if (Beside) {
        IconRow->addSlot(StackBox::Slot(std::move(Beside))
                             .autoSize()
                             .verticalAlignment(platform::VerticalAlignment::Center));
    }
    auto Content = platform::makeWidget<platform::VerticalBox>(
        StackBox::Arguments().slot(StackBox::Slot(std::move(IconRow)).autoSize()));
    if (Below) {
        Content->addSlot(StackBox::Slot(std::move(Below)).autoSize().padding(UiMargin{0, 2, 0, 0}));
    }
    // Look must carry both the button style and the tooltip brush, as they are dereferenced
    // without a test. Caption is copied, not moved, because it serves as both the tooltip's title
    // and the widget's tag; rewording a caption therefore changes the tag as well.
    auto Button = platform::makeWidget<platform::Button>(
        platform::Button::Arguments()
            .content(std::move(Content))
            .style(*Look.ButtonStyle_)
            .contentPadding(UiMargin::symmetric(10, 6))
            .horizontalAlignment(platform::HorizontalAlignment::Center)
            .verticalAlignment(platform::VerticalAlignment::Center)
            .onClicked(std::move(Tab.OnOpen)),
        platform::Widget::Options()
            .toolTip(MakeTitledParchmentToolTip(
                Caption, platform::Attribute<std::string>(std::move(Tab.Summary)), *Look.ToolTipBrush_))
            .tag(Caption));
    platform::Box::Arguments Side;
    Side.content(std::move(Button));
    Side.height(kTabSide);
    Side.minWidth(kTabSide);
    // Visibility is bound on the outer box, not on the button, so the minimum size goes out of
    // sight together with the button.
    return platform::makeWidget<platform::Box>(
        std::move(Side),
        platform::Widget::Options().visibility(platform::Attribute<Visibility>(std::move(Tab.Shown))));
}

// Progress must return a fraction, not a width, since the multiplication by the bar's width
// happens here: 0.25 fills a quarter of the track. The value isn't clamped, so the caller keeps it
// between 0 and 1. It must also be set, because the binding calls it without a test.
std::shared_ptr<platform::Widget> MakeResearchProgressBar(std::function<float()> Progress) {
    platform::Box::Arguments Filled;
    // The brush is plain white so that the tint alone gives the colour; the track below works the
    // same way with a faint white.
    Filled.content(
        platform::makeWidget<platform::Image>(platform::Image::Arguments()
                                                  .brush(platform::Brush::solid(platform::UiColour::white()))
                                                  .colour(TavroUiTheme::Bronze)));
    Filled.width(platform::Attribute<float>(
        [Progress = std::move(Progress)] { return STavroScreenTabs::kProgressBarWidth * Progress(); }));
    Filled.height(kProgressBarHeight);
    // The track comes first and the fill second, so the bronze lies over the faint strip. Left
    // alignment lets the fill keep its own width and grow to the right.
    auto Track = platform::makeWidget<platform::Overlay>(
        platform::Overlay::Arguments()
            .slot(platform::Overlay::Slot(platform::makeWidget<platform::Image>(
                platform::Image::Arguments()
                    .brush(platform::Brush::solid(platform::UiColour::white()))
                    .colour(platform::UiColour{1, 1, 1, 0.18f}))))
            .slot(platform::Overlay::Slot(platform::makeWidget<platform::Box>(std::move(Filled)))
                      .horizontalAlignment(platform::HorizontalAlignment::Left)));
    platform::Box::Arguments Bar;
    Bar.content(std::move(Track));
    // The full width is fixed on the outside, so the tab doesn't change size as the fill grows.
    Bar.width(STavroScreenTabs::kProgressBarWidth);
    Bar.height(kProgressBarHeight);
    return platform::makeWidget<platform::Box>(std::move(Bar));
}

} // namespace

// Arguments is lent to MakeScreenTab for each of the three tabs, so its members are copied and
// never moved out here.
STavroScreenTabs::STavroScreenTabs(FArguments Arguments) {
    auto Gold = MakeTextBlock(platform::Attribute<std::string>(Arguments.GoldText_), MakeUiFont(16, "Bold"),
                              TavroUiTheme::Cream);
    // The gold becomes part of the button's content, so a click on the figure opens the treasury
    // just as one on the icon does.
    auto GoldBeside = platform::makeWidget<platform::Box>(
        platform::Box::Arguments().content(std::move(Gold)).padding(UiMargin{8, 0, 0, 0}));
    // KeyCaption is asked once, during construction, so the captions stay as they were then for as
    // long as these widgets live.
    auto Research =
        MakeScreenTab(Arguments, KeyCaption("RESEARCH", ETavroKeyScope::Map, ETavroKeyAction::ToggleResearch),
                      Arguments.Research_, nullptr, MakeResearchProgressBar(Arguments.ResearchProgress_));
    auto Diplomacy = MakeScreenTab(
        Arguments, KeyCaption("DIPLOMACY", ETavroKeyScope::Map, ETavroKeyAction::ToggleDiplomacy),
        Arguments.Diplomacy_, nullptr, nullptr);
    auto Treasury =
        MakeScreenTab(Arguments, KeyCaption("TREASURY", ETavroKeyScope::Map, ETavroKeyAction::ToggleTreasury),
                      Arguments.Treasury_, std::move(GoldBeside), nullptr);
    // The gap belongs to the tab on its left, so the last tab has none and the row ends flush.
    setContent(platform::makeWidget<platform::HorizontalBox>(
        StackBox::Arguments()
            .slot(StackBox::Slot(std::move(Research)).autoSize().padding(UiMargin{0, 0, 6, 0}))
            .slot(StackBox::Slot(std::move(Diplomacy)).autoSize().padding(UiMargin{0, 0, 6, 0}))
            .slot(StackBox::Slot(std::move(Treasury)).autoSize())));
}

} // namespace tavro::saga
