#include "TavroSaga/Map/TavroYieldDisplayLook.h"

#include <array>
#include <cstddef>

namespace tavro::saga {
namespace {

const std::array<FTavroYieldDisplayLook, 3> kYieldDisplayLooks = {{
    {"FULL",
     "YIELDS · FULL  [Y]",
     "Full — tile-yield icons and exact number badges at readable zoom. Press Y or click for Subtle.",
     {1, 1, 1, 1}},
    {"30%",
     "YIELDS · SUBTLE  [Y]",
     "Subtle — tile-yield icons and exact number badges at 30% opacity. Press Y or click to Hide.",
     {0.72f, 0.72f, 0.72f, 1}},
    {"OFF",
     "YIELDS · HIDDEN  [Y]",
     "Hidden — no tile-yield icons or number badges. Press Y or click for Full.",
     {0.42f, 0.42f, 0.42f, 1}},
}};

} // namespace

const FTavroYieldDisplayLook& YieldDisplayLookFor(ETavroYieldDisplayMode Mode) {
    const auto Index = static_cast<std::size_t>(Mode);
    return kYieldDisplayLooks[Index < kYieldDisplayLooks.size() ? Index : 0];
}

const FTavroYieldDisplayLook& CurrentYieldDisplayLook() {
    return YieldDisplayLookFor(TavroUiTheme::GetYieldDisplayMode());
}

std::uint8_t NextYieldDisplayMode(std::uint8_t Mode) {
    return Mode == 1 ? 2 : Mode == 2 ? 0 : 1;
}

} // namespace tavro::saga
