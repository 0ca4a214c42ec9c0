/*
 * Hashes an authored world by writing a fixed domain text, the header fields, the tile count and
 * then the tiles into one byte stream, and taking its 64-bit FNV-1a. Field order and widths shape
 * the result, so changing either changes the checksum.
 */
#include "Foundation/CanonicalWriter.h"
#include "Foundation/Fnv1a64.h"
#include "World/AuthoredWorld.h"

#include <string_view>

namespace tavro {

std::uint64_t AuthoredWorld::checksumOf(const AuthoredWorld& world) {
    constexpr std::string_view kDomain = "TAVRO-EARTH-V1";
    CanonicalWriter w;
    w.reserve(kDomain.size() + 37 + world.tiles.size() * 25);
    for (const char c : kDomain) {
        w.writeU8(static_cast<std::uint8_t>(c));
    }
    w.writeU8(world.mapKind);
    w.writeI32(world.radius);
    w.writeU32(world.assetVersion);
    w.writeI32(world.greeceStart.q);
    w.writeI32(world.greeceStart.r);
    w.writeI32(world.persiaStart.q);
    w.writeI32(world.persiaStart.r);
    w.writeU64(world.tiles.size());
    for (const AuthoredTile& tile : world.tiles) {
        // One tile takes 8 + 1 + 8 + 8 = 25 bytes.
        w.writeU64(tile.elevationRawBits);
        w.writeU8(tile.terrainClass);
        w.writeU64(tile.temperatureRawBits);
        w.writeU64(tile.rainfallRawBits);
    }
    return fnv1a64(w.bytes());
}

} // namespace tavro
