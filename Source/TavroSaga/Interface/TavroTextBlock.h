#pragma once

#include "Platform/UI/Attribute.h"
#include "Platform/UI/FontSetting.h"
#include "Platform/UI/TextBlock.h"
#include "Platform/UI/UiColour.h"

#include <memory>
#include <string>

namespace tavro::saga {

// How a text block lays its words out; the defaults keep one line at its natural width.
struct FTavroTextLayout {
    bool bWrap = false;
    // 0: the width the block is given. A wrapping text beside others in a row is given the width it will
    // have there, so that it is measured as it is drawn.
    float WrapWidth = 0;
    bool bEllipsis = false;
    float LineHeight = 1;
    platform::TextJustification Justify = platform::TextJustification::Left;
};

// Every text block of the interface: bound or fixed words in one font, in a bound or fixed colour.
std::shared_ptr<platform::TextBlock> MakeTextBlock(platform::Attribute<std::string> Text,
                                                   platform::FontSetting Font,
                                                   platform::Attribute<platform::WidgetColour> Colour,
                                                   FTavroTextLayout Layout = {});

} // namespace tavro::saga
