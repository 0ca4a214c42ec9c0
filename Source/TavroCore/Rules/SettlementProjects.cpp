/*
 * Looks up settlement projects by their raw byte and answers questions about cost, art, domain,
 * revision and state version. General facts come from the project table, and unit facts from the
 * unit rows derived from it. Unknown bytes, 0 included, yield null, empty, zero or false, so
 * callers can pass unchecked values.
 */
#include "Rules/SettlementProjects.h"

namespace tavro {

// Null also for a real project that trains no unit, such as Storehouse (2).
const UnitProjectRow* findUnitProjectRow(std::uint8_t project) {
    for (const UnitProjectRow& row : UnitProjectTable) {
        if (row.project == project) {
            return &row;
        }
    }
    return nullptr;
}

std::optional<SettlementProjectDescriptor> findSettlementProject(std::uint8_t project) {
    const SettlementProjectRow* row = findSettlementProjectRow(project);
    if (row == nullptr) {
        return std::nullopt;
    }
    return SettlementProjectDescriptor{row->project, row->requiredArt, row->cost,
                                       findUnitProjectRow(project)};
}

std::uint32_t projectProductionCost(std::uint8_t project) {
    const SettlementProjectRow* row = findSettlementProjectRow(project);
    return row != nullptr ? row->cost : 0;
}

// A 0 is ambiguous: a Farm needs no art, and an unknown byte gives 0 too.
std::uint8_t projectRequiredArt(std::uint8_t project) {
    const SettlementProjectRow* row = findSettlementProjectRow(project);
    return row != nullptr ? row->requiredArt : 0;
}

bool isNavalProject(std::uint8_t project) {
    const UnitProjectRow* row = findUnitProjectRow(project);
    return row != nullptr && row->domain == static_cast<std::uint32_t>(MovementDomain::Naval);
}

bool projectAvailableInRevision(std::uint8_t project, GameplayRevision revision) {
    const SettlementProjectRow* row = findSettlementProjectRow(project);
    if (row == nullptr) {
        return false;
    }
    // Unit projects follow their unit kind's own availability, so the range test below covers only
    // buildings and the caravan.
    if (row->unitKind != 0) {
        return unitKindAvailableInRevision(row->unitKind, revision);
    }
    // First-revision buildings pass without any upper bound; the caravan needs 19 up to the latest
    // revision.
    return row->firstRevision == kFirstGameplayRevision ||
           (revision >= row->firstRevision && revision <= kLatestGameplayRevision);
}

std::optional<std::uint32_t> firstStateVersionForProject(std::uint8_t project) {
    const SettlementProjectRow* row = findSettlementProjectRow(project);
    if (row == nullptr) {
        return std::nullopt;
    }
    return row->firstStateVersion;
}

// A Market is storable from state version 25, so 24 gives false.
bool projectStorableAtVersion(std::uint8_t project, std::uint32_t stateVersion) {
    const std::optional<std::uint32_t> first = firstStateVersionForProject(project);
    return first.has_value() && stateVersion >= *first;
}

} // namespace tavro
