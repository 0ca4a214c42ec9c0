/*
 * Shows the treasury's totals and its lines in two scrolling lists, incoming and outgoing. The
 * frame is built once; after that only the contents of the two lists are replaced, when the
 * generation number read on a tick differs from the one they were built for. The totals do not
 * wait for that, since their cards are bound to functions that read them afresh. All data comes
 * through getters that may be unset, in which case the screen shows zero totals and no lines.
 */
#include "TavroSaga/Realm/TavroTreasuryLedgerScreen.h"

#include "TavroSaga/Controller/Services/TavroKeyTable.h"
#include "TavroSaga/Interface/TavroInterfaceIcon.h"
#include "TavroSaga/Interface/TavroShownWhen.h"
#include "TavroSaga/Interface/TavroTextBlock.h"
#include "TavroSaga/Interface/TavroUiStyle.h"
#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Realm/TavroTreasuryLedgerRowWidget.h"
#include "TavroSaga/Realm/TavroTreasuryLedgerRows.h"
#include "TavroSaga/Text/FormattedLine.h"
#include "TavroSaga/Text/GoldFigures.h"

#include "Platform/UI/Border.h"
#include "Platform/UI/Box.h"
#include "Platform/UI/ScrollBox.h"
#include "Platform/UI/Spacer.h"
#include "Platform/UI/StackBox.h"
#include "Platform/UI/TextBlock.h"

namespace tavro::saga {
namespace {

using platform::Border;
using platform::Box;
using platform::HorizontalAlignment;
using platform::HorizontalBox;
using platform::makeWidget;
using platform::SlotSize;
using platform::StackBox;
using platform::TextBlock;
using platform::UiColour;
using platform::UiMargin;
using platform::VerticalAlignment;
using platform::VerticalBox;
using platform::WidgetColour;

constexpr UiColour kHintInk{0.75f, 0.72f, 0.62f, 1};
constexpr UiColour kFootInk{0.6f, 0.58f, 0.5f, 1};
// Taken from the row widget rather than repeated, so that the header and the rows cannot drift
// apart.
constexpr float kTurnWidth = STavroTreasuryLedgerRowWidget::kTurnWidth;
constexpr float kIconWidth = STavroTreasuryLedgerRowWidget::kIconWidth;
constexpr float kSourceWidth = STavroTreasuryLedgerRowWidget::kSourceWidth;
constexpr float kGoldWidth = STavroTreasuryLedgerRowWidget::kGoldWidth;
constexpr float kBalanceWidth = STavroTreasuryLedgerRowWidget::kBalanceWidth;
constexpr float kIconSize = STavroTreasuryLedgerRowWidget::kIconSize;
constexpr auto kIncomingIcon = static_cast<std::uint8_t>(ETavroInterfaceIconKind::Octagon);
constexpr auto kOutgoingIcon = static_cast<std::uint8_t>(ETavroInterfaceIconKind::RisingZigzag);

// Fixes only the width and leaves the height to the content.
std::shared_ptr<platform::Widget> Cell(std::shared_ptr<platform::Widget> Content, float Width) {
    return makeWidget<Box>(Box::Arguments().content(std::move(Content)).width(Width));
}

std::shared_ptr<platform::Widget> Icon(std::uint8_t Kind, UiColour Colour) {
    return makeWidget<STavroInterfaceIcon>(
        STavroInterfaceIcon::Arguments().Kind(Kind).Size(kIconSize).Color(Colour));
}

// The heading's icon marks the whole list. The icons in the rows come from each line's kind
// instead.
std::shared_ptr<platform::Widget> MakeSectionHeading(std::uint8_t IconKind, std::string_view Title) {
    return makeWidget<HorizontalBox>(
        HorizontalBox::Arguments()
            .slot(StackBox::Slot(Icon(IconKind, TavroUiTheme::Bronze))
                      .verticalAlignment(VerticalAlignment::Center))
            .slot(StackBox::Slot(MakeTextBlock(std::string(Title), MakeUiFont(15, "Bold"), TavroUiTheme::Ink))
                      .padding(UiMargin{8, 0, 0, 0})
                      .verticalAlignment(VerticalAlignment::Center)));
}

// Our bold face is wider than the columns were drawn for: at 13 "BALANCE" and "TURN" ran past their cells.
constexpr std::int32_t kHeaderCaptionSize = 11;

std::shared_ptr<platform::Widget> MakeHeaderCell(std::string_view Caption, float Width) {
    return Cell(
        MakeTextBlock(std::string(Caption), MakeUiFont(kHeaderCaptionSize, "Bold"), TavroUiTheme::InkMuted),
        Width);
}

// The padding of 10 equals the row widget's horizontal padding, so the captions start at the same
// left edge as the cells beneath them. The empty caption holds the icon column's place, and SOURCE
// takes the spare width just as the source cell does in a row.
std::shared_ptr<platform::Widget> MakeColumnHeader() {
    return makeWidget<Border>(
        Border::Arguments()
            .background(platform::Brush::solid(UiColour::white()))
            .backgroundColour(TavroUiTheme::Panel)
            .padding(UiMargin::all(10))
            .content(makeWidget<HorizontalBox>(
                HorizontalBox::Arguments()
                    .slot(StackBox::Slot(MakeHeaderCell("TURN", kTurnWidth)))
                    .slot(StackBox::Slot(MakeHeaderCell("", kIconWidth)))
                    .slot(StackBox::Slot(MakeHeaderCell("SOURCE", kSourceWidth)).size(SlotSize::fill()))
                    .slot(StackBox::Slot(MakeHeaderCell("GOLD", kGoldWidth)))
                    .slot(StackBox::Slot(MakeHeaderCell("BALANCE", kBalanceWidth))))));
}

} // namespace

// The order matters. The brushes are set before the layout, which uses the card brush, and the
// layout creates the two lists that the first rebuild clears and fills.
STavroTreasuryLedgerScreen::STavroTreasuryLedgerScreen(FArguments Arguments)
    : Getters(std::move(Arguments)), CardBrush(MakeRoundedBoxBrush(0, 7)),
      RowBrush(platform::Brush::solid(UiColour::white())) {
    setContent(BuildLayout());
    Rebuild();
}

// An unset getter gives default totals, so the cards need no check of their own.
FTavroTreasuryTotals STavroTreasuryLedgerScreen::ReadTotals() const {
    return Getters.Totals_ ? Getters.Totals_() : FTavroTreasuryTotals{};
}

// Without a getter the generation stays 0, so ticks never see a change after the first build.
std::uint64_t STavroTreasuryLedgerScreen::ReadGeneration() const {
    return Getters.Generation_ ? Getters.Generation_() : 0;
}

// The label is fixed text, while the value is bound to the function, so a card follows the
// treasury without being rebuilt.
std::shared_ptr<platform::Widget>
STavroTreasuryLedgerScreen::MakeTotalCard(std::string_view Label, std::function<std::string()> Value) const {
    return makeWidget<Border>(Border::Arguments()
                                  .background(CardBrush)
                                  .backgroundColour(TavroUiTheme::Background)
                                  .padding(UiMargin::symmetric(14, 10))
                                  .content(makeWidget<VerticalBox>(
                                      VerticalBox::Arguments()
                                          .slot(StackBox::Slot(MakeTextBlock(
                                              std::string(Label), MakeUiFont(13, "Bold"), TavroUiTheme::Ink)))
                                          .slot(StackBox::Slot(MakeTextBlock(
                                              platform::Attribute<std::string>::bound(std::move(Value)),
                                              MakeUiFont(18, "Bold"), TavroUiTheme::Ink))))));
}

// Runs once, from the constructor. Several bound functions in here capture the screen itself, so
// the widgets made here must not be read after the screen is gone.
std::shared_ptr<platform::Widget> STavroTreasuryLedgerScreen::BuildLayout() {
    auto Header = makeWidget<HorizontalBox>(
        HorizontalBox::Arguments()
            .slot(StackBox::Slot(MakeTextBlock(std::string("THE TREASURY LEDGER"), MakeUiFont(20, "Bold"),
                                               TavroUiTheme::Bronze)))
            .slot(StackBox::Slot(MakeTextBlock(std::string(KeyHintFor(ETavroKeyScope::Map,
                                                                      ETavroKeyAction::CancelContext)) +
                                                   " closes",
                                               MakeUiFont(13, "Regular"), kHintInk))
                      .padding(UiMargin{64, 0, 0, 0})
                      .verticalAlignment(VerticalAlignment::Center)));

    auto TotalsRow = makeWidget<HorizontalBox>(HorizontalBox::Arguments());
    // Each card reads the totals for itself and picks one figure. Only the outlay passes the
    // outlay flow to the formatter; the income figures use its default.
    const std::pair<std::string_view, std::function<std::string()>> Cards[] = {
        {"IN THE TREASURY", [this] { return FormatGold(ReadTotals().Gold) + " gold"; }},
        {"LIFETIME INCOME", [this] { return FormatGoldChange(ReadTotals().Earned); }},
        {"LIFETIME OUTLAY", [this] { return FormatGoldChange(ReadTotals().Spent, ETavroGoldFlow::Outlay); }},
        {"PER COMPLETED TURN", [this] { return FormatGoldChange(ReadTotals().IncomePerTurn); }},
    };
    // The cards share the width equally. The first has no left padding and the others have 8,
    // which puts gaps between the cards but none at the outer edge.
    for (std::size_t Index = 0; Index < std::size(Cards); ++Index) {
        TotalsRow->addSlot(StackBox::Slot(MakeTotalCard(Cards[Index].first, Cards[Index].second))
                               .size(SlotSize::fill())
                               .padding(UiMargin{Index == 0 ? 0.0f : 8.0f, 0, 0, 0}));
    }

    // The lists are kept as members because a rebuild refills these same widgets, leaving the
    // scroll boxes around them in place.
    IncomingList = makeWidget<VerticalBox>(VerticalBox::Arguments());
    OutgoingList = makeWidget<VerticalBox>(VerticalBox::Arguments());
    // Builds one side of the screen: heading, column header, then the scrolling list. The header
    // sits outside the scroll box, so the captions stay in view while the lines move.
    const auto Column = [](std::uint8_t IconKind, std::string_view Title,
                           const std::shared_ptr<VerticalBox>& List) {
        // The parchment brush can be null, and a plain background colour then stands in for it.
        const platform::Brush* Scroll = GetParchmentScrollBrush();
        return makeWidget<Border>(
            Border::Arguments()
                .background(Scroll != nullptr ? *Scroll : platform::Brush::solid(TavroUiTheme::Background))
                .padding(UiMargin::all(24))
                .content(makeWidget<VerticalBox>(
                    VerticalBox::Arguments()
                        .slot(
                            StackBox::Slot(MakeSectionHeading(IconKind, Title)).padding(UiMargin{0, 0, 0, 8}))
                        .slot(StackBox::Slot(MakeColumnHeader()))
                        .slot(StackBox::Slot(makeWidget<platform::ScrollBox>(
                                                 platform::ScrollBox::Arguments().slot(List)))
                                  .size(SlotSize::fill())))));
    };
    auto ListsRow = makeWidget<HorizontalBox>(
        HorizontalBox::Arguments()
            .slot(StackBox::Slot(Column(kIncomingIcon, "INCOMING", IncomingList)).size(SlotSize::fill()))
            .slot(StackBox::Slot(Column(kOutgoingIcon, "OUTGOING", OutgoingList))
                      .size(SlotSize::fill())
                      .padding(UiMargin{8, 0, 0, 0})));

    auto EmptyNote = MakeTextBlock(std::string(kEmptyNote), MakeUiFont(9, "Italic"), kHintInk);
    // Bound to the row count, which covers both lists, so the note shows only while neither has a
    // line and needs no call from the rebuild.
    EmptyNote->setVisibility(
        platform::Attribute<platform::Visibility>::bound([this] { return ShownWhen(RowCount == 0); }));

    return makeWidget<Border>(
        Border::Arguments()
            .background(platform::Brush::solid(UiColour::white()))
            .backgroundColour(TavroUiTheme::Night)
            .padding(UiMargin::symmetric(18, 14))
            .content(makeWidget<VerticalBox>(
                VerticalBox::Arguments()
                    .slot(StackBox::Slot(Header).padding(UiMargin{0, 0, 0, 10}))
                    .slot(StackBox::Slot(TotalsRow).padding(UiMargin{0, 0, 0, 10}))
                    .slot(StackBox::Slot(ListsRow).size(SlotSize::fill()))
                    .slot(StackBox::Slot(EmptyNote).padding(UiMargin{0, 10, 0, 0}))
                    .slot(StackBox::Slot(
                              MakeTextBlock(std::string("Totals and lines are the treasury's canonical "
                                                        "record. They survive save, load, and replay."),
                                            MakeUiFont(13, "Regular"), kFootInk))
                              .padding(UiMargin{0, 6, 0, 0})))));
}

// Compares numbers on each tick and rebuilds only on a difference, so an unchanged ledger costs
// one getter call. The test is for inequality, not for a larger number, so a generation that goes
// back, say from 7 to 3, also rebuilds.
void STavroTreasuryLedgerScreen::tick(const platform::WidgetGeometry& Geometry, float DeltaSeconds) {
    CompoundWidget::tick(Geometry, DeltaSeconds);
    if (BuiltGeneration != ReadGeneration()) {
        Rebuild();
    }
}

// Starts from empty lists every time, so it can be called again without doubling lines.
void STavroTreasuryLedgerScreen::Rebuild() {
    IncomingList->clearSlots();
    OutgoingList->clearSlots();
    // Reset before the early return below, so that a ledger without lines brings up the empty
    // note.
    RowCount = 0;
    // Also recorded before the early return. Otherwise a missing line list would leave the old
    // number in place and cause a rebuild on every tick.
    BuiltGeneration = ReadGeneration();
    const std::vector<FTavroLedgerLine>* Lines = Getters.Lines_ ? Getters.Lines_() : nullptr;
    if (Lines == nullptr) {
        return;
    }
    // The split points into the getter's vector and is used only within this call. The row widgets
    // hold their own texts, so they do not depend on that vector afterwards.
    const FTavroLedgerSplit Split = SplitNewestFirst(*Lines);
    // The index restarts at 0 for each list, so the newest line of both lists gets the same shade
    // and the alternation is not disturbed by lines that went to the other list.
    const auto Fill = [this](const std::vector<const FTavroLedgerLine*>& From, VerticalBox& Into) {
        for (std::size_t Index = 0; Index < From.size(); ++Index) {
            Into.addSlot(StackBox::Slot(
                makeWidget<STavroTreasuryLedgerRowWidget>(STavroTreasuryLedgerRowWidget::Arguments()
                                                              .Row(MakeLedgerRow(*From[Index], Index))
                                                              .Background(RowBrush))));
            ++RowCount;
        }
    };
    Fill(Split.Incoming, *IncomingList);
    Fill(Split.Outgoing, *OutgoingList);
}

} // namespace tavro::saga
