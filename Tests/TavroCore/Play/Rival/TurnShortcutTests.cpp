// The end of turn's shortcuts against the plain forms they replace, over whole campaigns: the kept supply
// records, the withdrawals' floods, the kept tile yields, the frontier read by tile index and the farm
// claims gathered once.
#include "Support/PlayStates.h"
#include "Support/RivalCampaign.h"

#include "Commands/Command.h"
#include "Play/Movement/RouteContext.h"
#include "Play/Movement/RouteFinding.h"
#include "Play/Rival/KnownFrontier.h"
#include "Play/Settlements/FarmClaims.h"
#include "Play/Supply/SupplyAsks.h"
#include "Play/Supply/SupplyRules.h"
#include "Play/Supply/SupplyView.h"
#include "Play/Supply/WithdrawalReach.h"
#include "Play/Visibility/PolitySight.h"
#include "Rules/UnitKinds.h"
#include "State/SimulationState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace tavro::test {
namespace {

std::vector<UnitSupplyRecord> freshSupplyOf(const SimulationState& state, EntityId polity) {
    const SupplyView view(state, polity);
    RingSearch search(state.worldMap());
    return politySupplyRecords(view, search);
}

// Every polity's kept supply records after every command equal those drawn afresh, asked twice so that the
// second answer comes from what was kept; copies of the state answer the same.
TEST(TurnShortcuts, KeptSupplyRecordsMatchFreshOnesThroughCampaigns) {
    for (const GameplayRevision revision : {GameplayRevision{21}, GameplayRevision{22}}) {
        RivalCampaign campaign(CampaignMap::GeneratedRadius14, revision);
        std::size_t checked = 0;
        std::size_t campDrawn = 0;
        campaign.play(60, [&](const SimulationState& state) {
            for (const Polity& polity : state.polities()) {
                const std::vector<UnitSupplyRecord> fresh = freshSupplyOf(state, polity.id);
                ASSERT_EQ(state.unitSupplyStatus(polity.id), fresh) << "turn " << state.turnCounter();
                ASSERT_EQ(state.unitSupplyStatus(polity.id), fresh);
                const SimulationState copy = state;
                ASSERT_EQ(copy.unitSupplyStatus(polity.id), fresh);
                for (const UnitSupplyRecord& record : fresh) {
                    ASSERT_EQ(state.supplyRecordOfUnit(record.unit), record);
                }
                // A state with nothing kept answers one unit from that unit's own search where it can.
                const SimulationState uncached = SimulationState::readCanonical(state.writeCanonical());
                for (const UnitSupplyRecord& record : fresh) {
                    ASSERT_EQ(uncached.supplyRecordOfOneUnit(record.unit), record)
                        << "turn " << state.turnCounter();
                    campDrawn += record.campSupplied;
                }
                checked += fresh.size();
            }
        });
        EXPECT_GT(checked, 0u);
        if (revision == 22) {
            EXPECT_GT(campDrawn, 0u) << "no unit drew from a camp, so the shared stock went unchecked";
        }
    }
}

// A state changed after its records were kept answers from the change: a unit moved by hand off its
// source's reach is no longer supplied from where it stood.
TEST(TurnShortcuts, KeptSupplyRecordsFollowAChangedState) {
    RivalCampaign campaign(CampaignMap::GeneratedRadius14, 22);
    campaign.play(30);
    SimulationState state = campaign.state();
    const EntityId polity = state.playerPolity();
    ASSERT_FALSE(state.unitSupplyStatus(polity).empty());
    const auto own = std::find_if(state.units().begin(), state.units().end(),
                                  [&](const Unit& unit) { return unit.ownerPolity == polity; });
    ASSERT_NE(own, state.units().end());
    Unit& unit = *own;
    for (const HexCoord hex : {HexCoord{0, 0}, HexCoord{14, -14}, HexCoord{-14, 0}, HexCoord{0, 14}}) {
        unit.location = hex;
        EXPECT_EQ(state.unitSupplyStatus(polity), freshSupplyOf(state, polity));
    }
    state.supplyCamps().push_back(SupplyCamp{polity, unit.location, 3});
    EXPECT_EQ(state.unitSupplyStatus(polity), freshSupplyOf(state, polity));
}

// One set of asks kept through whole campaigns answers every unit after every command as a fresh
// evaluation of its polity, however the orders between changed what the asks had laid out; views that
// read a lent route context's terrain facts give the records of views that look passability up
// themselves, with and without terrain movement.
TEST(TurnShortcuts, SupplyAsksKeptThroughCampaignsFollowEveryChange) {
    for (const GameplayRevision revision : {GameplayRevision{2}, GameplayRevision{22}}) {
        RivalCampaign campaign(CampaignMap::GeneratedRadius14, revision);
        RouteContext terrain(campaign.state().worldMap(), campaign.state().climate());
        SupplyAsks asks(&terrain);
        std::size_t checked = 0;
        campaign.play(40, [&](const SimulationState& state) {
            for (const Polity& polity : state.polities()) {
                const std::vector<UnitSupplyRecord> fresh = freshSupplyOf(state, polity.id);
                const SupplyView view(state, polity.id, &terrain);
                RingSearch search(state.worldMap());
                ASSERT_EQ(politySupplyRecords(view, search), fresh) << "turn " << state.turnCounter();
                for (const UnitSupplyRecord& record : fresh) {
                    ASSERT_EQ(state.supplyRecordOfOneUnit(record.unit, asks), record)
                        << "turn " << state.turnCounter();
                }
                checked += fresh.size();
            }
        });
        EXPECT_GT(checked, 0u);
        EXPECT_GT(terrain.computedTileCount(), 0u);
    }
}

// Asks laid out before a change answer after it as a fresh evaluation: the polity's towns moved onto one of
// its units, then gone.
TEST(TurnShortcuts, SupplyAsksFollowAChangedState) {
    RivalCampaign campaign(CampaignMap::GeneratedRadius14, 22);
    campaign.play(30);
    SimulationState state = campaign.state();
    const EntityId polity = state.playerPolity();
    SupplyAsks asks;
    const auto askEveryUnit = [&] {
        const std::vector<UnitSupplyRecord> fresh = freshSupplyOf(state, polity);
        ASSERT_FALSE(fresh.empty());
        for (const UnitSupplyRecord& record : fresh) {
            EXPECT_EQ(state.supplyRecordOfOneUnit(record.unit, asks), record);
        }
    };
    askEveryUnit();
    const auto own = std::find_if(state.units().begin(), state.units().end(),
                                  [&](const Unit& unit) { return unit.ownerPolity == polity; });
    ASSERT_NE(own, state.units().end());
    for (Settlement& settlement : state.settlements()) {
        if (settlement.ownerPolity == polity) {
            settlement.location = own->location;
        }
    }
    askEveryUnit();
    EXPECT_EQ(state.supplyRecordOfOneUnit(own->id, asks).distance, 0u);
    std::erase_if(state.settlements(),
                  [&](const Settlement& settlement) { return settlement.ownerPolity == polity; });
    askEveryUnit();
}

// Whether the route search through undiscovered tiles finds any way from the unit to the place.
bool routeFound(const SimulationState& state, const Unit& unit, HexCoord place) {
    return !state.previewUnitPath(unit.ownerPolity, unit.id, place).path.empty();
}

// Floods laid out for one state say a unit may reach a place exactly when the route search finds a way
// there, for every unit of both sides and every place either side's units could withdraw to; floods kept
// through the whole campaign, across every discovery, never say no where a way is found. Both sides have
// units cut off from some place, so the floods' no is checked too.
TEST(TurnShortcuts, WithdrawalFloodsMatchTheRouteSearch) {
    for (const CampaignMap map : {CampaignMap::Authored, CampaignMap::GeneratedRadius14}) {
        RivalCampaign campaign(map, 22);
        RouteContext kept(campaign.state().worldMap(), campaign.state().climate());
        WithdrawalReach keptReach(kept);
        std::size_t found = 0;
        std::size_t cutOff = 0;
        campaign.play(30, [&](const SimulationState& state) {
            RouteContext routes(state.worldMap(), state.climate());
            WithdrawalReach reach(routes);
            for (const Unit& unit : state.units()) {
                const KnownTileSet* known = findKnownTileSet(state.polityKnowledge(), unit.ownerPolity);
                ASSERT_NE(known, nullptr);
                const auto domain = static_cast<MovementDomain>(unitKindMovementDomain(unit.kind));
                for (const bool naval : {false, true}) {
                    for (const Polity& polity : state.polities()) {
                        for (const SupplyAnchor& anchor :
                             supplyAnchors(state.worldMap(), state.settlements(), polity.id, naval).anchors) {
                            if (anchor.hex == unit.location) {
                                continue;
                            }
                            const bool way = routeFound(state, unit, anchor.hex);
                            ASSERT_EQ(reach.mayReach(unit.ownerPolity, *known, domain,
                                                     state.gameplayRevision(), anchor.hex, unit.location),
                                      way)
                                << "turn " << state.turnCounter() << " unit " << unit.id;
                            if (!keptReach.mayReach(unit.ownerPolity, *known, domain,
                                                    state.gameplayRevision(), anchor.hex, unit.location)) {
                                ASSERT_FALSE(way) << "turn " << state.turnCounter() << " unit " << unit.id;
                            }
                            found += way ? 1 : 0;
                            cutOff += way ? 0 : 1;
                        }
                    }
                }
            }
        });
        EXPECT_GT(found, 0u);
        EXPECT_GT(cutOff, 0u);
    }
}

// A polity's sight marked once answers as asking every seer, for every tile and every polity, with
// caravans (which see nothing) among the seers; contacts are found through it.
TEST(TurnShortcuts, MarkedSightMatchesAskingEverySeer) {
    RivalCampaign campaign(CampaignMap::GeneratedRadius14, 22);
    for (int stage = 0; stage < 2; ++stage) {
        campaign.play(40);
        const SimulationState& state = campaign.state();
        for (const Polity& polity : state.polities()) {
            const PolitySight sight(state, polity.id);
            std::size_t seen = 0;
            state.worldMap().forEachTile([&](HexCoord hex) {
                EXPECT_EQ(sight.isVisible(hex), state.isHexVisible(polity.id, hex));
                seen += sight.isVisible(hex) ? 1 : 0;
            });
            EXPECT_GT(seen, 0u);
            EXPECT_FALSE(sight.isVisible(HexCoord{1000, 0}));
        }
    }
}

// Tile yields kept for an end of turn answer as those worked out afresh, asked twice so that the second
// answer is the kept one, for every tile of the map with and without a farm and for each polity; a
// settlement's own tiles answer the same through the form that skips the search for the farm's owner. A
// copy of the state keeps nothing, and neither does the state once its end of turn is over.
TEST(TurnShortcuts, KeptTileYieldsMatchFreshOnes) {
    RivalCampaign campaign(CampaignMap::GeneratedRadius14, 22);
    campaign.play(80);
    SimulationState state = campaign.state();
    std::vector<std::optional<TileYield>> fresh;
    const auto everyYield = [&](const SimulationState& asked) {
        std::vector<std::optional<TileYield>> yields;
        asked.worldMap().forEachTile([&](HexCoord hex) {
            for (const Polity& polity : asked.polities()) {
                for (const bool farm : {false, true}) {
                    yields.push_back(asked.tileYield(hex, farm, polity.id));
                }
            }
        });
        return yields;
    };
    fresh = everyYield(state);
    state.keepTileYields(true);
    EXPECT_EQ(everyYield(state), fresh);
    EXPECT_EQ(everyYield(state), fresh);
    EXPECT_EQ(everyYield(SimulationState(state)), fresh);
    std::size_t ownTiles = 0;
    for (const Settlement& settlement : state.settlements()) {
        std::vector<HexCoord> worked(settlement.farms.begin(), settlement.farms.end());
        worked.push_back(settlement.location);
        for (const HexCoord hex : worked) {
            const bool farm = std::ranges::find(settlement.farms, hex) != settlement.farms.end();
            EXPECT_EQ(state.ownTileYield(hex, farm, settlement.ownerPolity),
                      state.tileYield(hex, farm, settlement.ownerPolity));
            ownTiles += farm ? 1 : 0;
        }
    }
    EXPECT_GT(ownTiles, 0u) << "no town farms, so the farm's owner went unchecked";
    state.keepTileYields(false);
    EXPECT_EQ(everyYield(state), fresh);
}

// The frontier read by index lists the same tiles in the same order as the one asked hex by hex, for
// armies and fleets of both sides, from every unit's tile and from off the known land.
TEST(TurnShortcuts, FrontierByIndexMatchesTheHexByHexForm) {
    for (const CampaignMap map : {CampaignMap::Authored, CampaignMap::GeneratedRadius14}) {
        RivalCampaign campaign(map, 22);
        for (int stage = 0; stage < 3; ++stage) {
            campaign.play(25);
            const SimulationState& state = campaign.state();
            for (const KnownTileSet& known : state.polityKnowledge()) {
                std::vector<HexCoord> origins{HexCoord{0, 0}, HexCoord{1000, 0}};
                for (const Unit& unit : state.units()) {
                    origins.push_back(unit.location);
                }
                for (const HexCoord origin : origins) {
                    for (const bool naval : {false, true}) {
                        EXPECT_EQ(knownFrontier(state.worldMap(), known, origin, naval),
                                  knownFrontierByHex(state.worldMap(), known, origin, naval));
                    }
                }
            }
        }
    }
}

// On a map whose rows run past one word of knowledge bits, every mix of known tiles (scattered, whole
// discs, all and none) gives the hex-by-hex frontier, so runs that cross words and rows' ends agree.
TEST(TurnShortcuts, FrontierByIndexMatchesTheHexByHexFormOverWideRows) {
    const WorldMap map = WorldMap::generate(90, 909, 2);
    std::mt19937_64 random(7);
    std::vector<KnownTileSet> sets;
    for (const int percent : {0, 3, 50, 97, 100}) {
        KnownTileSet known(1, map);
        map.forEachTile([&](HexCoord tile) {
            if (static_cast<int>(random() % 100) < percent) {
                known.revealRadius(map, tile, 0);
            }
        });
        sets.push_back(known);
    }
    KnownTileSet discs(1, map);
    for (const HexCoord centre : {HexCoord{0, 0}, HexCoord{-60, 20}, HexCoord{45, -80}, HexCoord{90, -90}}) {
        discs.revealRadius(map, centre, 17);
    }
    sets.push_back(discs);
    for (const KnownTileSet& known : sets) {
        for (const bool naval : {false, true}) {
            EXPECT_EQ(knownFrontier(map, known, HexCoord{0, 0}, naval),
                      knownFrontierByHex(map, known, HexCoord{0, 0}, naval));
        }
    }
}

// Farm claims gathered once answer as the settlement-by-settlement search, for crowded towns whose farms
// overlap, over every hex around every town.
TEST(TurnShortcuts, FarmClaimsMatchTheSearchOfEachSettlement) {
    SimulationState state = skirmishWithTowns(48, 40);
    for (int turn = 0; turn < 6; ++turn) {
        ASSERT_FALSE(state.applyCommand(Command{state.playerPolity(), EndTurnPayload{}}).rejection);
    }
    const FarmClaims claims = state.farmClaims();
    std::size_t taken = 0;
    for (const Settlement& settlement : state.settlements()) {
        for (const Settlement& other : state.settlements()) {
            for (const HexCoord hex : other.farms) {
                EXPECT_EQ(claims.freeFor(settlement.id, hex), state.farmClaimFree(settlement.id, hex));
                taken += state.farmClaimFree(settlement.id, hex) ? 0 : 1;
            }
        }
        for (const HexCoord hex : hexNeighbours(settlement.location)) {
            EXPECT_EQ(claims.freeFor(settlement.id, hex), state.farmClaimFree(settlement.id, hex));
        }
    }
    // Some towns do farm what another would work.
    EXPECT_GT(taken, 0u);
    // Without art effects nothing is claimed.
    const FarmClaims open(state.settlements(), false);
    for (const Settlement& settlement : state.settlements()) {
        for (const Settlement& other : state.settlements()) {
            for (const HexCoord hex : other.farms) {
                EXPECT_TRUE(open.freeFor(settlement.id, hex));
            }
        }
    }
}

} // namespace
} // namespace tavro::test
