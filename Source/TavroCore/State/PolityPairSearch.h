#pragma once

#include "World/KnownTileSet.h"

#include <algorithm>
#include <span>
#include <utility>
#include <vector>

namespace tavro {

// Lists keyed by a polity pair hold it as (low, high) with low < high, strictly ascending by low,
// then high. Lookups take the two polities in either order.

constexpr std::pair<EntityId, EntityId> orderedPolityPair(EntityId a, EntityId b) {
    return a < b ? std::pair{a, b} : std::pair{b, a};
}

template <typename Record> constexpr std::pair<EntityId, EntityId> polityPairOf(const Record& record) {
    return {record.lowPolity, record.highPolity};
}

// Position of the pair's record, or of the place where it would be inserted.
template <typename Record>
typename std::span<Record>::iterator polityPairLowerBound(std::span<Record> records, EntityId a, EntityId b) {
    const auto key = orderedPolityPair(a, b);
    return std::lower_bound(records.begin(), records.end(), key,
                            [](const Record& record, const std::pair<EntityId, EntityId>& wanted) {
                                return polityPairOf(record) < wanted;
                            });
}

// Null when the pair has no record (always for a == b).
template <typename Record> Record* findPolityPairRecord(std::span<Record> records, EntityId a, EntityId b) {
    const auto it = polityPairLowerBound(records, a, b);
    if (it == records.end() || polityPairOf(*it) != orderedPolityPair(a, b)) {
        return nullptr;
    }
    return &*it;
}

// The pair's record, inserted at its sorted place when missing; the new record is made by makeRecord(low,
// high). The reference is valid until the list next grows.
template <typename Record, typename MakeRecord>
Record& findOrInsertPolityPairRecord(std::vector<Record>& records, EntityId a, EntityId b,
                                     MakeRecord makeRecord) {
    const auto at = polityPairLowerBound(std::span(records), a, b);
    const auto [low, high] = orderedPolityPair(a, b);
    const auto offset = at - std::span(records).begin();
    if (at != std::span(records).end() && polityPairOf(*at) == std::pair{low, high}) {
        return records[static_cast<std::size_t>(offset)];
    }
    return *records.insert(records.begin() + offset, makeRecord(low, high));
}

} // namespace tavro
