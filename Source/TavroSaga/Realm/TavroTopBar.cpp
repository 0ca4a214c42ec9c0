/*
 * Builds the HUD's top bar as a fixed widget tree, once, in the constructor. The texts, colours
 * and menu button visibility go in as callables wrapped in attributes, so the tree is laid out
 * here while their values come from the caller's functions. The status text and match progress are
 * stacked in a column that takes the spare width, and the three buttons follow it on the right.
 * Clicks go straight to the caller's callbacks, and the bar keeps no campaign state of its own.
 */
#include "TavroSaga/Realm/TavroTopBar.h"

#include "TavroSaga/Interface/TavroParchmentToolTip.h"
#include "TavroSaga/Interface/TavroTextBlock.h"
#include "TavroSaga/Interface/TavroUiStyle.h"
#include "TavroSaga/Interface/TavroUiTheme.h"

#include "Platform/UI/Border.h"
#include "Platform/UI/Box.h"
#include "Platform/UI/StackBox.h"

namespace tavro::saga {
namespace {

using platform::UiMargin;

// The game menu glyph: three bars, the middle one with this much room above and below.
constexpr float kGlyphBarWidth = 22;
// Three bars and the two gaps around the middle one make the glyph 3 + 5 + 3 + 5 + 3 = 19 high.
constexpr float kGlyphBarHeight = 3;
constexpr float kGlyphBarGap = 5;

// Each bar is a box of fixed size around a white border, and all three bars get the same colour
// function, so the glyph changes colour as a whole.
std::shared_ptr<platform::Widget> MakeMenuGlyph(const std::function<platform::UiColour()>& Colour) {
    // Makes a new widget on each call, since every slot below needs a bar of its own. It captures
    // the colour by reference, which holds because it is called only inside this function.
    auto Bar = [&Colour] {
        platform::Box::Arguments Size;
        Size.width(kGlyphBarWidth);
        Size.height(kGlyphBarHeight);
        Size.content(platform::makeWidget<platform::Border>(
            platform::Border::Arguments()
                .background(platform::Brush::solid(platform::UiColour::white()))
                .backgroundColour(platform::Attribute<platform::UiColour>(Colour))));
        return platform::makeWidget<platform::Box>(std::move(Size));
    };
    return platform::makeWidget<platform::VerticalBox>(
        platform::StackBox::Arguments()
            .slot(platform::StackBox::Slot(Bar()).autoSize())
            .slot(platform::StackBox::Slot(Bar()).autoSize().padding(
                UiMargin{0, kGlyphBarGap, 0, kGlyphBarGap}))
            .slot(platform::StackBox::Slot(Bar()).autoSize()));
}

} // namespace

// Needs the button maker to be callable and both the button style and the panel brush to be
// non-null, because it calls the one and dereferences the others without a check.
STavroTopBar::STavroTopBar(FArguments Arguments) {
    // The status line's own pointer area, so that its income tooltip shows over the text.
    auto Status = platform::makeWidget<platform::Border>(
        platform::Border::Arguments().content(
            MakeTextBlock(platform::Attribute<std::string>(Arguments.StatusText_), MakeBodyFont(),
                          [Colour = Arguments.StatusColour_] { return platform::WidgetColour(Colour()); })),
        platform::Widget::Options().toolTip(
            MakeParchmentToolTip(platform::Attribute<std::string>(Arguments.IncomeToolTip_))));
    // The progress text may wrap, so a long one can grow downwards.
    auto Progress =
        MakeTextBlock(platform::Attribute<std::string>(Arguments.MatchProgress_), MakeUiFont(12, "Bold"),
                      platform::WidgetColour(TavroUiTheme::Accent), {.bWrap = true});
    auto StatusColumn = platform::makeWidget<platform::VerticalBox>(
        platform::StackBox::Arguments()
            .slot(platform::StackBox::Slot(std::move(Status)).autoSize())
            .slot(platform::StackBox::Slot(std::move(Progress)).autoSize().padding(UiMargin{0, 3, 0, 0})));

    // ATLAS has a constant caption, while the turn button's caption is a function, because it
    // changes with the state of the turn.
    auto AtlasButton = Arguments.MakeTextButton_(std::string("ATLAS"), Arguments.OnAtlas_);
    auto TurnButton = Arguments.MakeTextButton_(platform::Attribute<std::string>(Arguments.TurnCaption_),
                                                Arguments.OnTurn_);
    // The maker takes only a caption and a click, so the tooltip has to be set on the finished
    // button.
    TurnButton->setToolTip(MakeParchmentToolTip(platform::Attribute<std::string>(Arguments.TurnToolTip_)));
    // This button is made directly rather than by the maker, because its content is a glyph and
    // not a caption. It still takes the shared button style.
    auto MenuButton = platform::makeWidget<platform::Button>(
        platform::Button::Arguments()
            .content(MakeMenuGlyph(Arguments.MenuGlyphColour_))
            .style(*Arguments.ButtonStyle_)
            .contentPadding(UiMargin{12, 10, 12, 10})
            .horizontalAlignment(platform::HorizontalAlignment::Center)
            .verticalAlignment(platform::VerticalAlignment::Center)
            .onClicked(Arguments.OnGameMenu_),
        platform::Widget::Options()
            .visibility(platform::Attribute<platform::Visibility>(Arguments.MenuButtonShown_))
            .toolTip(MakeParchmentToolTip(platform::Attribute<std::string>(Arguments.MenuToolTip_)))
            .tag("TavroGameMenuButton"));

    // Only the status column fills. The buttons keep their own sizes, so a longer status text does
    // not push them along while there is width to spare.
    auto Row = platform::makeWidget<platform::HorizontalBox>(
        platform::StackBox::Arguments()
            .slot(platform::StackBox::Slot(std::move(StatusColumn))
                      .fill(1)
                      .verticalAlignment(platform::VerticalAlignment::Center))
            .slot(platform::StackBox::Slot(std::move(AtlasButton)).autoSize().padding(UiMargin{8, 0, 8, 0}))
            .slot(platform::StackBox::Slot(std::move(TurnButton)).autoSize())
            .slot(platform::StackBox::Slot(std::move(MenuButton)).autoSize().padding(UiMargin{10, 0, 0, 0})));
    setContent(platform::makeWidget<platform::Border>(platform::Border::Arguments()
                                                          .content(std::move(Row))
                                                          .background(*Arguments.PanelBrush_)
                                                          .backgroundColour(platform::UiColour::white())
                                                          .padding(UiMargin{16, 10, 16, 10})));
}

} // namespace tavro::saga
