/*
 * Spells a formation number as the catalog's text code, 7 as "U007", and finds the core row by
 * that same text.
 */
#include "TavroSaga/Research/TavroUnitCatalogRow.h"

#include <cstdio>

namespace tavro::saga {

std::string FormatUnitCode(std::uint16_t Code) {
    if (Code == kSupplyCaravanUnitCode) {
        return "S03";
    }
    char Text[8] = {};
    std::snprintf(Text, sizeof(Text), "U%03u", static_cast<unsigned>(Code));
    return Text;
}

const tavro::UnitDefinition* FindUnitCatalogRow(std::uint16_t Code) {
    return tavro::findUnitDefinition(FormatUnitCode(Code));
}

} // namespace tavro::saga
