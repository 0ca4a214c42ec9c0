/*
 * Loads a ready-made world from a payload in place of generating one. Validation checks the
 * asset's identity, the blank state, the tiles, both historical starts and the remaining sequence
 * numbers, and the first failure becomes the rejection. Applying it copies the tiles into a map,
 * builds the climate from the authored bands, founds the player polity and records which asset was
 * loaded. Several later steps index the tiles without checks of their own and rely on that
 * validation.
 */
#include "Rules/MatchSetup.h"
#include "Rules/RejectionReasons.h"
#include "Rules/WorldSetupReasons.h"
#include "State/SimulationState.h"
#include "World/AuthoredWorld.h"
#include "World/ClimateStatistics.h"

#include <limits>
#include <utility>
#include <vector>

namespace tavro {
namespace {

constexpr std::uint64_t kSequenceEnd = std::numeric_limits<std::uint64_t>::max();
// The authored map's climate is read from the asset, not generated, so it counts as the first algorithm.
constexpr std::uint32_t kAuthoredClimateAlgorithmVersion = 1;

CommandRejection authoredWorldRejection(const char* message) {
    return CommandRejection{kRejectAuthoredWorld, message};
}

bool isUnitBand(std::uint64_t rawBits) {
    // Read as signed, a value with the top bit set turns negative and fails the lower bound. Both
    // 0 and one whole are allowed.
    const auto raw = static_cast<std::int64_t>(rawBits);
    return raw >= 0 && raw <= Fixed::kOneRaw;
}

bool hasValidIdentity(const AuthoredWorld& world) {
    // A checksum of 0 is refused even if it matches the computed one, so an asset that left the
    // field unset does not pass.
    return world.mapKind == kAuthoredWorldMapKind && world.assetVersion == kAuthoredWorldAssetVersion &&
           world.checksum != 0 && world.checksum == AuthoredWorld::checksumOf(world);
}

} // namespace

std::optional<CommandRejection>
SimulationState::validateLoadAuthoredWorld(const LoadAuthoredWorldPayload& payload) const {
    const AuthoredWorld& world = payload.world;
    // Read as unsigned, a negative radius is out of range too and never reaches the map.
    if (static_cast<std::uint32_t>(world.radius) > static_cast<std::uint32_t>(kMaxWorldRadius)) {
        return CommandRejection{kRejectWorldRadius, "authored world radius is outside the supported range"};
    }
    if (!hasValidIdentity(world)) {
        return authoredWorldRejection("authored world identity, version, or checksum is invalid");
    }
    if (worldInitialized_) {
        return CommandRejection{kRejectWorldInitialized,
                                "authored world loading requires an uninitialized state"};
    }
    if (turnCounter_ != 0) {
        return CommandRejection{kRejectWorldSetupTurn, "authored world loading requires turn zero"};
    }
    if (holdsAnyEntity()) {
        return CommandRejection{kRejectWorldSetupEntities, "authored world loading requires no entities"};
    }
    if (worldMap_.radius() != kDefaultStateMapRadius) {
        return CommandRejection{kRejectWorldSetupExtent,
                                "authored world loading requires the default initial extent"};
    }
    // This must come before the tile lookups below and before applying, since both index the list
    // by map position.
    if (world.tiles.size() != WorldMap::tileCountFor(world.radius)) {
        return authoredWorldRejection("authored world tile count does not match its radius");
    }
    // A map of the authored radius, used only to test and index hexes; the state's own map still
    // has the default radius.
    const WorldMap extent(world.radius);
    // Both starts must lie on the map before onLand runs, because it dereferences the tile index
    // without testing it.
    if (!extent.contains(world.greeceStart) || !extent.contains(world.persiaStart) ||
        world.greeceStart == world.persiaStart) {
        return authoredWorldRejection("authored historical starts are outside the map or overlap");
    }
    for (const AuthoredTile& tile : world.tiles) {
        if (!isUnitBand(tile.temperatureRawBits) || !isUnitBand(tile.rainfallRawBits)) {
            return authoredWorldRejection("authored climate bands must stay within [0, 1]");
        }
        if (!isValidSurface(tile.terrainClass,
                            Fixed::fromRaw(static_cast<std::int64_t>(tile.elevationRawBits)))) {
            return authoredWorldRejection("authored world contains an invalid surface");
        }
    }
    const auto onLand = [&](HexCoord start) {
        return world.tiles[*extent.tileIndex(start)].terrainClass == kTerrainLand;
    };
    // The distance check is strict, so starts exactly kMinimumStartDistance apart are accepted.
    if (!onLand(world.greeceStart) || !onLand(world.persiaStart) ||
        hexDistance(world.greeceStart, world.persiaStart) < kMinimumStartDistance) {
        return authoredWorldRejection("authored historical starts must be separated passable Land");
    }
    // Loading appends a single event, so only a sequence already at its maximum is refused.
    if (nextDomainEventSequence_ == kSequenceEnd) {
        return CommandRejection{kRejectSequenceExhausted, "domain event sequence is at its maximum"};
    }
    if (nextEntityId_ > kSequenceEnd - 3) {
        return CommandRejection{kRejectEntitySequenceExhausted,
                                "authored world loading requires two entity identifiers"};
    }
    return std::nullopt;
}

CommandOutcome SimulationState::applyLoadAuthoredWorld(const LoadAuthoredWorldPayload& payload) {
    if (std::optional<CommandRejection> rejection = validateLoadAuthoredWorld(payload)) {
        return CommandOutcome{std::move(rejection), 0};
    }
    const AuthoredWorld& world = payload.world;
    WorldMap map(world.radius);
    std::vector<Fixed> temperatures;
    std::vector<Fixed> rainfalls;
    temperatures.reserve(world.tiles.size());
    rainfalls.reserve(world.tiles.size());
    std::size_t index = 0;
    // Authored tiles carry no coordinates here: the nth tile belongs to the nth hex visited.
    // Temperatures and rainfalls are collected in the same order, which keeps the three in step
    // for the climate build.
    map.forEachTile([&](HexCoord h) {
        const AuthoredTile& tile = world.tiles[index++];
        map.setSurface(h, SurfaceTile{Fixed::fromRaw(static_cast<std::int64_t>(tile.elevationRawBits)),
                                      tile.terrainClass});
        temperatures.push_back(Fixed::fromRaw(static_cast<std::int64_t>(tile.temperatureRawBits)));
        rainfalls.push_back(Fixed::fromRaw(static_cast<std::int64_t>(tile.rainfallRawBits)));
    });
    WorldClimate climate = WorldClimate::build(map, temperatures, rainfalls);
    const ClimateStatistics statistics = climateStatistics(map, climate);

    // The party always starts at the Greek start here, as no civilization has been chosen yet;
    // applySetupMatch moves it to the chosen one's start.
    foundPlayerPolity(std::move(map), std::move(climate), world.greeceStart);
    worldMapKind_ = world.mapKind;
    authoredWorldVersion_ = world.assetVersion;
    authoredWorldChecksum_ = world.checksum;
    historicalGreeceStart_ = world.greeceStart;
    historicalPersiaStart_ = world.persiaStart;
    // The checksum goes where a generated world reports its seed, and the climate version where
    // that one reports its generation revision.
    appendDomainEvent(WorldGeneratedEvent{
        0, world.radius, world.checksum, kAuthoredClimateAlgorithmVersion, kPrevailingWindDirection,
        static_cast<std::uint32_t>(kRainfallReach), kFreshwaterRunoff, statistics});
    return CommandOutcome{};
}

} // namespace tavro
