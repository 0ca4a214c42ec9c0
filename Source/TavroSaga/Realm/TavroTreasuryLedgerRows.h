#pragma once

#include "TavroSaga/Interface/TavroInterfaceIconKind.h"
#include "TavroSaga/Session/TavroLedgerLine.h"

#include "Platform/UI/UiColour.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavro::saga {

// The two lists of the ledger screen.
enum class ETavroLedgerList : std::uint8_t { Incoming, Outgoing };

// How the screen shows one kind of ledger line.
struct FTavroLedgerKindRow {
    ETavroLedgerKind Kind;
    std::string_view SourceLabel;
    ETavroInterfaceIconKind IconKind;
    ETavroLedgerList List;
};

// The kind's row; a kind outside the table reads as a caravan road.
const FTavroLedgerKindRow& FindLedgerKindRow(ETavroLedgerKind Kind);

// Everything one drawn row of the ledger says, in its cells' order, with its colours.
struct FTavroLedgerRow {
    std::string Turn;
    std::uint8_t IconKind = 0;
    std::string Source;
    std::string Description;
    std::string Gold;
    platform::UiColour GoldColour;
    std::string Balance;
    platform::UiColour Shade;
};

// The row of a line that is the ShadeIndex-th of its list (from 0, newest first): odd rows on the panel
// colour, even ones on the background.
FTavroLedgerRow MakeLedgerRow(const FTavroLedgerLine& Line, std::size_t ShadeIndex);

// The lines of each list, newest first: the last line of the holder's list heads its list.
struct FTavroLedgerSplit {
    std::vector<const FTavroLedgerLine*> Incoming;
    std::vector<const FTavroLedgerLine*> Outgoing;
};
FTavroLedgerSplit SplitNewestFirst(const std::vector<FTavroLedgerLine>& Lines);

} // namespace tavro::saga
