/*
 * Copies the built-in tile table, with a fixed radius and two start hexes, into one AuthoredWorld
 * value and stamps its checksum.
 */
#include "World/AuthoredWorld.h"
#include "World/AuthoredWorldTable.h"

namespace tavro {
namespace {

constexpr std::int32_t kAuthoredWorldRadius = 48;
constexpr HexCoord kGreeceStart{-25, -11};
constexpr HexCoord kPersiaStart{22, 11};

} // namespace

AuthoredWorld buildAuthoredWorld() {
    AuthoredWorld world;
    world.mapKind = kAuthoredWorldMapKind;
    world.radius = kAuthoredWorldRadius;
    world.assetVersion = kAuthoredWorldAssetVersion;
    world.greeceStart = kGreeceStart;
    world.persiaStart = kPersiaStart;
    world.tiles.reserve(kAuthoredWorldTableRows);
    for (const AuthoredTableRow& row : authoredWorldTable()) {
        // Tiles carry no coordinates, so table order must be kept. The casts wrap modulo 2^64: a
        // raw -1 becomes 0xFFFFFFFFFFFFFFFF.
        world.tiles.push_back({static_cast<std::uint64_t>(row.elevationRaw), row.terrainClass,
                               static_cast<std::uint64_t>(row.temperatureRaw),
                               static_cast<std::uint64_t>(row.rainfallRaw)});
    }
    // Comes last because the hash covers every field set above; changing one afterwards would
    // leave the checksum stale.
    world.checksum = AuthoredWorld::checksumOf(world);
    return world;
}

} // namespace tavro
