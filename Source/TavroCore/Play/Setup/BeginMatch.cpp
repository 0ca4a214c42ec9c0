/*
 * Puts the starting era into effect once the polities and any rival town exist: it sets each
 * polity's arts, opens its wealth streak, refreshes settlement sight and musters the era's extra
 * units. It reads the starting era from matchRules_, so the rules must be stored first.
 */
#include "Rules/Arts.h"
#include "Rules/MatchSetup.h"
#include "State/NewUnit.h"
#include "State/SimulationState.h"

namespace tavro {
namespace {

// A later starting era hands every polity the arts of the eras before it.
std::uint64_t startingArts(std::uint8_t startingEra) {
    if (startingEra == static_cast<std::uint8_t>(Era::Three)) {
        return artsThrough(lastArtOfEra(static_cast<std::uint8_t>(Era::Two)));
    }
    if (startingEra == static_cast<std::uint8_t>(Era::Two)) {
        return artsThrough(lastArtOfEra(static_cast<std::uint8_t>(Era::One)));
    }
    return artBit(kTheHearthArt);
}

} // namespace

void SimulationState::beginMatch() {
    const std::uint8_t startingEra = matchRules_.startingEra;
    for (ResearchState& research : researchStates_) {
        // Assigned, not merged, so this replaces whatever arts the polity was founded with.
        research.masteredArts = startingArts(startingEra);
    }
    for (const Polity& polity : polities_) {
        wealthStreaks_.push_back(WealthStreak{polity.id, 0});
    }
    refreshSettlementSight();

    if (!startsWithPlayerWarband(startingEra) && !startsWithArchers(startingEra)) {
        return;
    }
    for (const Polity& polity : polities_) {
        // A polity musters at its first town, or else where the first settler party stands.
        HexCoord place = explorers_.empty() ? HexCoord{} : explorers_.front().location;
        // The first match in list order wins. A polity without a town keeps the settler party's
        // hex as its place.
        for (const Settlement& settlement : settlements_) {
            if (settlement.ownerPolity == polity.id) {
                place = settlement.location;
                break;
            }
        }
        // The front polity is the player's, so the warband goes to the player alone, while archers
        // go to every polity.
        if (polity.id == polities_.front().id && startsWithPlayerWarband(startingEra)) {
            units_.push_back(newUnitRecord(allocateEntityId(), polity.id, place, UnitKind::Warband));
        }
        if (startsWithArchers(startingEra)) {
            units_.push_back(newUnitRecord(allocateEntityId(), polity.id, place, UnitKind::Archer));
        }
    }
}

} // namespace tavro
