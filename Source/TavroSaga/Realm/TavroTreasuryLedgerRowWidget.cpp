/*
 * Lays out and paints one ledger line as a single widget whose only child is the icon. Measuring,
 * arranging and painting all start from the same inner height and the same width constants, which
 * is what keeps the icon level with the texts. The texts are drawn straight from the stored row,
 * without a text widget for each cell. The fonts are shared by all rows, so building a row creates
 * no fonts once they exist.
 */
#include "TavroSaga/Realm/TavroTreasuryLedgerRowWidget.h"

#include "TavroSaga/Interface/TavroInterfaceIcon.h"
#include "TavroSaga/Interface/TavroUiStyle.h"
#include "TavroSaga/Interface/TavroUiTheme.h"

#include "Platform/UI/Painter.h"
#include "Platform/UI/TextLayout.h"

#include <algorithm>

namespace tavro::saga {
namespace {

using platform::FontSetting;
using platform::UiVec2;

// The font is made on the first call and kept for the rest of the run, so the reference stays
// valid. The other font functions work the same way.
const FontSetting& TurnFont() {
    static const FontSetting Font = MakeUiFont(14, "Regular");
    return Font;
}
const FontSetting& SourceFont() {
    static const FontSetting Font = MakeUiFont(10, "Bold");
    return Font;
}
const FontSetting& DescriptionFont() {
    static const FontSetting Font = MakeUiFont(12, "Regular");
    return Font;
}
const FontSetting& GoldFont() {
    static const FontSetting Font = MakeUiFont(11, "Bold");
    return Font;
}
const FontSetting& BalanceFont() {
    static const FontSetting Font = MakeUiFont(14, "Regular");
    return Font;
}

using Row = STavroTreasuryLedgerRowWidget;

} // namespace

// The icon takes its kind from the stored row and not from the arguments, whose row has been moved
// from by then. This relies on the row being declared before the icon in the class.
STavroTreasuryLedgerRowWidget::STavroTreasuryLedgerRowWidget(FArguments Arguments)
    : Row(std::move(Arguments.Row_)), Background(std::move(Arguments.Background_)),
      Icon(platform::makeWidget<STavroInterfaceIcon>(STavroInterfaceIcon::Arguments()
                                                         .Kind(Row.IconKind)
                                                         .Size(kIconSize)
                                                         .Color(TavroUiTheme::InkMuted))) {}

// The tallest cell decides: source over description, turn, gold or icon. Balance is not measured
// because its font has the same size and face as the turn's. Should the balance font be changed,
// its line height belongs in this maximum too.
float STavroTreasuryLedgerRowWidget::InnerHeight(const platform::TextMeasurer& Text) const {
    const float Source = Text.lineHeight(SourceFont()) + Text.lineHeight(DescriptionFont());
    return std::max({Source, Text.lineHeight(TurnFont()), Text.lineHeight(GoldFont()), kIconSize});
}

UiVec2 STavroTreasuryLedgerRowWidget::computeDesiredSize(const platform::LayoutContext& Context,
                                                         float) const {
    // Source and description share one cell, so the wider of the two counts.
    const float Source =
        std::max(platform::measureLineWidth(Row.Source, SourceFont(), Context.text),
                 platform::measureLineWidth(Row.Description, DescriptionFont(), Context.text));
    // Texts of up to 200 give the smallest width, 20 + 52 + 34 + 200 + 72 + 80 = 458. A
    // description 260 wide raises it to 518.
    return {2 * kPaddingX + kTurnWidth + kIconWidth + std::max(kSourceWidth, Source) + kGoldWidth +
                kBalanceWidth,
            2 * kPaddingY + InnerHeight(Context.text)};
}

void STavroTreasuryLedgerRowWidget::arrangeChildren(const platform::LayoutContext& Context,
                                                    const platform::WidgetGeometry& Geometry,
                                                    std::vector<platform::ArrangedChild>& Out) const {
    // With an inner height of 30 the icon's top is 5 + (30 - 20) / 2 = 10. Painting centres its
    // texts by the same formula.
    const float Top = kPaddingY + (InnerHeight(Context.text) - kIconSize) / 2;
    Out.push_back({Icon, Geometry.child({kPaddingX + kTurnWidth, Top}, {kIconSize, kIconSize})});
}

int STavroTreasuryLedgerRowWidget::onPaint(platform::PaintContext& Context,
                                           const platform::WidgetGeometry& Geometry, int Layer) const {
    platform::Painter Painter(Context, Geometry);
    const platform::TextMeasurer& Text = Context.layout.text;
    Painter.box(Layer, {0, 0, Geometry.size.x, Geometry.size.y}, Background, Row.Shade);
    // The texts go one layer above the shade, so that the background cannot cover them.
    const int TextLayer = Layer + 1;
    const float Inner = InnerHeight(Text);
    // Each cell's text is centred in the row's height; gold and balance lean on their cells' right edges.
    const auto Centred = [&](float Height) { return kPaddingY + (Inner - Height) / 2; };
    // The right-hand cells are measured from the row's actual right edge, so extra width goes to
    // the source cell. In a row 458 wide, balance ends at 448, gold at 368, and the source starts
    // at 96.
    const float Right = Geometry.size.x - kPaddingX;
    const float BalanceRight = Right;
    const float GoldRight = Right - kBalanceWidth;
    const float SourceLeft = kPaddingX + kTurnWidth + kIconWidth;

    Painter.text(TextLayer, {kPaddingX, Centred(Text.lineHeight(TurnFont()))}, Row.Turn, TurnFont(),
                 TavroUiTheme::InkMuted);
    // The two lines are centred as one block, with the description directly under the source.
    const float SourceHeight = Text.lineHeight(SourceFont()) + Text.lineHeight(DescriptionFont());
    const float SourceTop = Centred(SourceHeight);
    Painter.text(TextLayer, {SourceLeft, SourceTop}, Row.Source, SourceFont(), TavroUiTheme::Ink);
    Painter.text(TextLayer, {SourceLeft, SourceTop + Text.lineHeight(SourceFont())}, Row.Description,
                 DescriptionFont(), TavroUiTheme::InkMuted);
    // Subtracting the measured width makes the figures end on the cell's edge, so the digits of
    // successive rows line up.
    Painter.text(TextLayer,
                 {GoldRight - platform::measureLineWidth(Row.Gold, GoldFont(), Text),
                  Centred(Text.lineHeight(GoldFont()))},
                 Row.Gold, GoldFont(), Row.GoldColour);
    Painter.text(TextLayer,
                 {BalanceRight - platform::measureLineWidth(Row.Balance, BalanceFont(), Text),
                  Centred(Text.lineHeight(BalanceFont()))},
                 Row.Balance, BalanceFont(), TavroUiTheme::Ink);
    // Reports the highest layer used, so that whatever is painted next can go above both the texts
    // and the icon.
    return std::max(TextLayer, paintChildren(Context, Geometry, TextLayer));
}

} // namespace tavro::saga
