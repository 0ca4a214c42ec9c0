/*
 * Records the first meeting of two polities, once per pair, and answers whether and when they met.
 */
#include "State/DiplomacyRecords.h"
#include "State/SimulationState.h"

namespace tavro {

bool SimulationState::havePolitiesMet(EntityId a, EntityId b) const {
    // A polity counts as having met itself, which is also how recordContact comes to ignore equal
    // ids.
    if (a == b) {
        return true;
    }
    return isAuthoritativePolity(a) && isAuthoritativePolity(b) &&
           findPolityContact(polityContacts(), a, b) != nullptr;
}

std::uint64_t SimulationState::metTurn(EntityId a, EntityId b) const {
    const PolityContact* contact = findPolityContact(polityContacts(), a, b);
    // A result of 0 can mean no contact or a meeting on turn 0; havePolitiesMet tells them apart.
    return contact == nullptr ? 0 : contact->metTurn;
}

void SimulationState::recordContact(EntityId a, EntityId b) {
    if (a == 0 || b == 0 || havePolitiesMet(a, b)) {
        return;
    }
    const std::uint64_t turn = turnCounter();
    const PolityContact& contact =
        findOrInsertPolityPairRecord(polityContacts(), a, b, [turn](EntityId low, EntityId high) {
            return PolityContact{low, high, turn};
        });
    appendDomainEvent(PolitiesMetEvent{0, contact.lowPolity, contact.highPolity, turn});
}

} // namespace tavro
