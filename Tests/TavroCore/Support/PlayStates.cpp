/*
 * Produces whole campaigns for tests to play on: one decoded from the codec fixtures, one
 * generated world with a second polity added by hand, and one skirmish set up through commands and
 * then filled with towns. The hand-made parts write straight into the state's lists, so they must
 * also keep ids, knowledge, population groups and domain events in step with each other. When a
 * world cannot hold what was asked for, or a setup command is refused, the builder throws
 * std::logic_error instead of returning a partial state.
 */
#include "Support/PlayStates.h"

#include "Support/StateFixtures.h"

#include "Commands/Command.h"
#include "Rules/MatchDifficulty.h"
#include "Rules/SettlementLimits.h"
#include "Rules/SettlementProjects.h"
#include "State/EntityLookups.h"
#include "World/LandformClass.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace tavro::test {

SimulationState midGameCampaign(GameplayRevision revision) {
    return decode(midGameState(kNewestStateVersion, revision));
}

// Gives the second polity the records it needs: an explorer, known tiles, research and a treasury
// account. The same radius and seed are passed to the world generator, and the start hex is picked
// without any randomness of its own.
SimulationState freshTwoPolityCampaign(std::int32_t radius, std::uint64_t seed) {
    SimulationState state = generatedWorldState(radius, seed);
    std::optional<HexCoord> lastLand;
    state.worldMap().forEachTile([&](HexCoord h) {
        if (state.worldMap().surfaceAt(h)->terrainClass == kTerrainLand) {
            // Each Land tile overwrites the one before, so the last in visiting order remains. It
            // must differ from the first explorer's hex, or both polities would start on the same
            // tile.
            lastLand = h;
        }
    });
    if (!lastLand || *lastLand == state.explorers().front().location) {
        throw std::logic_error("test world has no second Land tile");
    }
    // The polity takes the next free id and its explorer the one after, and the counter then moves
    // past both. With 3 as the next id, the polity is 3, the explorer 4 and the counter ends at 5.
    const EntityId second = state.nextEntityId();
    state.polities().push_back(Polity{.id = second});
    state.explorers().push_back(
        Explorer{.id = second + 1, .ownerPolity = second, .location = *lastLand, .currentMovement = 4});
    KnownTileSet known(second, state.worldMap());
    known.revealRadius(state.worldMap(), *lastLand, 3);
    state.polityKnowledge().push_back(known);
    state.researchStates().push_back(ResearchState{.polity = second, .masteredArts = 1});
    state.treasuryAccounts().push_back(TreasuryAccount{.polity = second});
    state.nextEntityId() = second + 2;
    return state;
}

namespace {

// Stops the fixture at the first refused command, with the rejection's message, so that no test
// runs on a world that was only partly set up.
void applyOrThrow(SimulationState& state, const Command& command) {
    const CommandOutcome outcome = state.applyCommand(command);
    if (outcome.rejection) {
        throw std::logic_error("fixture command refused: " + outcome.rejection->message);
    }
}

// Tiles without surface or climate data are refused before either value is read. Settlements must
// be at least 3 hexes away, so a hex at distance 2 fails and one at distance 3 passes. Groups,
// explorers and units rule out only the hex they stand on.
bool mayHoldTown(const SimulationState& state, HexCoord hex) {
    const std::optional<SurfaceTile> surface = state.worldMap().surfaceAt(hex);
    const std::optional<ClimateTile> climate = state.climate().climateAt(state.worldMap(), hex);
    if (!surface || !climate || surface->terrainClass != kTerrainLand ||
        landformClass(*surface, *climate) == LandformClass::Mountains) {
        return false;
    }
    const auto near = [&](HexCoord other) { return hexDistance(other, hex) < 3; };
    return std::none_of(state.settlements().begin(), state.settlements().end(),
                        [&](const Settlement& s) { return near(s.location); }) &&
           std::none_of(state.populationGroups().begin(), state.populationGroups().end(),
                        [&](const PopulationGroup& g) { return g.location == hex; }) &&
           std::none_of(state.explorers().begin(), state.explorers().end(),
                        [&](const Explorer& e) { return e.location == hex; }) &&
           std::none_of(state.units().begin(), state.units().end(),
                        [&](const Unit& u) { return u.location == hex; });
}

// The free Land hexes nearest the start, nearest first (canonical order among equals).
std::vector<HexCoord> townSitesAround(const SimulationState& state, HexCoord start) {
    std::vector<HexCoord> sites;
    // Every tile of the map goes into the list. Whether one can take a town is asked later, just
    // before placing, because each new town changes the answer.
    state.worldMap().forEachTile([&](HexCoord h) { sites.push_back(h); });
    // The stable sort keeps the visiting order among hexes at equal distance, which makes the
    // choice of sites repeatable.
    std::stable_sort(sites.begin(), sites.end(),
                     [&](HexCoord a, HexCoord b) { return hexDistance(a, start) < hexDistance(b, start); });
    return sites;
}

// Adds a town with its founding group, events and sight. The owner must already have a set of
// known tiles. The index varies the towns: focus repeats every 4 and progress every 5, so index 5
// gets Expansion with progress 0.
void addTown(SimulationState& state, EntityId owner, HexCoord hex, std::size_t index) {
    constexpr std::uint32_t kPopulation = 1000;
    const std::uint8_t foci[] = {static_cast<std::uint8_t>(SettlementFocus::Sustenance),
                                 static_cast<std::uint8_t>(SettlementFocus::Expansion),
                                 static_cast<std::uint8_t>(SettlementFocus::Craft),
                                 static_cast<std::uint8_t>(SettlementFocus::Learning)};
    // Defense starts at the full value for the population. In a skirmish, the towns of polities
    // other than the player's have it scaled by the match difficulty.
    std::int64_t defense = maxSettlementDefense(kPopulation);
    if (state.skirmish() && owner != state.playerPolity()) {
        defense = difficultyScaled(defense, state.matchDifficulty());
    }
    // Both ids are drawn before the records are built, since the group names the town and the
    // founding event names both.
    const EntityId town = state.allocateEntityId();
    const EntityId group = state.allocateEntityId();
    Settlement settlement;
    settlement.id = town;
    settlement.location = hex;
    settlement.population = kPopulation;
    settlement.focus = foci[index % 4];
    settlement.ownerPolity = owner;
    settlement.defense = static_cast<std::uint32_t>(defense);
    settlement.project = static_cast<std::uint8_t>(SettlementProject::Warband);
    settlement.projectProgress = static_cast<std::uint32_t>(index % 5);
    settlement.happiness = kStartingHappiness;
    state.settlements().push_back(settlement);
    state.populationGroups().push_back(PopulationGroup{.id = group,
                                                       .location = hex,
                                                       .size = kPopulation,
                                                       .cultureTag = kPopulationCultureTag,
                                                       .occupationClass = kPopulationOccupationClass,
                                                       .associationKind = kFoundingGroup,
                                                       .associatedSettlement = town});
    // The group was placed and the town founded on it, as the founding command records them.
    state.appendDomainEvent(PopulationPlacedEvent{.populationGroup = group,
                                                  .location = hex,
                                                  .size = kPopulation,
                                                  .cultureTag = kPopulationCultureTag,
                                                  .occupationClass = kPopulationOccupationClass});
    state.appendDomainEvent(SettlementFoundedEvent{.settlement = town,
                                                   .location = hex,
                                                   .population = kPopulation,
                                                   .populationGroup = group,
                                                   .foundingPopulationGroup = group,
                                                   .founders = kPopulation});
    KnownTileSet* known = findKnownTileSet(std::span(state.polityKnowledge()), owner);
    known->revealRadius(state.worldMap(), hex, state.settlementSightRadius(owner));
}

} // namespace

// The world has to exist before the match is set up on it, and towns are added only after both
// commands have succeeded. Asking for 0 towns leaves the skirmish as the commands made it.
SimulationState skirmishWithTowns(std::int32_t radius, std::size_t townsPerPolity) {
    SimulationState state(909);
    applyOrThrow(state, Command{kBootstrapIssuer, GenerateWorldPayload{radius, 909, 2}});
    const MatchRules rules{3, 150, 1, 1, 1, 22};
    applyOrThrow(state, Command{1, SetupMatchPayload{2, CivilizationKind::Greece, 2, rules}});
    // Loops over a copy of the polities, so changes to the state during the loop cannot disturb
    // the iteration.
    for (const Polity& polity : std::vector<Polity>(state.polities())) {
        HexCoord start;
        for (const Explorer& explorer : state.explorers()) {
            if (explorer.ownerPolity == polity.id) {
                start = explorer.location;
            }
        }
        // Runs after the explorer loop so that a settlement, where the polity has one, takes
        // precedence over an explorer as the start.
        for (const Settlement& settlement : state.settlements()) {
            if (settlement.ownerPolity == polity.id) {
                start = settlement.location;
            }
        }
        std::size_t placed = 0;
        for (const HexCoord site : townSitesAround(state, start)) {
            if (placed == townsPerPolity) {
                break;
            }
            if (mayHoldTown(state, site)) {
                // The index passed is the count before the increment, so each polity's first town
                // has index 0 and both polities get the same run of foci and progress.
                addTown(state, polity.id, site, placed++);
            }
        }
        if (placed != townsPerPolity) {
            throw std::logic_error("test world has no room for the towns");
        }
    }
    return state;
}

} // namespace tavro::test
