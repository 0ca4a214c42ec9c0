/*
 * Keeps a polity's discovered tiles as a bitset over canonical tile indices, and stores, loads and
 * queries it. The map turns coordinates into indices and fixes the word count, so a set is
 * meaningful only with the map it was sized for. Revealing sets bits through a disc walk, while
 * reading accepts only the exact form that fits the map and the expected owner. Lookups by owner
 * rely on lists sorted by owner.
 */
#include "World/KnownTileSet.h"

#include "Foundation/ByteOrder.h"
#include "Foundation/CanonicalReader.h"
#include "Foundation/CanonicalWriter.h"
#include "Foundation/SerializationError.h"
#include "World/HexDisc.h"
#include "World/WorldMap.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <string>

namespace tavro {

std::uint64_t knownTileWordCount(const WorldMap& map) {
    // Rounds up to whole words: 7057 tiles give 7120 / 64 = 111 words, the last one partly used.
    return (map.tileCount() + 63) / 64;
}

KnownTileSet::KnownTileSet(EntityId owner_, const WorldMap& map)
    : owner(owner_), words(static_cast<std::size_t>(knownTileWordCount(map)), 0) {}

bool KnownTileSet::contains(const WorldMap& map, HexCoord h) const {
    const auto index = map.tileIndex(h);
    return index && containsIndex(*index);
}

// Returns how many tiles are newly known, so repeating the same call returns 0. A negative radius
// reveals nothing, and radius 0 reveals just the centre if it is on the map.
std::uint64_t KnownTileSet::revealRadius(const WorldMap& map, HexCoord centre, std::int32_t radius) {
    if (radius < 0) {
        return 0;
    }
    std::uint64_t revealed = 0;
    forEachTileIndexInDisc(map, centre, radius, [&](std::uint64_t index) {
        // A set with too few words, such as a default-constructed one, skips the tile instead of
        // growing.
        if (index / 64 < words.size()) {
            std::uint64_t& word = words[index / 64];
            const std::uint64_t bit = std::uint64_t{1} << (index % 64);
            if ((word & bit) == 0) {
                word |= bit;
                ++revealed;
            }
        }
        return true;
    });
    return revealed;
}

std::uint64_t KnownTileSet::knownCount() const {
    std::uint64_t count = 0;
    for (const std::uint64_t word : words) {
        count += static_cast<std::uint64_t>(std::popcount(word));
    }
    return count;
}

void KnownTileSet::writeCanonical(CanonicalWriter& writer) const {
    writer.writeU64(owner);
    writer.writeU64(words.size());
    for (const std::uint64_t word : words) {
        writer.writeU64(word);
    }
}

KnownTileSet KnownTileSet::readCanonical(CanonicalReader& reader, const WorldMap& map, EntityId expectedOwner,
                                         std::uint64_t index) {
    KnownTileSet set;
    set.owner = reader.readU64("polity knowledge owner");
    if (set.owner != expectedOwner) {
        throw SerializationError("polity knowledge owner " + std::to_string(set.owner) +
                                 " is not canonical at index " + std::to_string(index));
    }
    const std::uint64_t count = reader.readU64("discovered bitset word count");
    const std::uint64_t expected = knownTileWordCount(map);
    if (count != expected) {
        throw SerializationError("discovered bitset word count " + std::to_string(count) +
                                 " does not match expected " + std::to_string(expected));
    }
    // Checked before the resize so that a short stream causes no allocation. Dividing the
    // remaining bytes avoids the overflow that count * 8 could have.
    if (reader.remaining() / 8 < count) {
        throw SerializationError("canonical stream is truncated for discovered bitset");
    }
    // The room was checked above, so the words are read in place.
    set.words.resize(static_cast<std::size_t>(count));
    const std::uint8_t* in = reader.view(count * 8, "discovered bitset word").data();
    for (std::uint64_t& word : set.words) {
        word = loadLittleEndian<std::uint64_t>(in);
        in += 8;
    }
    // For 7057 tiles 17 bits of the last word are used and the upper 47 must be zero. Stray bits
    // there would inflate knownCount and make equal sets compare unequal. With 0 used bits the
    // last word is full and has no padding to test.
    const std::uint64_t usedBits = map.tileCount() % 64;
    if (usedBits != 0 && (set.words.back() >> usedBits) != 0) {
        throw SerializationError("discovered bitset padding is nonzero");
    }
    return set;
}

// Works from discovered tiles alone: an ocean tile beside undiscovered land gives false until that
// land is revealed.
bool isKnownCoastalWater(const WorldMap& map, const KnownTileSet& set, HexCoord h) {
    if (!set.contains(map, h)) {
        return false;
    }
    const auto surface = map.surfaceAt(h);
    if (!surface || surface->terrainClass != kTerrainOcean) {
        return false;
    }
    for (const HexCoord n : hexNeighbours(h)) {
        // Neighbours may lie off the map, so this test must come before surfaceAt is dereferenced
        // below.
        if (!map.contains(n) || !set.contains(map, n)) {
            continue;
        }
        if (map.surfaceAt(n)->terrainClass == kTerrainLand) {
            return true;
        }
    }
    return false;
}

namespace {
// One body serves both overloads: the return type follows the span, giving a const or a mutable
// pointer, or null when the owner is absent.
template <typename Span> auto findByOwner(Span sets, EntityId owner) -> decltype(sets.data()) {
    auto it = std::lower_bound(sets.begin(), sets.end(), owner,
                               [](const KnownTileSet& s, EntityId id) { return s.owner < id; });
    if (it == sets.end() || it->owner != owner) {
        return nullptr;
    }
    return &*it;
}
} // namespace

const KnownTileSet* findKnownTileSet(std::span<const KnownTileSet> sets, EntityId owner) {
    return findByOwner(sets, owner);
}

KnownTileSet* findKnownTileSet(std::span<KnownTileSet> sets, EntityId owner) {
    return findByOwner(sets, owner);
}

} // namespace tavro
