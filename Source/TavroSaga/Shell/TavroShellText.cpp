/*
 * Forwards to MakeTextBlock with wrapping as the one option set, so any other option keeps its
 * default.
 */
#include "TavroSaga/Shell/TavroShellText.h"

#include "TavroSaga/Interface/TavroTextBlock.h"

namespace tavro::saga {

std::shared_ptr<platform::TextBlock> MakeShellText(platform::Attribute<std::string> Text,
                                                   platform::FontSetting Font,
                                                   platform::Attribute<platform::WidgetColour> Colour,
                                                   bool bWrap) {
    return MakeTextBlock(std::move(Text), std::move(Font), std::move(Colour), {.bWrap = bWrap});
}

// For a fixed colour: the caller hands over a plain UiColour and needs no attribute, while text
// and font are moved on just as above.
std::shared_ptr<platform::TextBlock> MakeShellText(platform::Attribute<std::string> Text,
                                                   platform::FontSetting Font, platform::UiColour Colour,
                                                   bool bWrap) {
    return MakeTextBlock(std::move(Text), std::move(Font), Colour, {.bWrap = bWrap});
}

} // namespace tavro::saga
