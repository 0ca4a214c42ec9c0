#include "TavroSaga/Realm/TavroTreasuryLedgerRows.h"

#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Text/FormattedLine.h"

#include <array>

namespace tavro::saga {
namespace {

using List = ETavroLedgerList;
using Kind = ETavroLedgerKind;

// Icons: 11 the scales of spending, 20 the road, 21 the market stall.
constexpr std::array<FTavroLedgerKindRow, 9> KindRows{{
    {Kind::CaravanRoad, "Caravan road", 20, List::Incoming},
    {Kind::Market, "Market", 21, List::Incoming},
    {Kind::CapturedMarket, "Captured Market", 21, List::Incoming},
    {Kind::Procurement, "Procurement", 11, List::Outgoing},
    {Kind::RoadOpened, "Road opened", 20, List::Incoming},
    {Kind::MarketBuilt, "Market built", 21, List::Incoming},
    {Kind::LocalCommerce, "Local commerce", 21, List::Incoming},
    {Kind::CityPriority, "City priority", 11, List::Outgoing},
    {Kind::ForwardProvisions, "Forward provisions", 20, List::Outgoing},
}};

constexpr std::string_view kNoGold = "—";

} // namespace

const FTavroLedgerKindRow& FindLedgerKindRow(ETavroLedgerKind LineKind) {
    const auto Index = static_cast<std::size_t>(LineKind);
    return Index < KindRows.size() ? KindRows[Index] : KindRows[0];
}

FTavroLedgerRow MakeLedgerRow(const FTavroLedgerLine& Line, std::size_t ShadeIndex) {
    const FTavroLedgerKindRow& KindRow = FindLedgerKindRow(Line.Kind);
    FTavroLedgerRow Row;
    Row.Turn = FormatLine("%llu", {Line.Turn});
    Row.IconKind = KindRow.IconKind;
    Row.Source = std::string(KindRow.SourceLabel);
    Row.Description = Line.Label;
    if (KindRow.List == List::Outgoing) {
        Row.Gold = FormatLine("-%llu", {Line.Amount});
        Row.GoldColour = TavroUiTheme::Danger;
    } else if (Line.Amount == 0) {
        // A road opened or a market built pays nothing yet.
        Row.Gold = std::string(kNoGold);
        Row.GoldColour = TavroUiTheme::InkMuted;
    } else {
        Row.Gold = FormatLine("+%llu", {Line.Amount});
        Row.GoldColour = TavroUiTheme::Success;
    }
    Row.Balance = FormatLine("%llu", {Line.BalanceAfter});
    Row.Shade = ShadeIndex % 2 == 1 ? TavroUiTheme::Panel : TavroUiTheme::Background;
    return Row;
}

FTavroLedgerSplit SplitNewestFirst(const std::vector<FTavroLedgerLine>& Lines) {
    FTavroLedgerSplit Split;
    for (auto Line = Lines.rbegin(); Line != Lines.rend(); ++Line) {
        auto& Into = FindLedgerKindRow(Line->Kind).List == List::Outgoing ? Split.Outgoing : Split.Incoming;
        Into.push_back(&*Line);
    }
    return Split;
}

} // namespace tavro::saga
