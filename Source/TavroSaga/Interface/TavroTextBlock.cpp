/*
 * Builds text blocks from words, font, colour and a layout record, passing every layout field on
 * explicitly so that the record's defaults decide, not those of the text block.
 */
#include "TavroSaga/Interface/TavroTextBlock.h"

namespace tavro::saga {

// The attributes are taken by value and moved on unevaluated, so a bound text or colour stays
// bound in the finished block and can change later. A fixed one is passed the same way.
std::shared_ptr<platform::TextBlock> MakeTextBlock(platform::Attribute<std::string> Text,
                                                   platform::FontSetting Font,
                                                   platform::Attribute<platform::WidgetColour> Colour,
                                                   FTavroTextLayout Layout) {
    return platform::makeWidget<platform::TextBlock>(platform::TextBlock::Arguments()
                                                         .text(std::move(Text))
                                                         .font(std::move(Font))
                                                         .colour(std::move(Colour))
                                                         .autoWrap(Layout.bWrap)
                                                         .wrapWidth(Layout.WrapWidth)
                                                         .ellipsis(Layout.bEllipsis)
                                                         .lineHeightFactor(Layout.LineHeight)
                                                         .justification(Layout.Justify));
}

} // namespace tavro::saga
