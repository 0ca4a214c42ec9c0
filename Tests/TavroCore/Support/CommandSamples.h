/*
 * Supplies sample commands for tests that write and read command streams, along with a helper that
 * turns a refusal into text. One function builds the sample for a given kind; the list builders
 * call it for all kinds or for those a stream version carries. The values are chosen to fill the
 * fields, not to be legal moves, so the samples suit encoding tests rather than the game rules.
 */
#pragma once

#include "Support/Bytes.h"

#include "Commands/Command.h"
#include "Foundation/SerializationError.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace tavro::test {

inline constexpr std::int32_t kMinI32 = std::numeric_limits<std::int32_t>::min();
inline constexpr std::int32_t kMaxI32 = std::numeric_limits<std::int32_t>::max();

// Three tiles are fewer than a map of radius 1 has, and one start lies at the lowest coordinate:
// this world is meant to be encoded, not played on.
inline AuthoredWorld smallAuthoredWorld() {
    AuthoredWorld world;
    world.radius = 1;
    world.assetVersion = 1;
    world.greeceStart = {-1, 0};
    world.persiaStart = {1, kMinI32};
    // Each tile gets different values, so swapped or repeated tiles are noticed: the terrain
    // classes run 16, 17, 16, and the temperature bits start from 0 at the first tile.
    for (std::uint8_t i = 0; i < 3; ++i) {
        world.tiles.push_back(AuthoredTile{.elevationRawBits = 0x8000000000000001ull + i,
                                           .terrainClass = static_cast<std::uint8_t>(16 + i % 2),
                                           .temperatureRawBits = 0x0102030405060708ull * i,
                                           .rainfallRawBits = ~0ull - i});
    }
    // Has to come last, because the checksum is computed from the fields set above; a later change
    // to them would leave it stale.
    world.checksum = AuthoredWorld::checksumOf(world);
    return world;
}

// One command of each kind, with values that fill every field (extreme coordinates included), all of them
// expressible at the kind's first stream version.
inline Command sampleCommand(CommandKind kind) {
    // The eight bytes of the base all differ, so a mistake in byte order shows. Adding the kind
    // gives each its own issuer: kind 3 ends in 0x8B.
    const EntityId issuer = 0x1122334455667788ull + static_cast<std::uint64_t>(kind);
    switch (kind) {
    case CommandKind::FoundSettlement:
        return {issuer, FoundSettlementPayload{{kMinI32, kMaxI32}}};
    case CommandKind::EndTurn:
        return {issuer, EndTurnPayload{}};
    // World creation, here and for authored worlds below, is issued by the bootstrap issuer
    // instead of the numbered one.
    case CommandKind::GenerateWorld:
        return {kBootstrapIssuer,
                GenerateWorldPayload{.radius = -7, .seed = 0xFEDCBA9876543210ull, .generationRevision = 1}};
    case CommandKind::SetupMatch:
        return {issuer, SetupMatchPayload{}};
    case CommandKind::MoveExplorer:
        // The highest 64-bit id next to a negative coordinate checks full width and sign together.
        return {issuer, MoveExplorerPayload{~0ull, {-3, 4}}};
    case CommandKind::SetFocus:
        return {issuer, SetFocusPayload{42, 5}};
    case CommandKind::SetProject:
        return {issuer, SetProjectPayload{43, 1}};
    case CommandKind::MoveUnit:
        return {issuer, MoveUnitPayload{44, {kMaxI32, -1}}};
    case CommandKind::Attack:
        return {issuer, AttackPayload{45, {-2, kMinI32}}};
    case CommandKind::Rest:
        return {issuer, RestPayload{46}};
    case CommandKind::Fortify:
        return {issuer, FortifyPayload{47}};
    case CommandKind::ContinueMatch:
        return {issuer, ContinueMatchPayload{}};
    case CommandKind::LoadAuthoredWorld:
        return {kBootstrapIssuer, LoadAuthoredWorldPayload{smallAuthoredWorld()}};
    case CommandKind::DeclareWar:
        return {issuer, DeclareWarPayload{3}};
    case CommandKind::ChooseResearch:
        return {issuer, ChooseResearchPayload{2}};
    case CommandKind::SendEnvoy:
        return {issuer, SendEnvoyPayload{4}};
    case CommandKind::OpenTrade:
        return {issuer, OpenTradePayload{5}};
    case CommandKind::OfferPeace:
        return {issuer, OfferPeacePayload{6}};
    case CommandKind::AcceptPeace:
        return {issuer, AcceptPeacePayload{7}};
    case CommandKind::ProcureProject:
        return {issuer, ProcureProjectPayload{48}};
    case CommandKind::AcceptAccord:
        return {issuer, AcceptAccordPayload{8}};
    case CommandKind::DeclineAccord:
        return {issuer, DeclineAccordPayload{9}};
    case CommandKind::DeclinePeace:
        return {issuer, DeclinePeacePayload{10}};
    case CommandKind::CoordinatedAttack:
        // The zero between 11 and 13 has to keep its place, so an encoding that packed only the
        // nonzero ids would not give this command back.
        return {issuer, CoordinatedAttack{.target = {5, -6}, .frontline = {11, 0, 13}, .support = {14, 15}}};
    case CommandKind::PlanRetreat:
        return {issuer, PlanRetreatPayload{49, {-8, 9}, 0xFFFFFFFFu}};
    case CommandKind::CancelRetreat:
        return {issuer, CancelRetreatPayload{50}};
    case CommandKind::AssignSupplyRoute:
        return {issuer, AssignSupplyRoutePayload{
                            .caravan = 51, .sourceSettlement = 52, .destination = {kMinI32, kMinI32}}};
    case CommandKind::ClearSupplyRoute:
        return {issuer, ClearSupplyRoutePayload{53}};
    }
    // Reached only for a value outside the listed kinds. With no default in the switch, compilers
    // can warn when a new kind has no sample.
    return {issuer, EndTurnPayload{}};
}

// The first command stream version that carries each kind.
inline constexpr std::uint32_t kFirstVersionOfKind[28] = {
    9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 11, 12, 15, 16, 17, 17, 18, 18, 19, 31, 31, 31, 35, 37, 37, 38, 38};

inline std::vector<Command> everyKind() {
    std::vector<Command> commands;
    // The command at index k is the sample of kind k, so callers may use the kind number as an
    // index.
    for (std::uint8_t k = 0; k < kCommandKindCount; ++k) {
        commands.push_back(sampleCommand(static_cast<CommandKind>(k)));
    }
    return commands;
}

// Every kind that the version carries, in kind order.
inline std::vector<Command> everyKindAt(std::uint32_t version) {
    std::vector<Command> commands;
    for (std::uint8_t k = 0; k < kCommandKindCount; ++k) {
        // The table is indexed by kind number, so a new kind needs an entry there too. Version 12
        // gives 13 commands, the eleven from version 9 and those from 11 and 12; anything below 9
        // gives an empty list.
        if (kFirstVersionOfKind[k] <= version) {
            commands.push_back(sampleCommand(static_cast<CommandKind>(k)));
        }
    }
    return commands;
}

inline std::string messageOf(auto&& action) {
    // Only a SerializationError becomes text. Other exceptions pass through and fail the test, so
    // they cannot be mistaken for a refusal.
    try {
        action();
    } catch (const SerializationError& e) {
        return e.what();
    }
    return "<no error>";
}

} // namespace tavro::test
