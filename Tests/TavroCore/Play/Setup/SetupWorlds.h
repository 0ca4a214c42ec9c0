/*
 * Builds the starting states and payloads that the setup tests share. A hand-made world is put
 * together tile by tile, sealed with its checksum and loaded by command, while a generated one
 * needs just a radius and a seed. Both state helpers throw if the command is refused, so a test
 * never goes on with an empty world. setupPayload then supplies the command that seeds the match.
 */
#pragma once

#include "Support/ScriptedGameChecks.h"

#include "Commands/Command.h"
#include "Foundation/Fixed.h"
#include "State/SimulationState.h"
#include "World/AuthoredWorld.h"
#include "World/WorldMap.h"

#include <cstdint>
#include <stdexcept>

namespace tavro::test {

inline constexpr std::uint64_t kSetupSeed = 909;

// The rules a new campaign is set up with: Conquest and Score, 150 turns, swift pacing, Era One only,
// revision 22.
inline constexpr MatchRules kCampaignRules{3, 150, 1, 1, 1, 22};

inline AuthoredTile landTile(Fixed elevation) {
    // The raw value is cast to unsigned, so a negative elevation such as the -1/4 of oceanTile is
    // stored as its two's-complement bits.
    return AuthoredTile{static_cast<std::uint64_t>(elevation.raw()), kTerrainLand,
                        static_cast<std::uint64_t>(Fixed::fromRatio(1, 2).raw()),
                        static_cast<std::uint64_t>(Fixed::fromRatio(1, 2).raw())};
}

inline AuthoredTile oceanTile() {
    AuthoredTile tile = landTile(Fixed::fromRatio(-1, 4));
    tile.terrainClass = kTerrainOcean;
    return tile;
}

// A hand-made authored world: Land at sea level everywhere but the last tiles in canonical order, which
// are Ocean; its checksum is set.
inline AuthoredWorld plainAuthoredWorld(std::int32_t radius, std::uint64_t oceanTiles, HexCoord greece,
                                        HexCoord persia) {
    AuthoredWorld world;
    world.radius = radius;
    world.assetVersion = kAuthoredWorldAssetVersion;
    world.greeceStart = greece;
    world.persiaStart = persia;
    const std::uint64_t count = WorldMap::tileCountFor(radius);
    for (std::uint64_t i = 0; i < count; ++i) {
        // Adding on the left avoids an unsigned underflow when oceanTiles exceeds count. With 331
        // tiles and 31 of them ocean, indices 0 to 299 are Land.
        world.tiles.push_back(i + oceanTiles < count ? landTile(Fixed{}) : oceanTile());
    }
    // Sealed last, once the tiles and starts are in; a world edited after this has to go through
    // resealed.
    world.checksum = AuthoredWorld::checksumOf(world);
    return world;
}

inline AuthoredWorld resealed(AuthoredWorld world) {
    world.checksum = AuthoredWorld::checksumOf(world);
    return world;
}

inline SimulationState stateWithAuthoredWorld(const AuthoredWorld& world) {
    SimulationState state(kSetupSeed);
    const CommandOutcome loaded =
        state.applyCommand(Command{kBootstrapIssuer, LoadAuthoredWorldPayload{world}});
    if (loaded.rejection) {
        throw std::logic_error("test world refused: " + loaded.rejection->message);
    }
    expectDecodesToSameBytes(state);
    return state;
}

inline SimulationState stateWithGeneratedWorld(std::int32_t radius, std::uint64_t seed) {
    SimulationState state(seed);
    const CommandOutcome generated =
        state.applyCommand(Command{kBootstrapIssuer, GenerateWorldPayload{radius, seed, 2}});
    if (generated.rejection) {
        throw std::logic_error("test world refused: " + generated.rejection->message);
    }
    expectDecodesToSameBytes(state);
    return state;
}

// A count of 0 asks for the default number of groups. Difficulty comes before civilization here
// but after it in the payload.
inline SetupMatchPayload setupPayload(std::uint32_t groups, std::uint8_t difficulty = 2,
                                      CivilizationKind civilization = CivilizationKind::Greece,
                                      MatchRules rules = kCampaignRules) {
    return SetupMatchPayload{groups, civilization, difficulty, rules};
}

} // namespace tavro::test
