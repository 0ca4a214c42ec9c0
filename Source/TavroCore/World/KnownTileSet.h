#pragma once

#include "Foundation/EntityId.h"
#include "World/HexCoord.h"

#include <cstdint>
#include <span>
#include <vector>

namespace tavro {

class WorldMap;
class CanonicalWriter;
class CanonicalReader;

// One polity's discovered tiles: bit i of the set is canonical tile index i. Bits are never cleared.
struct KnownTileSet {
    EntityId owner = 0;
    std::vector<std::uint64_t> words;

    KnownTileSet() = default;
    KnownTileSet(EntityId owner, const WorldMap& map);

    bool contains(const WorldMap& map, HexCoord h) const;
    // Inline: route and supply searches ask it for every tile they look at.
    bool containsIndex(std::uint64_t index) const {
        const std::uint64_t word = index / 64;
        return word < words.size() && ((words[word] >> (index % 64)) & 1) != 0;
    }
    std::uint64_t revealRadius(const WorldMap& map, HexCoord centre, std::int32_t radius);
    std::uint64_t knownCount() const;

    // Owner, word count, words.
    void writeCanonical(CanonicalWriter& writer) const;
    // Reads one stored set and checks it against the map and the polity expected at that index.
    static KnownTileSet readCanonical(CanonicalReader& reader, const WorldMap& map, EntityId expectedOwner,
                                      std::uint64_t index);

    friend bool operator==(const KnownTileSet&, const KnownTileSet&) = default;
};

std::uint64_t knownTileWordCount(const WorldMap& map);

bool isKnownCoastalWater(const WorldMap& map, const KnownTileSet& set, HexCoord h);

// Binary search by owner in a list kept in polity order.
const KnownTileSet* findKnownTileSet(std::span<const KnownTileSet> sets, EntityId owner);
KnownTileSet* findKnownTileSet(std::span<KnownTileSet> sets, EntityId owner);

} // namespace tavro
