#include "Codec/StateBlocks/StateBlocks.h"
#include "Codec/StateRefusal.h"
#include "Codec/StateVersions.h"

#include "Play/Combat/FormationCapacity.h"
#include "Play/Settlements/FarmCandidates.h"
#include "Rules/Arts.h"
#include "Rules/RuleFeatures.h"
#include "Rules/SettlementLimits.h"
#include "Rules/SettlementProduction.h"
#include "Rules/SettlementProjects.h"
#include "Rules/Supply.h"
#include "Rules/UnitKinds.h"
#include "State/EntityLookups.h"
#include "World/LandformClass.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

namespace tavro {
namespace {

using std::to_string;

void checkExplorers(const SimulationState& state, std::uint32_t version) {
    if (!state.worldInitialized()) {
        return;
    }
    const WorldMap& map = state.worldMap();
    for (const Explorer& e : state.explorers()) {
        if (version >= kFirstVersionWithExplorerSightByRules) {
            state.checkExplorerSightDiscovered(e);
        }
    }
    for (const Explorer& e : state.explorers()) {
        if (terrainAt(map, e.location) != kTerrainLand) {
            state.checkExplorerStandsOnHabitableTile(e);
        }
    }
}

void checkGroupsAtSea(const SimulationState& state) {
    std::vector<EntityId> bands;
    for (const Explorer& e : state.explorers()) {
        if (e.band != 0) {
            bands.push_back(e.band);
        }
    }
    std::sort(bands.begin(), bands.end());
    for (const PopulationGroup& g : state.populationGroups()) {
        if (terrainAt(state.worldMap(), g.location) != kTerrainLand &&
            !std::binary_search(bands.begin(), bands.end(), g.id)) {
            refuseState("population group is not habitable Land and has no legal coastal civilian carrier");
        }
    }
}

bool farmsBeyondFirstRing(const Settlement& s) {
    if (s.farms.size() > kMostFarmsInFirstRing) {
        return true;
    }
    return std::any_of(s.farms.begin(), s.farms.end(),
                       [&](HexCoord farm) { return hexDistance(farm, s.location) != 1; });
}

void checkSettlementsUnderResearch(const SimulationState& state) {
    const GameplayRevision R = state.gameplayRevision();
    const bool anyFarmReach =
        std::any_of(state.polities().begin(), state.polities().end(),
                    [&](const Polity& p) { return state.artEffectActive(p.id, kBoundaryStonesArt); });
    const FarmCandidateIndex claims(state.settlements());
    for (const Settlement& s : state.settlements()) {
        const std::uint32_t capacity =
            storedFoodCapacity(s.storehouseMarker, state.foodStorageBonus(s.ownerPolity));
        if (s.storedFood > capacity) {
            refuseState("settlement stored food " + to_string(s.storedFood) + " exceeds storage capacity " +
                        to_string(capacity));
        }
        if (!anyFarmReach && farmsBeyondFirstRing(s)) {
            refuseState("settlement farms exceed retained campaign reach");
        }
        if (!hasFarmProjectStops(R) && s.project == static_cast<std::uint8_t>(SettlementProject::Farm) &&
            farmCandidateTiles(state.worldMap(), claims, s,
                               state.artEffectActive(s.ownerPolity, kBoundaryStonesArt))
                .empty()) {
            refuseState(
                "settlement active farm project has no eligible adjacent unclaimed Land tile under its "
                "research rules");
        }
        if (state.worldInitialized()) {
            state.checkResearchedSettlementSightDiscovered(s);
        }
    }
}

void checkLedgerUnderRules(const SimulationState& state) {
    const GameplayRevision R = state.gameplayRevision();
    for (const TreasuryLedgerLine& l : state.treasuryLedger()) {
        if (l.kind == static_cast<std::uint8_t>(TreasuryLedgerKind::ForwardProvisions) &&
            (!hasSupplyRoutes(R) || l.goldAmount > kMostGoldPerProvisionPurchase)) {
            refuseState("provision debit is inconsistent with campaign rules");
        }
        if (l.kind == static_cast<std::uint8_t>(TreasuryLedgerKind::CityPriority) &&
            (!hasCitySpecialization(R) || l.goldAmount != kFocusChangeGoldCost)) {
            refuseState("focus change debit is inconsistent with campaign rules");
        }
    }
}

bool projectExistsUnder(std::uint8_t project, GameplayRevision R) {
    return project == 0 || projectAvailableInRevision(project, R);
}

// Rules under which a project may wait at its full cost: a unit project blocked from deploying, and a
// Supply Caravan held back by the caravan limit.
bool mayParkAtCost(std::uint8_t project, GameplayRevision R) {
    if (project == static_cast<std::uint8_t>(SettlementProject::SupplyCaravan)) {
        return hasSupplyRoutes(R);
    }
    return parksProjectsAtCost(R);
}

void checkSettlementsUnderRules(const SimulationState& state) {
    const GameplayRevision R = state.gameplayRevision();
    for (const Settlement& s : state.settlements()) {
        if (s.project != 0 && s.projectProgress == projectProductionCost(s.project) &&
            !mayParkAtCost(s.project, R)) {
            refuseState("settlement project progress must be below cost without organized warfare rules");
        }
        if (s.focus > static_cast<std::uint8_t>(SettlementFocus::Wayfaring) && !hasCitySpecialization(R)) {
            refuseState("settlement focus requires city specialization rules");
        }
        if (!projectExistsUnder(s.project, R)) {
            refuseState("settlement project requires newer campaign rules");
        }
    }
}

void checkUnitsUnderRules(const SimulationState& state) {
    const GameplayRevision R = state.gameplayRevision();
    const bool organized = hasOrganizedWarfare(R);
    const bool settlementSlot = hasProductionReserve(R);
    // Settlement tiles by owner, for the one extra formation a settlement hosts under the latest rules.
    std::vector<std::pair<std::uint64_t, EntityId>> settlementTiles;
    if (settlementSlot) {
        for (const Settlement& s : state.settlements()) {
            settlementTiles.emplace_back(s.location.packed(), s.ownerPolity);
        }
        std::sort(settlementTiles.begin(), settlementTiles.end());
    }
    std::map<std::tuple<AssaultSlot, std::uint8_t, std::uint64_t, EntityId>, std::uint32_t> counts;
    for (const Unit& u : state.units()) {
        if (organized) {
            const AssaultSlot role = assaultSlotOfRole(u.kind);
            const std::uint8_t domain = unitKindMovementDomain(u.kind);
            const std::uint64_t tile = u.location.packed();
            std::uint32_t capacity = formationSlotCapacity(role);
            if (settlementSlot && std::binary_search(settlementTiles.begin(), settlementTiles.end(),
                                                     std::pair{tile, u.ownerPolity})) {
                capacity += 1;
            }
            if (++counts[{role, domain, tile, u.ownerPolity}] > capacity) {
                refuseState("formation role exceeds tile capacity");
            }
        }
        if (!unitKindAvailableInRevision(u.kind, R)) {
            refuseState("unit kind requires newer campaign rules");
        }
    }
}

bool onMountain(const SimulationState& state, HexCoord h) {
    const auto surface = state.worldMap().surfaceAt(h);
    const auto climate = state.climate().climateAt(state.worldMap(), h);
    return surface && climate && landformClass(*surface, *climate) == LandformClass::Mountains;
}

void checkNothingOnMountains(const SimulationState& state) {
    if (!hasTerrainMovement(state.gameplayRevision())) {
        return;
    }
    const auto refuseOnMountain = [](const char* what, HexCoord h) {
        refuseState(std::string("terrain movement state contains mountain ") + what + " at " +
                    formatHexCoord(h));
    };
    for (const Settlement& s : state.settlements()) {
        if (onMountain(state, s.location)) {
            refuseOnMountain("settlement", s.location);
        }
    }
    for (const Explorer& e : state.explorers()) {
        if (onMountain(state, e.location)) {
            refuseOnMountain("explorer", e.location);
        }
    }
    for (const Unit& u : state.units()) {
        if (unitKindMovementDomain(u.kind) == static_cast<std::uint8_t>(MovementDomain::Land) &&
            onMountain(state, u.location)) {
            refuseOnMountain("ground unit", u.location);
        }
    }
}

void checkLocalCommerceLedger(const SimulationState& state) {
    const auto& accounts = state.treasuryAccounts();
    std::vector<std::uint64_t> receipts(accounts.size(), 0);
    std::vector<bool> overflowed(accounts.size(), false);
    for (const TreasuryLedgerLine& l : state.treasuryLedger()) {
        if (l.kind != static_cast<std::uint8_t>(TreasuryLedgerKind::LocalCommerce)) {
            continue;
        }
        const TreasuryAccount* account = findTreasuryAccount(accounts, l.polity);
        if (!account) {
            continue;
        }
        const auto i = static_cast<std::size_t>(account - accounts.data());
        if (__builtin_add_overflow(receipts[i], l.goldAmount, &receipts[i])) {
            overflowed[i] = true;
        }
    }
    for (std::size_t i = 0; i < accounts.size(); ++i) {
        if (state.gameplayRevision() == kFirstGameplayRevision && accounts[i].localCommerceGoldEarned != 0) {
            refuseState("legacy rules cannot contain local commerce receipts");
        }
        if (overflowed[i]) {
            refuseState("local commerce ledger overflows");
        }
        if (receipts[i] != accounts[i].localCommerceGoldEarned) {
            refuseState("local commerce ledger does not match lifetime receipts");
        }
    }
}

} // namespace

void checkAssembledState(const SimulationState& state, std::uint32_t version) {
    checkExplorers(state, version);
    checkGroupsAtSea(state);
    checkSettlementsUnderResearch(state);
    checkLedgerUnderRules(state);
    checkSettlementsUnderRules(state);
    checkUnitsUnderRules(state);
    checkNothingOnMountains(state);
    checkLocalCommerceLedger(state);
}

} // namespace tavro
