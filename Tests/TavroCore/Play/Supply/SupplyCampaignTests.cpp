#include "Support/ScriptedGameChecks.h"

#include "Commands/Command.h"
#include "Play/Movement/RouteFinding.h"
#include "Rules/SettlementProjectKind.h"
#include "Rules/SettlementProjects.h"
#include "Rules/Supply.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace tavro::test {
namespace {

constexpr EntityId kPlayer = 1;
// Conquest and Score, 150 turns, swift pacing, from Era Two (weaving known) through Era Three, revision 22.
constexpr MatchRules kCaravanRules{3, 150, 1, 2, 3, 22};
constexpr int kMostTurns = 60;
constexpr std::uint32_t kForwardDistance = 8; // beyond the town's strained range
constexpr auto kCaravanProject = static_cast<std::uint8_t>(SettlementProject::SupplyCaravan);

struct Campaign {
    SimulationState state{909};
    std::vector<std::uint64_t> hashes;
    EntityId capital = 0;
    EntityId scout = 0;
    EntityId caravan = 0;
    std::optional<HexCoord> camp;
    int campDraws = 0;

    void apply(const Command& command) {
        const CommandOutcome outcome = state.applyCommand(command);
        ASSERT_FALSE(outcome.rejection) << outcome.rejection->message;
        if (outcome.createdEntity != 0) {
            capital = outcome.createdEntity;
        }
        expectDecodesToSameBytes(state);
        hashes.push_back(state.canonicalHash());
    }
    void endTurn() { apply(Command{kPlayer, EndTurnPayload{}}); }
};

const Settlement& townOf(const SimulationState& state, EntityId id) {
    const Settlement* town = findSettlement(state.settlements(), id);
    EXPECT_NE(town, nullptr);
    return *town;
}

// The land tile farthest out along the scout's way, for it to walk toward over ground it reveals.
HexCoord farLand(const SimulationState& state, HexCoord from) {
    HexCoord best = from;
    state.worldMap().forEachTile([&](HexCoord hex) {
        const auto surface = state.worldMap().surfaceAt(hex);
        if (surface->terrainClass == kTerrainLand && hexDistance(hex, from) == kForwardDistance + 1 &&
            (best == from || hex < best)) {
            best = hex;
        }
    });
    return best;
}

// As far along the previewed road as this turn's movement and the known ground allow.
std::optional<HexCoord> nextStop(const SimulationState& state, EntityId unitId, HexCoord target) {
    const Unit* unit = findUnit(state.units(), unitId);
    const RouteResult road = state.previewUnitPath(kPlayer, unitId, target);
    std::optional<HexCoord> stop;
    std::uint32_t spent = 0;
    for (const RouteStep& step : road.path) {
        if (spent + step.cost > unit->currentMovement || !state.isHexDiscovered(kPlayer, step.destination)) {
            break;
        }
        spent += step.cost;
        stop = step.destination;
    }
    return stop;
}

// A town trains a Supply Caravan while its warband walks out beyond the town's reach; the caravan is sent
// to a forward camp where the warband stands, buys provisions, delivers them, and the warband lives on
// them. Then the polity fills its caravan allowance and a last caravan waits at its cost.
Campaign playCaravanCampaign() {
    Campaign c;
    c.apply(Command{kBootstrapIssuer, GenerateWorldPayload{14, 909, 2}});
    c.apply(Command{kBootstrapIssuer, SetupMatchPayload{2, CivilizationKind::Greece, 2, kCaravanRules}});
    const Explorer party = c.state.explorers().front();
    c.apply(Command{kPlayer, FoundSettlementPayload{party.location}});
    const HexCoord home = townOf(c.state, c.capital).location;
    for (const Unit& unit : c.state.units()) {
        if (unit.ownerPolity == kPlayer && c.scout == 0) {
            c.scout = unit.id;
        }
    }
    EXPECT_NE(c.scout, 0u) << "the later starting era gives the player a unit";
    c.apply(Command{kPlayer, SetProjectPayload{c.capital, kCaravanProject}});
    const HexCoord target = farLand(c.state, home);

    for (int turn = 0; turn < kMostTurns; ++turn) {
        const Unit* scout = findUnit(c.state.units(), c.scout);
        if (scout == nullptr) {
            ADD_FAILURE() << "the scout was lost";
            return c;
        }
        if (!c.camp && hexDistance(scout->location, home) >= kForwardDistance - 1 &&
            c.state.unitSupplyRecord(c.scout).status == static_cast<std::uint8_t>(SupplyStatus::CutOff) &&
            !c.state.supplyCaravans().empty()) {
            c.caravan = c.state.supplyCaravans().front().caravan;
            c.camp = scout->location;
            c.apply(Command{kPlayer, AssignSupplyRoutePayload{c.caravan, c.capital, *c.camp}});
        }
        if (!c.camp && scout->location != target) {
            if (const std::optional<HexCoord> stop = nextStop(c.state, c.scout, target)) {
                c.apply(Command{kPlayer, MoveUnitPayload{c.scout, *stop}});
            }
        }
        const UnitSupplyRecord before = c.state.supplyRecordOfUnit(c.scout);
        c.endTurn();
        if (before.campSupplied != 0) {
            ++c.campDraws;
            EXPECT_EQ(before.campLocation, *c.camp);
        }
        if (c.campDraws >= 3) {
            break;
        }
    }

    // Fill the allowance with trained caravans, order one more and let a 64th arrive before it completes.
    const std::size_t allowance = kMostCaravansPerPolity;
    while (c.state.supplyCaravans().size() + 1 < allowance) {
        c.state.spawnSupplyCaravan(c.capital);
    }
    c.apply(Command{kPlayer, SetProjectPayload{c.capital, kCaravanProject}});
    c.state.spawnSupplyCaravan(c.capital);
    expectDecodesToSameBytes(c.state);
    for (int turn = 0; turn < kMostTurns &&
                       townOf(c.state, c.capital).projectProgress < projectProductionCost(kCaravanProject);
         ++turn) {
        c.endTurn();
    }
    c.endTurn();
    return c;
}

TEST(SupplyCampaign, AWarbandLivesOnAForwardCampItsCaravanFills) {
    const Campaign c = playCaravanCampaign();

    ASSERT_TRUE(c.camp.has_value()) << "the scout never got beyond the town's reach with a caravan";
    EXPECT_GE(c.campDraws, 3);
    const Settlement& capital = townOf(c.state, c.capital);
    EXPECT_EQ(capital.project, kCaravanProject);
    EXPECT_EQ(capital.projectProgress, projectProductionCost(kCaravanProject))
        << "the caravan project waits at its cost";
    EXPECT_EQ(c.state.supplyCaravans().size(), kMostCaravansPerPolity);
    bool bought = false;
    for (const TreasuryLedgerLine& line : c.state.treasuryLedger()) {
        bought |= line.kind == static_cast<std::uint8_t>(TreasuryLedgerKind::ForwardProvisions);
    }
    EXPECT_TRUE(bought);
}

TEST(SupplyCampaign, IsDeterministic) {
    const Campaign first = playCaravanCampaign();
    const Campaign second = playCaravanCampaign();
    EXPECT_EQ(first.hashes, second.hashes);
    EXPECT_EQ(first.state.writeCanonical(), second.state.writeCanonical());
}

} // namespace
} // namespace tavro::test
