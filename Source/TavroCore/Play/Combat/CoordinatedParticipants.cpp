/*
 * Vets each formation named for a coordinated attack, fixes the order in which the participants
 * strike, and counts the directions the frontline comes from. formationPlaceRejection judges one
 * formation at a time against the ids already accepted, so a caller passes a growing list of
 * earlier ids. It returns the first failed check, or nothing when the place is granted.
 */
#include "Play/Combat/CoordinatedParticipants.h"

#include "Rules/AssaultSlots.h"
#include "Rules/MoveRejections.h"
#include "Rules/UnitKinds.h"
#include "State/EntityLookups.h"

#include <algorithm>

namespace tavro {

std::optional<CommandRejection> formationPlaceRejection(const std::vector<Unit>& units, EntityId issuer,
                                                        HexCoord target, std::span<const EntityId> earlier,
                                                        EntityId formation, AssaultList list) {
    if (std::ranges::find(earlier, formation) != earlier.end()) {
        return CommandRejection{kRejectFormationSelection, "a formation may participate only once"};
    }
    const Unit* unit = findUnit(units, formation);
    if (unit == nullptr) {
        return CommandRejection{kRejectNoSuchUnit, "a selected formation no longer exists"};
    }
    if (unit->ownerPolity != issuer) {
        return CommandRejection{kRejectUnitNotOwned, "every selected formation must belong to the issuer"};
    }
    const bool frontline = list == AssaultList::Frontline;
    const AssaultSlot slot = frontline ? AssaultSlot::Frontline : AssaultSlot::Support;
    // A frontline formation must stand at exactly the strike distance from the target. Support is
    // judged by the reach of its kind alone, and its distance to the target is not measured here.
    const bool placed = assaultSlotOfRole(unit->kind) == slot &&
                        (frontline ? hexDistance(unit->location, target) == kFrontlineStrikeDistance
                                   : unitKindMaxRange(unit->kind) >= kLeastSupportRange);
    if (!placed) {
        return CommandRejection{
            kRejectFormationSelection,
            "choose adjacent frontline formations and ranged support in their proper slots"};
    }
    return std::nullopt;
}

void sortIntoStrikeOrder(std::vector<CoordinatedParticipant>& participants) {
    std::ranges::sort(participants, [](const CoordinatedParticipant& a, const CoordinatedParticipant& b) {
        // Support 9, frontline 3 and support 4 strike as 4, 9, 3. With no id listed twice the
        // order is fully determined, whatever order the participants arrived in.
        if (a.list != b.list) {
            return a.list == AssaultList::Support;
        }
        return a.unit < b.unit;
    });
}

std::uint8_t countApproachSectors(std::span<const HexCoord> frontlineHexes) {
    std::vector<HexCoord> distinct(frontlineHexes.begin(), frontlineHexes.end());
    // unique drops only neighbouring equals, so equal hexes must first be sorted together: A, B, A
    // becomes A, A, B and counts as 2.
    std::ranges::sort(distinct);
    const auto [end, last] = std::ranges::unique(distinct);
    distinct.erase(end, last);
    return static_cast<std::uint8_t>(distinct.size());
}

} // namespace tavro
