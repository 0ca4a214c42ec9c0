/*
 * Keeps lasting facts about pairs of polities, with dealings in one record type and first contact
 * in another, and finds either by its two ids. The lookups pass the caller's vector to a shared
 * pair search, so a pointer they return must not be held across an insertion, which may move the
 * records.
 */
#pragma once

#include "State/PolityPairSearch.h"
#include "World/KnownTileSet.h"

#include <cstdint>
#include <span>
#include <vector>

namespace tavro {

// DiplomaticRelation::stance holds these numbers as a byte, so renumbering them would change what
// a stored stance means.
enum class DiplomaticStance : std::uint8_t {
    Peace = 0,
    War = 1,
};

// Everything that ever passed between one pair of polities; created by the first event that needs it
// and never removed.
struct DiplomaticRelation {
    // The two ends are named by order, not by role; who declared, sent, opened or offered is kept
    // in the separate polity fields below.
    EntityId lowPolity = 0;
    EntityId highPolity = 0;
    std::uint8_t stance = 0; // DiplomaticStance
    std::uint64_t declaredTurn = 0;
    EntityId declaringPolity = 0;
    std::uint64_t nonAggressionUntilTurn = 0;
    EntityId envoySendingPolity = 0;
    // Opening and closing have fields of their own, as do offer and acceptance, so recording the
    // later step need not overwrite the earlier one.
    std::uint64_t tradeOpenedTurn = 0;
    EntityId tradeOpeningPolity = 0;
    std::uint64_t tradeClosedTurn = 0;
    EntityId tradeClosingPolity = 0;
    std::uint64_t peaceOfferedTurn = 0;
    EntityId peaceOfferingPolity = 0;
    std::uint64_t peaceAcceptedTurn = 0;
    EntityId peaceAcceptingPolity = 0;

    friend bool operator==(const DiplomaticRelation&, const DiplomaticRelation&) = default;
};

// The pair has met; never removed or changed.
struct PolityContact {
    EntityId lowPolity = 0;
    EntityId highPolity = 0;
    std::uint64_t metTurn = 0;

    friend bool operator==(const PolityContact&, const PolityContact&) = default;
};

// The constness of the vector selects the overload, so a caller with read-only access gets a
// record it cannot edit.
inline const DiplomaticRelation* findDiplomaticRelation(const std::vector<DiplomaticRelation>& relations,
                                                        EntityId a, EntityId b) {
    return findPolityPairRecord(std::span(relations), a, b);
}
inline DiplomaticRelation* findDiplomaticRelation(std::vector<DiplomaticRelation>& relations, EntityId a,
                                                  EntityId b) {
    return findPolityPairRecord(std::span(relations), a, b);
}

inline const PolityContact* findPolityContact(const std::vector<PolityContact>& contacts, EntityId a,
                                              EntityId b) {
    return findPolityPairRecord(std::span(contacts), a, b);
}
inline PolityContact* findPolityContact(std::vector<PolityContact>& contacts, EntityId a, EntityId b) {
    return findPolityPairRecord(std::span(contacts), a, b);
}

} // namespace tavro
