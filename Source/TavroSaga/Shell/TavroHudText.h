/*
 * Gives HUD code one short call for a text block, with wrapping off unless the caller asks for it.
 */
#pragma once

#include "Platform/UI/Attribute.h"
#include "Platform/UI/FontSetting.h"
#include "Platform/UI/TextBlock.h"
#include "Platform/UI/UiColour.h"

#include <memory>
#include <string>

namespace tavro::saga {

// A text of the play HUD in one font and colour, wrapping to its width when asked.
inline std::shared_ptr<platform::TextBlock> MakeHudText(platform::Attribute<std::string> Text,
                                                        platform::FontSetting Font,
                                                        platform::Attribute<platform::WidgetColour> Colour,
                                                        bool bWrap = false) {
    // Text and colour are attributes and may be bound to callbacks, while the font is a plain
    // value set at construction. The arguments are taken by value and moved on, so callers can
    // hand over temporaries.
    return platform::makeWidget<platform::TextBlock>(platform::TextBlock::Arguments()
                                                         .text(std::move(Text))
                                                         .font(std::move(Font))
                                                         .colour(std::move(Colour))
                                                         .autoWrap(bWrap));
}

} // namespace tavro::saga
