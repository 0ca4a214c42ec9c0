/*
 * Pairs each non-empty unit quotation with the asset name built from "quote" and the unit's
 * content id, in catalog order; units without a quotation are skipped.
 */
#include "TavroSaga/Audio/TavroNarrationScripts.h"

#include "TavroSaga/Audio/TavroNarration.h"

#include "Rules/UnitCatalog.h"

namespace tavro::saga {

std::vector<FTavroNarrationScript> ListNarrationScripts() {
    std::vector<FTavroNarrationScript> Scripts;
    // The unit cards read each unit's quotation.
    for (const tavro::UnitDefinition& Unit : tavro::unitCatalog()) {
        if (!Unit.quotation.empty()) {
            Scripts.push_back({MakeNarrationAssetName("quote", Unit.contentId), std::string(Unit.quotation)});
        }
    }
    return Scripts;
}

} // namespace tavro::saga
