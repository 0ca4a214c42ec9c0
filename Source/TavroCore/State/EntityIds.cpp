/*
 * Tests entity records for consistency and throws SerializationError at the first breach it meets,
 * without modifying anything. Ids are checked across five lists at once, while the other checks
 * hold one treasury account, polity or explorer, or the whole polity list, against a rule. The
 * market gold and explorer movement limits are worked out from the settlement list through the two
 * helpers here, so that list must come from the same state as the record being tested.
 */
#include "State/EntityIds.h"

#include "Foundation/SerializationError.h"
#include "Rules/ExplorerMovement.h"
#include "Rules/TreasuryLimits.h"
#include "State/SimulationState.h"

#include <algorithm>
#include <limits>
#include <string>

namespace tavro {

// Ids are pooled from all five lists because they share one sequence: a unit and a settlement with
// the same id clash just as two units would. When every list is empty, any nextEntityId passes.
void SimulationState::validateEntityIds(const std::vector<Settlement>& settlements,
                                        const std::vector<PopulationGroup>& populationGroups,
                                        const std::vector<Polity>& polities,
                                        const std::vector<Explorer>& explorers,
                                        const std::vector<Unit>& units, std::uint64_t nextEntityId) {
    std::vector<EntityId> ids;
    ids.reserve(settlements.size() + populationGroups.size() + polities.size() + explorers.size() +
                units.size());
    for (const Settlement& s : settlements) {
        ids.push_back(s.id);
    }
    for (const PopulationGroup& g : populationGroups) {
        ids.push_back(g.id);
    }
    for (const Polity& p : polities) {
        ids.push_back(p.id);
    }
    for (const Explorer& e : explorers) {
        ids.push_back(e.id);
    }
    for (const Unit& u : units) {
        ids.push_back(u.id);
    }
    // Sorting puts equal ids side by side, so comparing each id with its predecessor finds
    // duplicates even across lists. It also makes the lowest offending id the one reported.
    std::sort(ids.begin(), ids.end());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const EntityId id = ids[i];
        if (id == 0) {
            throw SerializationError("entity id 0 is invalid in the shared sequence");
        }
        if (i > 0 && id == ids[i - 1]) {
            throw SerializationError("entity id " + std::to_string(id) +
                                     " is duplicated in the shared sequence");
        }
        // The bound is exclusive: with nextEntityId 8, id 7 passes and id 8 throws.
        if (id >= nextEntityId) {
            throw SerializationError("entity id " + std::to_string(id) + " is not below the next entity id " +
                                     std::to_string(nextEntityId));
        }
    }
}

std::uint64_t settlementScaledBound(const std::vector<Settlement>& settlements, std::uint64_t a) {
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    // Widening before the multiplication keeps a product above 2^64 - 1 from wrapping at 64 bits
    // into a small bound that would reject valid states.
    const unsigned __int128 product = static_cast<unsigned __int128>(kMostGoldOfOneKindPerSettlementTurn) *
                                      a * static_cast<unsigned __int128>(settlements.size());
    return product > kMax ? kMax : static_cast<std::uint64_t>(product);
}

std::uint64_t countWayfaringSettlements(const std::vector<Settlement>& settlements, EntityId polity) {
    return static_cast<std::uint64_t>(
        std::count_if(settlements.begin(), settlements.end(), [&](const Settlement& s) {
            return s.ownerPolity == polity &&
                   s.focus == static_cast<std::uint8_t>(SettlementFocus::Wayfaring);
        }));
}

// With no settlements or a turn counter of 0 the bound is 0, so any market gold earned throws.
void checkMarketGoldHistory(const TreasuryAccount& account, const std::vector<Settlement>& settlements,
                            std::uint64_t turnCounter) {
    if (account.marketGoldEarned > settlementScaledBound(settlements, turnCounter)) {
        throw SerializationError("treasury market gold exceeds possible market history");
    }
}

void checkPolityCivilization(const Polity& polity, std::uint64_t index, bool populationsSeeded) {
    if (polity.civilization != 0 && !isPlayableCivilization(polity.civilization)) {
        throw SerializationError("polity civilization " + std::to_string(polity.civilization) +
                                 " is invalid at index " + std::to_string(index));
    }
    // The range test above lets 0 through, so it is refused here once populations are seeded: 0
    // passes only before seeding, 1 and 2 pass either way, and 3 has already thrown.
    if (populationsSeeded && polity.civilization == 0) {
        throw SerializationError("seeded polity has no civilization at index " + std::to_string(index));
    }
}

void checkSkirmishCivilizations(const std::vector<Polity>& polities) {
    // The size is tested first so that short-circuiting keeps the indexing off a list of fewer
    // than two polities. Civilization 0 is refused here whether or not populations are seeded.
    if (polities.size() != 2 || !isPlayableCivilization(polities[0].civilization) ||
        !isPlayableCivilization(polities[1].civilization) ||
        polities[0].civilization == polities[1].civilization) {
        throw SerializationError("skirmish civilizations must be playable and different");
    }
}

void checkExplorerMovement(const Explorer& explorer, const std::vector<Settlement>& settlements) {
    // The limit is recomputed from the settlements the explorer's owner holds, so other polities'
    // Wayfaring settlements don't raise it. Movement equal to the limit passes.
    const std::uint64_t maximum =
        explorerMovementLimit(countWayfaringSettlements(settlements, explorer.ownerPolity));
    if (explorer.currentMovement > maximum) {
        throw SerializationError("explorer current movement " + std::to_string(explorer.currentMovement) +
                                 " exceeds maximum " + std::to_string(maximum));
    }
}

} // namespace tavro
