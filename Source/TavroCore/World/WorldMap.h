#pragma once

#include "Foundation/Fixed.h"
#include "World/HexCoord.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace tavro {

class CanonicalWriter;
class CanonicalReader;

inline constexpr std::int32_t kMaxWorldRadius = 512;

enum class TerrainClass : std::uint8_t { None = 0, Ocean = 16, Land = 17 };
inline constexpr std::uint8_t kTerrainOcean = 16;
inline constexpr std::uint8_t kTerrainLand = 17;

struct SurfaceTile {
    Fixed elevation;
    std::uint8_t terrainClass = 0;

    friend bool operator==(const SurfaceTile&, const SurfaceTile&) = default;
};

// True when the class and elevation keep the stored-tile invariant.
bool isValidSurface(std::uint8_t terrainClass, Fixed elevation);

// The hex world within a radius of the origin, with its surface stored sparsely in 16 x 16 chunks.
class WorldMap {
public:
    explicit WorldMap(std::int32_t radius);
    WorldMap(const WorldMap&) = default;
    WorldMap& operator=(const WorldMap&) = default;
    // A moved-from map is left as an empty map of radius 0, never with a radius its grid cannot serve.
    WorldMap(WorldMap&& other) noexcept;
    WorldMap& operator=(WorldMap&& other) noexcept;

    std::int32_t radius() const { return radius_; }
    std::uint64_t tileCount() const { return tileCountFor(radius_); }
    static constexpr std::uint64_t tileCountFor(std::int32_t radius) {
        const std::uint64_t R = static_cast<std::uint32_t>(radius);
        return 3 * R * (R + 1) + 1;
    }

    // Inline: route and supply searches ask these for every neighbour they look at.
    bool contains(HexCoord h) const {
        const std::int64_t q = h.q;
        const std::int64_t r = h.r;
        const std::int64_t s = q + r;
        return q >= -radius_ && q <= radius_ && r >= -radius_ && r <= radius_ && s >= -radius_ &&
               s <= radius_;
    }
    std::optional<std::uint64_t> tileIndex(HexCoord h) const {
        if (!contains(h)) {
            return std::nullopt;
        }
        const std::int64_t R = radius_;
        const std::int64_t q = h.q;
        const std::int64_t r = h.r;
        const std::int64_t firstQ = std::max(-R, -R - r);
        return static_cast<std::uint64_t>(rowIndexStart(R, r) + (q - firstQ));
    }
    std::optional<HexCoord> coordinateAt(std::uint64_t index) const;

    template <typename F> void forEachTile(F&& visit) const {
        for (std::int32_t r = -radius_; r <= radius_; ++r) {
            const std::int32_t qFirst = std::max(-radius_, -radius_ - r);
            const std::int32_t qLast = std::min(radius_, radius_ - r);
            for (std::int32_t q = qFirst; q <= qLast; ++q) {
                visit(HexCoord{q, r});
            }
        }
    }

    std::optional<SurfaceTile> surfaceAt(HexCoord h) const {
        if (!contains(h)) {
            return std::nullopt;
        }
        return storedSurface(h);
    }
    // Every tile with its surface, in canonical order, without the per-hex map test of surfaceAt.
    template <typename F> void forEachSurfaceTile(F&& visit) const {
        if (!surface_) {
            forEachTile([&](HexCoord h) { visit(h, SurfaceTile{}); });
            return;
        }
        // Along a row the chunk changes only every 16 tiles, so it is looked up once per run.
        for (std::int32_t r = -radius_; r <= radius_; ++r) {
            const std::int32_t qFirst = std::max(-radius_, -radius_ - r);
            const std::int32_t qLast = std::min(radius_, radius_ - r);
            for (std::int32_t q = qFirst; q <= qLast;) {
                const std::int32_t runEnd = std::min(qLast, (q | 15));
                const std::int32_t chunk = chunkIndexAt(HexCoord{q, r});
                const Chunk* c = chunk < 0 ? nullptr : &surface_->chunks[static_cast<std::size_t>(chunk)];
                for (; q <= runEnd; ++q) {
                    const HexCoord h{q, r};
                    if (c == nullptr) {
                        visit(h, SurfaceTile{});
                    } else {
                        const int slot = slotInChunk(h);
                        visit(h, SurfaceTile{c->elevation[slot], c->terrainClass[slot]});
                    }
                }
            }
        }
    }
    bool setSurface(HexCoord h, SurfaceTile tile);

    void writeSurfaceCanonical(CanonicalWriter& writer) const;
    static WorldMap readSurfaceCanonical(CanonicalReader& reader, std::int32_t radius);

    // Revision 2 lifts the land and keeps settler parties off the mountains.
    static constexpr std::uint8_t kLivingWorldGenerationRevision = 2;
    static constexpr bool isWorldGenerationRevision(std::uint8_t revision) {
        return revision == 1 || revision == kLivingWorldGenerationRevision;
    }
    static WorldMap generate(std::int32_t radius, std::uint64_t seed, std::uint8_t worldGenerationRevision);

    // How many chunks hold surface data; memory follows this, not the radius.
    std::size_t chunkCount() const { return surface_ ? surface_->chunks.size() : 0; }
    // The stored surface this map reads: the same for a copy until either stores a tile, so that equal
    // identities mean equal surfaces. Null for a map with nothing stored.
    const void* surfaceIdentity() const { return surface_.get(); }

    friend bool operator==(const WorldMap& a, const WorldMap& b);

private:
    // The canonical index of the first tile of row r.
    static std::int64_t rowIndexStart(std::int64_t R, std::int64_t r) {
        if (r <= 0) {
            const std::int64_t d = r + R;
            return (R + 1) * d + d * (d - 1) / 2;
        }
        return (R + 1) * (3 * R + 2) / 2 + (r - 1) * (2 * R + 1) - r * (r - 1) / 2;
    }

    struct Chunk {
        std::array<Fixed, 256> elevation{};
        std::array<std::uint8_t, 256> terrainClass{};
    };

    // On-map hexes only.
    std::int32_t chunkSlotOf(HexCoord h) const {
        const std::int32_t base = -((radius_ + 15) >> 4);
        return ((h.r >> 4) - base) * chunkSpan_ + ((h.q >> 4) - base);
    }
    static int slotInChunk(HexCoord h) { return (h.r & 15) * 16 + (h.q & 15); }
    void resetToEmpty() noexcept;
    // On-map hexes only.
    SurfaceTile storedSurface(HexCoord h) const {
        const std::int32_t chunk = chunkIndexAt(h);
        if (chunk < 0) {
            return SurfaceTile{};
        }
        const Chunk& c = surface_->chunks[static_cast<std::size_t>(chunk)];
        const int slot = slotInChunk(h);
        return SurfaceTile{c.elevation[slot], c.terrainClass[slot]};
    }
    // -1 when the hex's chunk does not exist; the grid itself is made on the first store.
    std::int32_t chunkIndexAt(HexCoord h) const {
        return chunkIndex_ == nullptr ? -1 : chunkIndex_[static_cast<std::size_t>(chunkSlotOf(h))];
    }
    std::int32_t& chunkIndexForWrite(HexCoord h);
    // The chunk of an on-map hex, made when it does not exist yet.
    Chunk& chunkForWrite(HexCoord h);
    // Stores an on-map tile already checked against the invariant.
    void storeValidated(HexCoord h, SurfaceTile tile);

    // Copies share one surface until one of them stores a tile: a campaign state is copied for every
    // command, and its surface, the bulk of a large world, is written only while the world is made.
    struct Surface {
        std::vector<std::int32_t> chunkIndexBySlot; // dense grid of chunk keys (-1 absent)
        std::deque<Chunk> chunks;                   // a deque: growing it never moves the 2 KiB chunks
    };
    // The surface made on the first store, or made this map's own before a store to a shared one.
    Surface& writableSurface();

    std::int32_t radius_;
    std::int32_t chunkSpan_; // chunk keys per axis covering the map
    std::shared_ptr<Surface> surface_;
    // The surface's chunk grid by its own address, for the searches that ask tile after tile.
    const std::int32_t* chunkIndex_ = nullptr;
};

// Every hex of a map of that radius, in canonical order.
std::vector<HexCoord> canonicalCoordinates(std::int32_t radius);

} // namespace tavro
