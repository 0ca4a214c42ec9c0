/*
 * Finds entity records and per-polity records in the state's vectors, returning a pointer into the
 * vector or null. The lookups by id or polity wrap the vector in a span and pass it to one binary
 * search, which relies on the list's ascending order and may miss records if that order is broken.
 * Founding groups are found by a linear scan instead. A returned pointer stays good only until its
 * vector reallocates or its elements shift, so look the record up again after inserting or
 * erasing.
 */
#pragma once

#include "State/EntityRecords.h"
#include "State/ResearchState.h"
#include "State/TreasuryRecords.h"

#include <algorithm>
#include <span>
#include <vector>

namespace tavro {

// Binary search of a list held strictly ascending by a key; null when the key is absent.
template <typename Record, typename KeyOf>
Record* findByKey(std::span<Record> records, EntityId key, KeyOf keyOf) {
    // Gives the first record whose key is not below the wanted one, which may be a larger key or
    // the end. With keys 2, 5 and 9, asking for 5 lands on 5, asking for 6 lands on 9, and asking
    // for 10 lands on the end; the last two return null.
    const auto it =
        std::lower_bound(records.begin(), records.end(), key,
                         [&](const Record& record, EntityId wanted) { return keyOf(record) < wanted; });
    // The end test must come first, since the end iterator can't be dereferenced.
    if (it == records.end() || keyOf(*it) != key) {
        return nullptr;
    }
    return &*it;
}

template <typename Record> Record* findById(std::span<Record> records, EntityId id) {
    return findByKey(records, id, [](const Record& record) { return record.id; });
}

// A const vector gives a span of const records, so the same template yields a const pointer here
// and a mutable one in the overload below.
inline const Polity* findPolity(const std::vector<Polity>& polities, EntityId id) {
    return findById(std::span(polities), id);
}
inline Polity* findPolity(std::vector<Polity>& polities, EntityId id) {
    return findById(std::span(polities), id);
}

inline const Settlement* findSettlement(const std::vector<Settlement>& settlements, EntityId id) {
    return findById(std::span(settlements), id);
}
inline Settlement* findSettlement(std::vector<Settlement>& settlements, EntityId id) {
    return findById(std::span(settlements), id);
}

inline const PopulationGroup* findPopulationGroup(const std::vector<PopulationGroup>& groups, EntityId id) {
    return findById(std::span(groups), id);
}
inline PopulationGroup* findPopulationGroup(std::vector<PopulationGroup>& groups, EntityId id) {
    return findById(std::span(groups), id);
}

// The founding population of a settlement; null when it has none.
template <typename Group> Group* findFoundingGroupIn(std::span<Group> groups, EntityId settlement) {
    // The list is ordered by group id, not by settlement, so a binary search can't be used. If
    // several groups match, the first in the list is returned. The kind test keeps an unsettled
    // group, whose associated settlement is 0, from matching a search for settlement 0.
    for (Group& group : groups) {
        if (group.associationKind == kFoundingGroup && group.associatedSettlement == settlement) {
            return &group;
        }
    }
    return nullptr;
}
inline const PopulationGroup* findFoundingGroup(const std::vector<PopulationGroup>& groups,
                                                EntityId settlement) {
    return findFoundingGroupIn(std::span(groups), settlement);
}
inline PopulationGroup* findFoundingGroup(std::vector<PopulationGroup>& groups, EntityId settlement) {
    return findFoundingGroupIn(std::span(groups), settlement);
}

inline const Explorer* findExplorer(const std::vector<Explorer>& explorers, EntityId id) {
    return findById(std::span(explorers), id);
}
inline Explorer* findExplorer(std::vector<Explorer>& explorers, EntityId id) {
    return findById(std::span(explorers), id);
}

inline const Unit* findUnit(const std::vector<Unit>& units, EntityId id) {
    return findById(std::span(units), id);
}
inline Unit* findUnit(std::vector<Unit>& units, EntityId id) {
    return findById(std::span(units), id);
}

// Per-polity lists are held in polity order, which is ascending id.
inline const TreasuryAccount* findTreasuryAccount(const std::vector<TreasuryAccount>& accounts,
                                                  EntityId polity) {
    // These records have no id of their own, so the search is keyed by the owning polity's id.
    return findByKey(std::span(accounts), polity, [](const TreasuryAccount& a) { return a.polity; });
}
inline TreasuryAccount* findTreasuryAccount(std::vector<TreasuryAccount>& accounts, EntityId polity) {
    return findByKey(std::span(accounts), polity, [](const TreasuryAccount& a) { return a.polity; });
}

inline const ResearchState* findResearchState(const std::vector<ResearchState>& states, EntityId polity) {
    return findByKey(std::span(states), polity, [](const ResearchState& s) { return s.polity; });
}
inline ResearchState* findResearchState(std::vector<ResearchState>& states, EntityId polity) {
    return findByKey(std::span(states), polity, [](const ResearchState& s) { return s.polity; });
}

} // namespace tavro
