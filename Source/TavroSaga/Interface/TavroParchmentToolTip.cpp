/*
 * Builds the interface's parchment tooltips in two forms: a single text whose colours follow the
 * theme, and a title over a body whose colours are fixed when it is built. Both pass their content
 * through the same width limit and use the same padding and tag, so they differ only in text and
 * background. The live form reads the theme through bound attributes; the titled form takes its
 * brush from the caller.
 */
#include "TavroSaga/Interface/TavroParchmentToolTip.h"

#include "TavroSaga/Interface/TavroUiStyle.h"
#include "TavroSaga/Interface/TavroUiTheme.h"

#include "Platform/UI/Box.h"
#include "Platform/UI/StackBox.h"
#include "Platform/UI/TextBlock.h"

namespace tavro::saga {
namespace {

using platform::Attribute;
using platform::makeWidget;

constexpr float kToolTipContentWidth = 340;
constexpr float kTitleToBodyGap = 4;
const platform::UiMargin kToolTipPadding{26, 22, 26, 22};

// Caps the content at 340 units, padding not included; the texts inside wrap at that width, while
// a short text may stay narrower.
std::shared_ptr<platform::Widget> WidthLimited(std::shared_ptr<platform::Widget> Content) {
    return makeWidget<platform::Box>(
        platform::Box::Arguments().content(std::move(Content)).maxWidth(kToolTipContentWidth));
}

// Takes the text by reference and copies it into the block, because the constructor still needs
// the attribute for its own member afterwards.
platform::ToolTip::Arguments ParchmentToolTipArguments(const Attribute<std::string>& Text) {
    auto text =
        makeWidget<platform::TextBlock>(platform::TextBlock::Arguments()
                                            .text(Text)
                                            .font(MakeUiFont(13, "Regular"))
                                            .autoWrap(true)
                                            .colour(Attribute<platform::WidgetColour>::bound([] {
                                                // Read inside the bound function, so each evaluation
                                                // sees the ink of the current theme; a plain value
                                                // would freeze the colour at construction.
                                                return platform::WidgetColour::specified(TavroUiTheme::Ink);
                                            })));
    return platform::ToolTip::Arguments()
        .content(WidthLimited(std::move(text)))
        .padding(kToolTipPadding)
        .background(Attribute<platform::Brush>::bound([] { return *GetParchmentScrollBrush(); }));
}

} // namespace

// The base class is initialised before the member, so the arguments are built from Text_ while it
// is still intact, and only then is it moved into Text.
STavroParchmentToolTip::STavroParchmentToolTip(FArguments Arguments)
    : platform::ToolTip(ParchmentToolTipArguments(Arguments.Text_)), Text(std::move(Arguments.Text_)) {}

bool STavroParchmentToolTip::IsEmpty() const {
    // Evaluates the attribute at each call, so a bound text can turn the tooltip on and off while
    // it lives.
    return Text.get().empty();
}

std::shared_ptr<STavroParchmentToolTip> MakeParchmentToolTip(Attribute<std::string> Text) {
    return makeWidget<STavroParchmentToolTip>(STavroParchmentToolTip::FArguments().Text(std::move(Text)),
                                              platform::Widget::Options().tag(kParchmentToolTipTag));
}

std::shared_ptr<platform::ToolTip> MakeTitledParchmentToolTip(Attribute<std::string> Title,
                                                              Attribute<std::string> Body,
                                                              const platform::Brush& Background) {
    const platform::WidgetColour ink = platform::WidgetColour::specified(TavroUiTheme::Ink);
    auto title = makeWidget<platform::TextBlock>(platform::TextBlock::Arguments()
                                                     .text(std::move(Title))
                                                     .font(MakeUiFont(14, "Bold"))
                                                     .colour(ink)
                                                     .autoWrap(true));
    // Captures its own copy of Body, and has to be made before Body is moved into the text block
    // below.
    auto bodyVisibility = Attribute<platform::Visibility>::bound([Body] {
        return Body.get().empty() ? platform::Visibility::Collapsed : platform::Visibility::Visible;
    });
    auto body =
        makeWidget<platform::TextBlock>(platform::TextBlock::Arguments()
                                            .text(std::move(Body))
                                            .font(MakeUiFont(13, "Regular"))
                                            .colour(ink)
                                            .autoWrap(true),
                                        platform::Widget::Options().visibility(std::move(bodyVisibility)));
    auto column = makeWidget<platform::VerticalBox>(
        platform::StackBox::Arguments()
            .slot(platform::StackBox::Slot(std::move(title)))
            .slot(platform::StackBox::Slot(std::move(body))
                      .padding(platform::UiMargin{0, kTitleToBodyGap, 0, 0})));
    return makeWidget<platform::ToolTip>(platform::ToolTip::Arguments()
                                             .content(WidthLimited(std::move(column)))
                                             .padding(kToolTipPadding)
                                             .background(Background),
                                         platform::Widget::Options().tag(kParchmentToolTipTag));
}

} // namespace tavro::saga
