/*
 * Decides how a ledger line is shown: its label, icon, list, sign and colours. A constant table
 * holds what depends on the kind alone, and both the row maker and the splitter look a line up
 * there, so a line's list and the sign of its gold agree. Amounts carry no direction themselves;
 * the kind's list supplies it.
 */
#include "TavroSaga/Realm/TavroTreasuryLedgerRows.h"

#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Text/FormattedLine.h"
#include "TavroSaga/Text/GoldFigures.h"

#include <array>

namespace tavro::saga {
namespace {

using List = ETavroLedgerList;
using Kind = ETavroLedgerKind;
using Icon = ETavroInterfaceIconKind;

// Roads travel with the pack animal, trade in the town with the market stall, and spending shows the
// rising zigzag of the outgoing list.
constexpr std::array<FTavroLedgerKindRow, 9> KindRows{{
    {Kind::CaravanRoad, "Caravan road", Icon::PackAnimal, List::Incoming},
    {Kind::Market, "Market", Icon::MarketStall, List::Incoming},
    {Kind::CapturedMarket, "Captured Market", Icon::MarketStall, List::Incoming},
    {Kind::Procurement, "Procurement", Icon::RisingZigzag, List::Outgoing},
    {Kind::RoadOpened, "Road opened", Icon::PackAnimal, List::Incoming},
    {Kind::MarketBuilt, "Market built", Icon::MarketStall, List::Incoming},
    {Kind::LocalCommerce, "Local commerce", Icon::MarketStall, List::Incoming},
    {Kind::CityPriority, "City priority", Icon::RisingZigzag, List::Outgoing},
    {Kind::ForwardProvisions, "Forward provisions", Icon::PackAnimal, List::Outgoing},
}};

constexpr std::string_view kNoGold = "—";

} // namespace

// The kind's numeric value is the index, and the Kind column is not compared. Rows must therefore
// stand in the order of the enumerators' values, and a new kind needs its row at the matching
// place. A value of 9 or more gives row 0.
const FTavroLedgerKindRow& FindLedgerKindRow(ETavroLedgerKind LineKind) {
    const auto Index = static_cast<std::size_t>(LineKind);
    return Index < KindRows.size() ? KindRows[Index] : KindRows[0];
}

FTavroLedgerRow MakeLedgerRow(const FTavroLedgerLine& Line, std::size_t ShadeIndex) {
    const FTavroLedgerKindRow& KindRow = FindLedgerKindRow(Line.Kind);
    FTavroLedgerRow Row;
    Row.Turn = FormatLine("%llu", {Line.Turn});
    Row.IconKind = static_cast<std::uint8_t>(KindRow.IconKind);
    Row.Source = std::string(KindRow.SourceLabel);
    Row.Description = Line.Label;
    // Tested before the zero amount, so an outgoing line of 0 is still written as an outlay and
    // not as a dash.
    if (KindRow.List == List::Outgoing) {
        Row.Gold = FormatGoldChange(Line.Amount, ETavroGoldFlow::Outlay);
        Row.GoldColour = TavroUiTheme::Danger;
    } else if (Line.Amount == 0) {
        // A road opened or a market built pays nothing yet.
        Row.Gold = std::string(kNoGold);
        Row.GoldColour = TavroUiTheme::InkMuted;
    } else {
        Row.Gold = FormatGoldChange(Line.Amount);
        Row.GoldColour = TavroUiTheme::Success;
    }
    Row.Balance = FormatGold(Line.BalanceAfter);
    // Index 0 gets the background colour, 1 the panel colour, 2 the background again.
    Row.Shade = ShadeIndex % 2 == 1 ? TavroUiTheme::Panel : TavroUiTheme::Background;
    return Row;
}

// Walks the lines backwards and hands out pointers into the given vector, so it must outlive the
// result and not be changed meanwhile. For a market, a procurement and then a caravan road,
// incoming holds the road and the market, and outgoing the procurement.
FTavroLedgerSplit SplitNewestFirst(const std::vector<FTavroLedgerLine>& Lines) {
    FTavroLedgerSplit Split;
    for (auto Line = Lines.rbegin(); Line != Lines.rend(); ++Line) {
        auto& Into = FindLedgerKindRow(Line->Kind).List == List::Outgoing ? Split.Outgoing : Split.Incoming;
        Into.push_back(&*Line);
    }
    return Split;
}

} // namespace tavro::saga
