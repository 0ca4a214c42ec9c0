#pragma once

#include "Rules/CommandRejection.h"
#include "Rules/CoordinatedAssault.h"
#include "State/EntityRecords.h"
#include "World/HexCoord.h"

#include <optional>
#include <span>
#include <vector>

namespace tavro {

struct CoordinatedParticipant {
    EntityId unit = 0;
    AssaultList list = AssaultList::Frontline;
};

// Whether the formation may take its place in the order, before its own attack is checked: listed once,
// existing, the issuer's, and in the slot and at the distance its list asks for.
std::optional<CommandRejection> formationPlaceRejection(const std::vector<Unit>& units, EntityId issuer,
                                                        HexCoord target, std::span<const EntityId> earlier,
                                                        EntityId formation, AssaultList list);

// Support first, then by unit id.
void sortIntoStrikeOrder(std::vector<CoordinatedParticipant>& participants);

// Frontline formations sharing a hex come from one direction.
std::uint8_t countApproachSectors(std::span<const HexCoord> frontlineHexes);

} // namespace tavro
