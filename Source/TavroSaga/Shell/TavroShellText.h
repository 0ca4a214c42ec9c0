#pragma once

#include "Platform/UI/Attribute.h"
#include "Platform/UI/TextBlock.h"

#include <memory>
#include <string>

namespace tavro::saga {

// A text block of the shell's own panels: a bound or fixed text in one font and colour.
std::shared_ptr<platform::TextBlock> MakeShellText(platform::Attribute<std::string> Text,
                                                   platform::FontSetting Font,
                                                   platform::Attribute<platform::WidgetColour> Colour,
                                                   bool bWrap = false);
std::shared_ptr<platform::TextBlock> MakeShellText(platform::Attribute<std::string> Text,
                                                   platform::FontSetting Font, platform::UiColour Colour,
                                                   bool bWrap = false);

} // namespace tavro::saga
