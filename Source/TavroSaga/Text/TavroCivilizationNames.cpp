/*
 * Maps a civilization number to its English name, with 0 and unknown numbers sharing the default
 * text.
 */
#include "TavroSaga/Text/TavroCivilizationNames.h"

namespace tavro::saga {

std::string CivilizationDisplayName(std::uint8_t Civilization) {
    switch (Civilization) {
    case 1:
        return "Greece";
    case 2:
        return "Persia";
    default:
        return "Unassigned civilization";
    }
}

} // namespace tavro::saga
