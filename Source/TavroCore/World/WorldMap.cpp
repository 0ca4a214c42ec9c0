/*
 * Keeps a hexagonal world's surface in sparse chunks and turns it into a fixed byte layout and
 * back. Every store goes through chunkForWrite, which first gives the map a surface of its own,
 * then finds or makes the chunk, so copies can share data until one of them is written. All-zero
 * tiles count as absent and are skipped where no chunk exists. Writing, reading and indexing walk
 * the tiles in the same order, row by row with q rising, and the byte layout depends on that.
 */
#include "World/WorldMap.h"

#include "Foundation/ByteOrder.h"
#include "Foundation/CanonicalReader.h"
#include "Foundation/CanonicalWriter.h"
#include "Foundation/SerializationError.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace tavro {
namespace {

// Plain division would round toward zero and merge the chunks on both sides of the origin: -1 / 16
// is 0, but -1 >> 4 is -1. The header's chunk slots use the same shift.
std::int32_t floorDiv16(std::int32_t v) {
    return v >> 4;
} // arithmetic shift rounds toward minus infinity

std::string radiusRangeText(std::int32_t radius) {
    return std::to_string(radius) + " is outside the supported range [0, " + std::to_string(kMaxWorldRadius) +
           "]";
}

} // namespace

// Elevation zero counts as land, so (17, 0) passes and (16, 0) does not. Classes 0 to 15 are
// accepted with any elevation.
bool isValidSurface(std::uint8_t terrainClass, Fixed elevation) {
    if (terrainClass > kTerrainLand) {
        return false;
    }
    if (terrainClass == kTerrainOcean) {
        return elevation.raw() < 0;
    }
    if (terrainClass == kTerrainLand) {
        return elevation.raw() >= 0;
    }
    return true;
}

WorldMap::WorldMap(std::int32_t radius) : radius_(radius) {
    // The unsigned cast turns a negative radius into a huge number, so one comparison rejects both
    // ends of the range.
    if (static_cast<std::uint32_t>(radius) > static_cast<std::uint32_t>(kMaxWorldRadius)) {
        throw std::invalid_argument("world map radius " + radiusRangeText(radius));
    }
    // Counts the chunk keys from -radius to radius. Radius 40 gives keys -3 to 2, a span of 6.
    chunkSpan_ = floorDiv16(radius) - floorDiv16(-radius) + 1;
}

WorldMap::WorldMap(WorldMap&& other) noexcept
    : radius_(other.radius_), chunkSpan_(other.chunkSpan_), surface_(std::move(other.surface_)),
      chunkIndex_(other.chunkIndex_) {
    // The grid pointer copied above stays good because moving the shared pointer leaves the
    // surface where it is. The source must drop its own pointer, or it would read a grid it no
    // longer holds.
    other.resetToEmpty();
}

WorldMap& WorldMap::operator=(WorldMap&& other) noexcept {
    // Without this test a self-move would end in resetToEmpty and wipe the map.
    if (this != &other) {
        radius_ = other.radius_;
        chunkSpan_ = other.chunkSpan_;
        surface_ = std::move(other.surface_);
        chunkIndex_ = other.chunkIndex_;
        other.resetToEmpty();
    }
    return *this;
}

void WorldMap::resetToEmpty() noexcept {
    radius_ = 0;
    // The same span the constructor works out for radius 0.
    chunkSpan_ = 1;
    surface_.reset();
    chunkIndex_ = nullptr;
}

WorldMap::Surface& WorldMap::writableSurface() {
    if (!surface_) {
        surface_ = std::make_shared<Surface>();
        // One slot per chunk key pair; -1 means no chunk yet, since 0 is already the first chunk's
        // index.
        surface_->chunkIndexBySlot.assign(static_cast<std::size_t>(chunkSpan_) * chunkSpan_, -1);
    } else if (surface_.use_count() > 1) {
        surface_ = std::make_shared<Surface>(*surface_);
    }
    // Either branch above may have put a new surface in place, so the cached grid pointer is taken
    // again before anyone reads through it.
    chunkIndex_ = surface_->chunkIndexBySlot.data();
    return *surface_;
}

std::int32_t& WorldMap::chunkIndexForWrite(HexCoord h) {
    return writableSurface().chunkIndexBySlot[static_cast<std::size_t>(chunkSlotOf(h))];
}

// Inverts tileIndex by a binary search over rows. With radius 1 the rows start at 0, 2 and 5;
// index 4 falls in row 0, whose first q is -1, so the result is q = -1 + 4 - 2 = 1, r = 0.
std::optional<HexCoord> WorldMap::coordinateAt(std::uint64_t index) const {
    if (index >= tileCount()) {
        return std::nullopt;
    }
    const std::int64_t R = radius_;
    const auto wanted = static_cast<std::int64_t>(index);
    std::int64_t lo = -R;
    std::int64_t hi = R;
    while (lo <= hi) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        const std::int64_t first = rowIndexStart(R, mid);
        const std::int64_t length = 2 * R + 1 - std::llabs(mid);
        if (wanted < first) {
            hi = mid - 1;
        } else if (wanted < first + length) {
            const std::int64_t firstQ = std::max(-R, -R - mid);
            return HexCoord{static_cast<std::int32_t>(firstQ + wanted - first),
                            static_cast<std::int32_t>(mid)};
        } else {
            lo = mid + 1;
        }
    }
    return std::nullopt; // unreachable for an index below the tile count
}

bool WorldMap::setSurface(HexCoord h, SurfaceTile tile) {
    // Checked before the map test, so an invalid tile throws even for a hex off the map.
    if (!isValidSurface(tile.terrainClass, tile.elevation)) {
        throw std::invalid_argument("world surface has invalid terrain class " +
                                    std::to_string(tile.terrainClass) + " for elevation raw bits " +
                                    std::to_string(tile.elevation.raw()));
    }
    if (!contains(h)) {
        return false;
    }
    const bool empty = tile.elevation.raw() == 0 && tile.terrainClass == 0;
    // Clearing a tile in a missing chunk changes nothing, so it neither makes a chunk nor
    // separates this map from its copies. In an existing chunk the zeros must be written over the
    // old tile.
    if (empty && chunkIndexAt(h) < 0) {
        return true;
    }
    Chunk& c = chunkForWrite(h);
    const int slot = slotInChunk(h);
    c.elevation[slot] = tile.elevation;
    c.terrainClass[slot] = tile.terrainClass;
    return true;
}

void WorldMap::writeSurfaceCanonical(CanonicalWriter& writer) const {
    constexpr std::size_t kTileBytes = 9;
    // Runs of tiles rather than the whole block at once, so that a hashing writer keeps to its small buffer.
    constexpr std::uint64_t kTilesPerRun = 1024;
    const std::uint64_t count = tileCount();
    writer.writeU64(count);
    std::uint64_t unreserved = count;
    std::uint64_t room = 0;
    std::uint8_t* out = nullptr;
    forEachSurfaceTile([&](HexCoord, SurfaceTile tile) {
        if (room == 0) {
            // Radius 20 has 1261 tiles, reserved as runs of 1024 and 237. The last run is cut to
            // what is left, so no reserved bytes stay unfilled.
            room = std::min(unreserved, kTilesPerRun);
            unreserved -= room;
            out = writer.extend(static_cast<std::size_t>(room) * kTileBytes);
        }
        storeLittleEndian<std::uint64_t>(out, static_cast<std::uint64_t>(tile.elevation.raw()));
        out[8] = tile.terrainClass;
        out += kTileBytes;
        --room;
    });
}

WorldMap::Chunk& WorldMap::chunkForWrite(HexCoord h) {
    std::int32_t& chunk = chunkIndexForWrite(h);
    // Taken only after chunkIndexForWrite, which may have replaced surface_ with a private copy.
    std::deque<Chunk>& chunks = surface_->chunks;
    if (chunk < 0) {
        chunk = static_cast<std::int32_t>(chunks.size());
        chunks.emplace_back();
    }
    return chunks[static_cast<std::size_t>(chunk)];
}

// Skipping zeros is right only while the hex still reads as zero; over an older tile it would
// leave the old value standing.
void WorldMap::storeValidated(HexCoord h, SurfaceTile tile) {
    if (tile.elevation.raw() == 0 && tile.terrainClass == 0) {
        return; // a fresh map already reads as zero here
    }
    Chunk& c = chunkForWrite(h);
    const int slot = slotInChunk(h);
    c.elevation[slot] = tile.elevation;
    c.terrainClass[slot] = tile.terrainClass;
}

WorldMap WorldMap::readSurfaceCanonical(CanonicalReader& reader, std::int32_t radius) {
    // Tested ahead of the constructor so that bad input surfaces as a SerializationError, not as
    // invalid_argument.
    if (static_cast<std::uint32_t>(radius) > static_cast<std::uint32_t>(kMaxWorldRadius)) {
        throw SerializationError("map radius " + radiusRangeText(radius));
    }
    WorldMap map(radius);
    const std::uint64_t expected = map.tileCount();
    const std::uint64_t count = reader.readU64("surface tile count");
    if (count != expected) {
        throw SerializationError("surface tile count " + std::to_string(count) + " does not match radius " +
                                 std::to_string(radius) + "; expected " + std::to_string(expected));
    }
    auto check = [](std::uint64_t index, SurfaceTile tile) {
        if (!isValidSurface(tile.terrainClass, tile.elevation)) {
            throw SerializationError("surface terrain class " + std::to_string(tile.terrainClass) +
                                     " at tile index " + std::to_string(index) +
                                     " is invalid for elevation raw bits " +
                                     std::to_string(tile.elevation.raw()));
        }
    };
    std::uint64_t index = 0;
    constexpr std::uint64_t kTileBytes = 9;
    // Radius 1 needs 7 tiles, or 63 bytes; with 62 left the division gives 6 and the slower path
    // runs.
    if (reader.remaining() / kTileBytes >= count) {
        // The whole block is present: parse it in place.
        const std::uint8_t* in = reader.view(count * kTileBytes, "surface elevation").data();
        // Along a row the chunk changes only every 16 tiles: find or make it once per run.
        for (std::int32_t r = -radius; r <= radius; ++r) {
            const std::int32_t qFirst = std::max(-radius, -radius - r);
            const std::int32_t qLast = std::min(radius, radius - r);
            for (std::int32_t q = qFirst; q <= qLast;) {
                // Setting the low four bits gives the last q of the chunk, for negative q too: -20
                // | 15 is -17.
                const std::int32_t runEnd = std::min(qLast, (q | 15));
                Chunk* chunk = nullptr;
                for (; q <= runEnd; ++q, in += kTileBytes) {
                    const SurfaceTile tile{
                        Fixed::fromRaw(static_cast<std::int64_t>(loadLittleEndian<std::uint64_t>(in))),
                        in[8]};
                    check(index++, tile);
                    if (tile.elevation.raw() == 0 && tile.terrainClass == 0) {
                        continue; // a fresh map already reads as zero here
                    }
                    const HexCoord h{q, r};
                    if (chunk == nullptr) {
                        // Made at the run's first non-zero tile, so an all-zero run creates no
                        // chunk.
                        chunk = &map.chunkForWrite(h);
                    }
                    const int slot = slotInChunk(h);
                    chunk->elevation[slot] = tile.elevation;
                    chunk->terrainClass[slot] = tile.terrainClass;
                }
            }
        }
        return map;
    }
    // Short block: field by field, so the first missing field is the one named.
    map.forEachTile([&](HexCoord h) {
        const Fixed elevation = Fixed::readCanonical(reader, "surface elevation");
        const SurfaceTile tile{elevation, reader.readU8("surface terrain class")};
        check(index++, tile);
        map.storeValidated(h, tile);
    });
    return map;
}

bool operator==(const WorldMap& a, const WorldMap& b) {
    if (a.radius_ != b.radius_) {
        return false;
    }
    bool equal = true;
    a.forEachTile([&](HexCoord h) {
        // Equal radii put every hex on both maps, so both optionals hold a value. Comparing tiles
        // rather than chunks lets a chunk of zeros equal a missing one.
        if (equal && *a.surfaceAt(h) != *b.surfaceAt(h)) {
            equal = false;
        }
    });
    return equal;
}

std::vector<HexCoord> canonicalCoordinates(std::int32_t radius) {
    // Used for its radius check and its tile order; with nothing stored, it allocates no surface.
    // Entry i is the hex of canonical index i.
    const WorldMap map(radius);
    std::vector<HexCoord> out;
    out.reserve(map.tileCount());
    map.forEachTile([&](HexCoord h) { out.push_back(h); });
    return out;
}

} // namespace tavro
