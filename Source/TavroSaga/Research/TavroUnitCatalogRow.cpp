#include "TavroSaga/Research/TavroUnitCatalogRow.h"

#include <cstdio>

namespace tavro::saga {

const tavro::UnitDefinition* FindUnitCatalogRow(std::uint16_t Code) {
    char Text[8] = {};
    if (Code == kSupplyCaravanUnitCode) {
        std::snprintf(Text, sizeof(Text), "S03");
    } else {
        std::snprintf(Text, sizeof(Text), "U%03u", static_cast<unsigned>(Code));
    }
    return tavro::findUnitDefinition(Text);
}

} // namespace tavro::saga
