#include "TavroSaga/Shell/TavroShellText.h"

namespace tavro::saga {

std::shared_ptr<platform::TextBlock> MakeShellText(platform::Attribute<std::string> Text,
                                                   platform::FontSetting Font,
                                                   platform::Attribute<platform::WidgetColour> Colour,
                                                   bool bWrap) {
    return platform::makeWidget<platform::TextBlock>(platform::TextBlock::Arguments()
                                                         .text(std::move(Text))
                                                         .font(std::move(Font))
                                                         .colour(std::move(Colour))
                                                         .autoWrap(bWrap));
}

std::shared_ptr<platform::TextBlock> MakeShellText(platform::Attribute<std::string> Text,
                                                   platform::FontSetting Font, platform::UiColour Colour,
                                                   bool bWrap) {
    return MakeShellText(std::move(Text), std::move(Font),
                         platform::Attribute<platform::WidgetColour>(platform::WidgetColour(Colour)), bWrap);
}

} // namespace tavro::saga
