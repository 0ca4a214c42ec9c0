/*
 * Collects the hexes that stand in the way of a unit: those held by foreign units or settlements,
 * and those where a full stack of its own class leaves no slot.
 */
#include "TavroSaga/Session/TavroCampaignSession.h"

#include "Rules/UnitKinds.h"

#include <algorithm>

namespace tavro::saga {
namespace {

void AddOnce(std::vector<tavro::HexCoord>& Hexes, tavro::HexCoord Hex) {
    if (std::find(Hexes.begin(), Hexes.end(), Hex) == Hexes.end()) {
        Hexes.push_back(Hex);
    }
}

} // namespace

std::vector<tavro::HexCoord> FTavroCampaignSession::GetForeignOccupiedHexes() const {
    std::vector<tavro::HexCoord> Hexes;
    if (!IsCampaignRunning()) {
        return Hexes;
    }
    for (const tavro::presentation_v9::PresentationUnit& Unit : State->Presentation.units) {
        if (Unit.owned == 0) {
            AddOnce(Hexes, Unit.location);
        }
    }
    for (const tavro::presentation_v9::PresentationSettlement& Settlement : State->Presentation.settlements) {
        if (Settlement.owned == 0) {
            AddOnce(Hexes, Settlement.location);
        }
    }
    return Hexes;
}

std::vector<tavro::HexCoord> FTavroCampaignSession::GetBlockedHexes(tavro::EntityId Unit) const {
    // Found is set only while a campaign runs, so the code below can read State. An unknown unit
    // gets an empty list, without the foreign hexes.
    const FTavroFoundRecord<tavro::UnitDetails> Own = FindRetreatStatus(Unit);
    if (Own.Found == 0) {
        return {};
    }
    std::vector<tavro::HexCoord> Hexes = GetForeignOccupiedHexes();
    if (Own.Value.stackingRules == 0) {
        return Hexes;
    }
    const std::uint8_t Domain = tavro::unitKindMovementDomain(Own.Value.kind);
    for (const tavro::UnitDetails& Other : State->UnitDetails) {
        // A capacity of 0 never counts as full. With capacity 2, a stack of 2 is full and a stack
        // of 1 is not.
        const bool bFull = Other.slotCapacity != 0 && Other.stackCount >= Other.slotCapacity;
        // Only the same role class and movement domain compete for a slot, and the unit's own hex
        // is left out.
        if (Other.stackingRules != 0 && bFull && Other.roleClass == Own.Value.roleClass &&
            tavro::unitKindMovementDomain(Other.kind) == Domain && Other.location != Own.Value.location) {
            AddOnce(Hexes, tavro::HexCoord::unpack(Other.location));
        }
    }
    return Hexes;
}

} // namespace tavro::saga
