/*
 * Takes the caravans and camps that polities at war with the mover have on one hex, and records
 * each loss as an event. Caravans go first, so the camp pass resets routes of surviving caravans
 * only. Victims are gathered in a loop and erased afterwards, because erasing inside the loop
 * would invalidate its iterators.
 */
#include "Rules/RuleFeatures.h"
#include "State/SimulationState.h"

#include <algorithm>

namespace tavro {

// An enemy at war that enters or strikes a hex takes the caravans and the camp it finds there.
void SimulationState::interceptCaravans(EntityId moverPolity, HexCoord hex) {
    if (!hasSupplyRoutes(gameplayRevision())) {
        return;
    }
    const auto lostToMover = [&](EntityId owner) {
        return owner != moverPolity && areAtWar(owner, moverPolity);
    };
    std::vector<EntityId> taken;
    for (const SupplyCaravan& caravan : supplyCaravans()) {
        const auto explorer = std::find_if(explorers().begin(), explorers().end(),
                                           [&](const Explorer& e) { return e.id == caravan.caravan; });
        // A caravan record holds no position of its own; the explorer with the same id supplies
        // it. A record without an explorer is passed over here.
        if (explorer == explorers().end() || explorer->location != hex || !lostToMover(caravan.ownerPolity)) {
            continue;
        }
        appendDomainEvent(SupplyCaravanEvent{.polity = caravan.ownerPolity,
                                             .caravan = caravan.caravan,
                                             .hex = hex,
                                             .action = static_cast<std::uint8_t>(CaravanAction::LostToEnemy),
                                             .amount = caravan.cargo});
        taken.push_back(caravan.caravan);
    }
    const auto isTaken = [&](EntityId id) {
        return std::find(taken.begin(), taken.end(), id) != taken.end();
    };
    // Record and explorer share one id and must go together: caravanStep throws when a routed
    // caravan has no explorer.
    std::erase_if(supplyCaravans(), [&](const SupplyCaravan& caravan) { return isTaken(caravan.caravan); });
    std::erase_if(explorers(), [&](const Explorer& explorer) { return isTaken(explorer.id); });

    std::vector<SupplyCamp> overrun;
    for (const SupplyCamp& camp : supplyCamps()) {
        if (camp.location != hex || !lostToMover(camp.ownerPolity)) {
            continue;
        }
        appendDomainEvent(SupplyCaravanEvent{.polity = camp.ownerPolity,
                                             .caravan = 0,
                                             .hex = hex,
                                             .action = static_cast<std::uint8_t>(CaravanAction::LostToEnemy),
                                             .amount = camp.stock});
        // Survivors elsewhere that were bound for this camp go idle where they stand and keep
        // their cargo. Left routed, they would go on heading for a camp that is gone.
        for (SupplyCaravan& caravan : supplyCaravans()) {
            if (caravan.ownerPolity == camp.ownerPolity && caravan.destination == hex &&
                caravan.phase != static_cast<std::uint8_t>(CaravanPhase::Idle)) {
                caravan.sourceSettlement = 0;
                caravan.destination = HexCoord{0, 0};
                caravan.phase = static_cast<std::uint8_t>(CaravanPhase::Idle);
            }
        }
        overrun.push_back(camp);
    }
    std::erase_if(supplyCamps(), [&](const SupplyCamp& camp) {
        return std::find(overrun.begin(), overrun.end(), camp) != overrun.end();
    });
    // A caravan taken above may have been the last one bound for an empty camp on another hex,
    // which has no reason to stay now.
    removeIdleCamps();
}

} // namespace tavro
