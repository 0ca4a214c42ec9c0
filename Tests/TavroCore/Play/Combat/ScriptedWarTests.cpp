/*
 * Plays one fixed campaign twice, from setup to the capture of a town, and compares the two runs
 * byte for byte. Each command goes through accept, which applies it, checks that the state
 * survives encoding and decoding, and stores a snapshot, so a difference between runs can be
 * placed at the command where it first shows. Between commands the script also edits units and map
 * knowledge directly; those edits reach the snapshots with the next accepted command.
 */
#include "Play/Setup/SetupWorlds.h"
#include "Support/ScriptedGameChecks.h"

#include "Commands/Command.h"
#include "Play/Movement/RouteStepCost.h"
#include "Rules/UnitKinds.h"
#include "State/CoordinatedForecast.h"
#include "State/EntityLookups.h"
#include "State/NewUnit.h"
#include "State/SimulationState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <variant>
#include <vector>

namespace tavro::test {
namespace {

constexpr EntityId kPlayer = 1;

// Holds one canonical snapshot per accepted command, in order, next to the state that the last of
// them left behind.
struct War {
    std::vector<std::vector<std::uint8_t>> steps;
    SimulationState state;
};

// A refusal throws instead of recording a failed expectation, because the later steps build on
// this command's result. The snapshot is taken after the command, so steps never holds the state
// before setup.
void accept(SimulationState& state, const Command& command, War& war) {
    const CommandOutcome outcome = state.applyCommand(command);
    if (outcome.rejection) {
        throw std::logic_error("scripted war refused: " + outcome.rejection->message);
    }
    expectDecodesToSameBytes(state);
    war.steps.push_back(state.writeCanonical());
}

// The result keeps the order in which forEachTile visits the map. Callers take the first entries,
// so that order decides where the hand-placed units stand, and it has to be the same in both runs.
std::vector<HexCoord> landAt(const SimulationState& state, HexCoord centre, std::uint32_t distance) {
    std::vector<HexCoord> found;
    state.worldMap().forEachTile([&](HexCoord h) {
        if (hexDistance(h, centre) == distance &&
            isPassableTerrain(state.worldMap(), state.climate(), h, MovementDomain::Land,
                              state.gameplayRevision())) {
            found.push_back(h);
        }
    });
    return found;
}

// Adds a unit without any command, so no rule judges its hex. The owner must already have a
// known-tile set, since the lookup result is used unchecked; revealing radius 3 gives that set the
// ground around the new unit.
EntityId muster(SimulationState& state, EntityId owner, HexCoord at, UnitKind kind) {
    const EntityId id = state.allocateEntityId();
    state.units().push_back(newUnitRecord(id, owner, at, kind));
    findKnownTileSet(std::span(state.polityKnowledge()), owner)->revealRadius(state.worldMap(), at, 3);
    return id;
}

// Returns 0 when the owner has no unit, which playWar uses as its sign that training is not
// finished.
EntityId firstUnitOf(const SimulationState& state, EntityId owner) {
    for (const Unit& unit : state.units()) {
        if (unit.ownerPolity == owner) {
            return unit.id;
        }
    }
    return 0;
}

// The new game's campaign: seed 909, the radius-14 world, the two-band skirmish. The player founds its
// town where its settler party stands and trains a Warband there. Then its strike force is mustered by hand
// around the rival's town and the rival's Warbands are set down beside the trained Warband; the player takes
// up research (and so meets the rival), declares war, attacks with its Warband and takes the rival's town
// in one coordinated assault: two Archers and two Warbands break its defense and the last Warband walks in.
War playWar() {
    War war{{}, stateWithGeneratedWorld(14, kSetupSeed)};
    // An alias into war, so accept can change the state and append to steps of the same object.
    SimulationState& state = war.state;
    accept(state, Command{kPlayer, setupPayload(2)}, war);
    // Copied, not referenced, because the founding command that follows may change the explorer
    // list.
    const Explorer party = state.explorers().front();
    EXPECT_EQ(party.ownerPolity, kPlayer);
    accept(state, Command{kPlayer, FoundSettlementPayload{party.location}}, war);
    const EntityId home = state.settlements().back().id;
    accept(state, Command{kPlayer, SetProjectPayload{home, 1}}, war);
    // The limit of 40 turns makes a town that trains nothing end in the exception below instead of
    // an endless loop. The loop stops at the first unit the player owns.
    for (int turn = 0; turn < 40 && firstUnitOf(state, kPlayer) == 0; ++turn) {
        accept(state, Command{kPlayer, EndTurnPayload{}}, war);
    }
    const EntityId skirmisher = firstUnitOf(state, kPlayer);
    if (skirmisher == 0) {
        throw std::logic_error("the player's town trained no Warband");
    }
    const HexCoord skirmisherHex = findUnit(state.units(), skirmisher)->location;

    const EntityId rival = state.polities().at(1).id;
    const Settlement town = state.settlements().front();
    EXPECT_EQ(town.ownerPolity, rival);
    const std::vector<HexCoord> adjacent = landAt(state, town.location, 1);
    const std::vector<HexCoord> ranged = landAt(state, town.location, 2);
    std::vector<HexCoord> besideSkirmisher = landAt(state, skirmisherHex, 1);
    // The hexes beside the Warband may include a town, and a town hex is no place to set down the
    // rival's camp.
    std::erase_if(besideSkirmisher, [&](HexCoord h) {
        return std::ranges::any_of(state.settlements(), [&](const Settlement& s) { return s.location == h; });
    });
    // Two adjacent hexes are enough for three Warbands, since the first and third share one. Both
    // Archers share a single hex at distance 2.
    if (adjacent.size() < 2 || ranged.empty() || besideSkirmisher.empty()) {
        throw std::logic_error("the scripted war has too little land to stand on");
    }
    const HexCoord rivalCamp = besideSkirmisher.front();
    // All units of the rival move to the one camp hex, whatever their kind, which also takes them
    // away from the town about to be assaulted.
    for (Unit& unit : state.units()) {
        if (unit.ownerPolity == rival) {
            unit.location = rivalCamp;
        }
    }
    findKnownTileSet(std::span(state.polityKnowledge()), rival)->revealRadius(state.worldMap(), rivalCamp, 3);
    const EntityId first = muster(state, kPlayer, adjacent[0], UnitKind::Warband);
    const EntityId second = muster(state, kPlayer, adjacent[1], UnitKind::Warband);
    const EntityId third = muster(state, kPlayer, adjacent[0], UnitKind::Warband);
    const EntityId archerA = muster(state, kPlayer, ranged[0], UnitKind::Archer);
    const EntityId archerB = muster(state, kPlayer, ranged[0], UnitKind::Archer);
    // The edits by hand did not pass through accept, so their encoding is checked here before the
    // next command builds on them.
    expectDecodesToSameBytes(state);

    accept(state, Command{kPlayer, ChooseResearchPayload{2}}, war);
    EXPECT_TRUE(state.havePolitiesMet(kPlayer, rival));
    accept(state, Command{kPlayer, DeclareWarPayload{rival}}, war);

    EntityId fieldWarband = 0;
    for (const Unit& unit : state.units()) {
        if (unit.ownerPolity == rival && unit.location == rivalCamp) {
            fieldWarband = unit.id;
            break;
        }
    }
    EXPECT_NE(fieldWarband, 0u);
    // Health is copied before the attack because the unit may be gone afterwards; a null lookup
    // then counts as a successful blow.
    const std::int32_t healthBefore = findUnit(state.units(), fieldWarband)->health;
    accept(state, Command{kPlayer, AttackPayload{skirmisher, rivalCamp}}, war);
    const Unit* struck = findUnit(state.units(), fieldWarband);
    EXPECT_TRUE(struck == nullptr || struck->health < healthBefore);

    const CoordinatedAttack assault{
        .target = town.location, .frontline = {first, second, third}, .support = {archerA, archerB}};
    // The forecast has to be taken before the assault is applied, while the town still belongs to
    // the rival. It is then held against the real result: one strike must both have struck and
    // foretell the capture.
    const std::optional<CoordinatedForecast> preview = state.previewCoordinatedAttack(kPlayer, assault);
    EXPECT_TRUE(preview.has_value());
    accept(state, Command{kPlayer, assault}, war);
    EXPECT_EQ(findSettlement(state.settlements(), town.id)->ownerPolity, kPlayer);
    EXPECT_TRUE(preview.has_value() && std::ranges::any_of(preview->strikes, [](const CoordinatedStrike& s) {
                    return s.forecast.settlementCaptured && s.outcome == StrikeOutcome::Struck;
                }));
    // The third Warband is last in the frontline list and is the one expected to stand on the
    // town's hex.
    const Unit* taker = findUnit(state.units(), third);
    EXPECT_TRUE(taker != nullptr && taker->location == town.location);
    return war;
}

TEST(ScriptedWar, DeclareAttackAndTakeATownInACoordinatedAssaultTheSameWayEveryTime) {
    const War once = playWar();
    const War again = playWar();
    // Comparing the lists also compares their lengths, so a run that needed more turns for
    // training fails here too.
    EXPECT_EQ(once.steps, again.steps);
    // Setup, founding, the project, at least one turn of training, research, war, attack and assault.
    EXPECT_GE(once.steps.size(), 8u);
    bool captured = false;
    for (const DomainEvent& event : once.state.domainEvents()) {
        captured = captured || std::holds_alternative<SettlementCapturedEvent>(event);
    }
    EXPECT_TRUE(captured);
}

} // namespace
} // namespace tavro::test
