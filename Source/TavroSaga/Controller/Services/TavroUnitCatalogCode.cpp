/*
 * Turns a unit kind into the number behind its catalog code's first character, with 0 for a
 * missing, malformed or oversized code.
 */
#include "TavroSaga/Controller/Services/TavroUnitCatalogCode.h"

#include "Rules/UnitCatalog.h"

namespace tavro::saga {

std::uint16_t GetUnitCatalogCode(std::uint8_t UnitKind) {
    const tavro::UnitDefinition* Definition = tavro::findUnitDefinitionByKind(UnitKind);
    if (Definition == nullptr || Definition->code.size() < 2) {
        return 0;
    }
    std::uint32_t Number = 0;
    for (const char Digit : Definition->code.substr(1)) {
        // Stopping above 6553 keeps Number within 65539; 65536 to 65539 then fail the final range
        // check.
        if (Digit < '0' || Digit > '9' || Number > 6553) {
            return 0;
        }
        Number = Number * 10 + static_cast<std::uint32_t>(Digit - '0');
    }
    return Number <= 0xFFFF ? static_cast<std::uint16_t>(Number) : 0;
}

} // namespace tavro::saga
