/*
 * Holds the fixed table of support formations as compile-time data and hands it out as a read-only
 * span. Each entry goes through one helper, which takes the texts and the domain that differ
 * between formations and fills in the unit class and the two marker bytes they share. The array
 * and the literals behind its string views last as long as the program, so callers may keep the
 * span without copying or freeing anything.
 */
#include "Rules/SupportFormationCatalog.h"
#include "Rules/UnitCatalog.h"

#include <array>

namespace tavro {

namespace {

using enum CatalogDomain;

// Six of the seven parameters are string views, so the compiler accepts swapped texts without
// complaint; keep the order when adding a row.
constexpr SupportFormationDefinition row(std::string_view code, std::string_view contentId,
                                         std::string_view name, CatalogDomain domain,
                                         std::string_view prerequisite, std::string_view trait,
                                         std::string_view weakness) {
    // The values are matched to members by position, so this list must follow the member order of
    // SupportFormationDefinition. The enums are cast because the struct stores plain bytes: for
    // S05, Naval becomes 2 and Specialist becomes 16.
    return SupportFormationDefinition{code,
                                      contentId,
                                      name,
                                      static_cast<std::uint8_t>(domain),
                                      static_cast<std::uint8_t>(UnitClass::Specialist),
                                      prerequisite,
                                      trait,
                                      weakness,
                                      kSupportFormationMarker,
                                      kSupportFormationPresentationMarker};
}

// clang-format off
constexpr std::array<SupportFormationDefinition, kSupportFormationCatalogSize> kSupportFormations{{
    row("S01", "tavro_saga.support.recon-scout", "Recon Scout", Ground, "Watch Cairns / none",
        "Pathfinder: reveals the ground ahead of the army", "Unarmed; lost if caught alone"),
    row("S02", "tavro_saga.support.military-engineer", "Military Engineer", Ground, "Siegecraft / timber",
        "Field Works: builds camps, bridges and siege lines", "Vulnerable while working"),
    row("S03", "tavro_saga.support.supply-caravan", "Supply Caravan", Ground, "Era One / Weaving / rules20",
        "Provisions: carries supply to isolated formations", "Unarmed; slow on rough ground"),
    row("S04", "tavro_saga.support.field-medical-service", "Field Medical Service", Ground, "Herbal Lore / none",
        "Field Care: wounded formations recover faster nearby", "Unarmed; must stay behind the lines"),
    row("S05", "tavro_saga.support.naval-transport", "Naval Transport", Naval, "Oared Galleys / timber",
        "Sealift: carries land formations across water", "Helpless without escorts"),
    row("S06", "tavro_saga.support.fleet-replenishment-ship", "Fleet Replenishment Ship", Naval, "Industrialization / coal",
        "Underway Supply: keeps a fleet at sea longer", "Slow; a prize for raiders"),
    row("S07", "tavro_saga.support.reconnaissance-aircraft", "Reconnaissance Aircraft", Air, "Flight / oil",
        "Aerial Survey: sees far behind the front", "Unarmed; easy prey for fighters"),
    row("S08", "tavro_saga.support.airborne-early-warning", "Airborne Early Warning", Air, "Radar / electronics",
        "Early Warning: spots aircraft and ships at great range", "Large and slow; guarded by fighters"),
    row("S09", "tavro_saga.support.tanker-aircraft", "Tanker Aircraft", Air, "Jet Propulsion / oil",
        "Refueling: extends the reach of air sorties", "Unarmed; must keep away from the fight"),
    row("S10", "tavro_saga.support.air-transport-transport-helicopter", "Air Transport / Transport Helicopter", Air, "Rotary Flight / oil",
        "Airlift: moves troops and supplies by air", "Vulnerable to air defense when landing"),
    row("S11", "tavro_saga.support.recovery-and-decontamination-team", "Recovery and Decontamination Team", Ground, "Combined Arms / none",
        "Recovery: restores damaged vehicles and cleans poisoned ground", "Unarmed; slow to set up"),
    row("S12", "tavro_saga.support.combat-search-and-rescue", "Combat Search and Rescue", Air, "Rotary Flight / electronics",
        "Rescue: brings downed crews home", "Must fly into danger to work"),
}};
// clang-format on

} // namespace

// A code's index is its number minus one, so S03 sits at index 2. If kSupportFormationCatalogSize
// grew without a new row, the build would still pass and the last entry would have empty texts and
// zero bytes.
std::span<const SupportFormationDefinition> supportFormationCatalog() {
    return kSupportFormations;
}

} // namespace tavro
