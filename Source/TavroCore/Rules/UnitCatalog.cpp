/*
 * Looks up unit catalog rows by scanning from the start, returning a pointer into the catalog's
 * own span.
 */
#include "Rules/UnitCatalog.h"

namespace tavro {

const UnitDefinition* findUnitDefinition(std::string_view code) {
    for (const UnitDefinition& definition : unitCatalog()) {
        if (definition.code == code) {
            return &definition;
        }
    }
    return nullptr;
}

const UnitDefinition* findUnitDefinitionByKind(std::uint8_t unitKind) {
    for (const UnitDefinition& definition : unitCatalog()) {
        // A row with present 0 is skipped even when its kind matches.
        if (definition.present != 0 && definition.unitKind == unitKind) {
            return &definition;
        }
    }
    return nullptr;
}

} // namespace tavro
