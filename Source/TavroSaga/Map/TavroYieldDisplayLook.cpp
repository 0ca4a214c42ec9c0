/*
 * Keeps the texts and tint of three yield display modes in one table, indexed by the mode's
 * number, and picks a row by mode. Caption and tooltip are put together on request from a row and
 * the key table's entry for the yields action.
 */
#include "TavroSaga/Map/TavroYieldDisplayLook.h"

#include "TavroSaga/Controller/Services/TavroKeyTable.h"

#include <array>
#include <cstddef>

namespace tavro::saga {
namespace {

// Row order must follow the mode numbers, since the lookup casts the mode straight to an index.
const std::array<FTavroYieldDisplayLook, 3> kYieldDisplayLooks = {{
    {"FULL",
     "YIELDS · FULL",
     "Full — tile-yield icons and exact number badges at readable zoom.",
     "for Subtle.",
     {1, 1, 1, 1}},
    {"30%",
     "YIELDS · SUBTLE",
     "Subtle — tile-yield icons and exact number badges at 30% opacity.",
     "to Hide.",
     {0.72f, 0.72f, 0.72f, 1}},
    {"OFF",
     "YIELDS · HIDDEN",
     "Hidden — no tile-yield icons or number badges.",
     "for Full.",
     {0.42f, 0.42f, 0.42f, 1}},
}};

} // namespace

std::string YieldDisplayCaption(const FTavroYieldDisplayLook& Look) {
    return KeyBracketCaption(Look.Label, ETavroKeyScope::Map, ETavroKeyAction::CycleYields);
}

std::string YieldDisplayToolTip(const FTavroYieldDisplayLook& Look) {
    return std::string(Look.ToolTipLead) + " Press " +
           std::string(KeyHintFor(ETavroKeyScope::Map, ETavroKeyAction::CycleYields)) + " or click " +
           Look.ToolTipNext;
}

const FTavroYieldDisplayLook& YieldDisplayLookFor(ETavroYieldDisplayMode Mode) {
    const auto Index = static_cast<std::size_t>(Mode);
    return kYieldDisplayLooks[Index < kYieldDisplayLooks.size() ? Index : 0];
}

const FTavroYieldDisplayLook& CurrentYieldDisplayLook() {
    return YieldDisplayLookFor(TavroUiTheme::GetYieldDisplayMode());
}

// The cycle runs 0, 1, 2, 0. An unknown value such as 7 gives 1, the step after Full.
std::uint8_t NextYieldDisplayMode(std::uint8_t Mode) {
    return Mode == 1 ? 2 : Mode == 2 ? 0 : 1;
}

} // namespace tavro::saga
