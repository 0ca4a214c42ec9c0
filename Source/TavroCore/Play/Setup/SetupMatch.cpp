/*
 * Seeds population groups on an initialized world and starts the match. planSeeding does all the
 * checking and returns either a rejection or a plan; validateSetupMatch discards the plan, and
 * applySetupMatch carries it out, so both judge alike. Applying places the player's group first,
 * then the rival's in a two-band skirmish, then draws the rest by weight. With the groups and
 * rules stored, it founds the rival and lets beginMatch apply the starting era.
 */
#include "Play/Setup/PopulationSeeding.h"
#include "Rules/MatchRulesValidation.h"
#include "Rules/MatchSetup.h"
#include "Rules/RejectionReasons.h"
#include "Rules/SettlementLimits.h"
#include "Rules/Sight.h"
#include "Rules/WorldSetupReasons.h"
#include "State/EntityIds.h"
#include "State/SimulationState.h"
#include "World/SurfaceFertility.h"

#include <limits>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace tavro {
namespace {

using std::to_string;

constexpr std::uint64_t kSequenceEnd = std::numeric_limits<std::uint64_t>::max();

// What the checks found, so that the setup seeds from the same candidates it judged.
struct SeedingPlan {
    // Kept in canonical order. The rival's index and the weight tree both refer to positions in
    // this list, so it must not be reordered or trimmed after planning.
    std::vector<PopulationCandidate> candidates;
    std::uint64_t groupCount = 0;
    HexCoord playerStart;
    // The second group's tile in a two-band skirmish, chosen rather than drawn.
    std::optional<std::size_t> rivalCandidate;
};

CommandRejection seedingLocationRejection(std::string message) {
    return CommandRejection{kRejectSeedingLocation, std::move(message)};
}

bool isAuthoredMap(const SimulationState& state) {
    return state.worldMapKind() == static_cast<std::uint8_t>(WorldMapKind::Authored);
}

HexCoord authoredStartOf(const SimulationState& state, CivilizationKind civilization) {
    return civilization == CivilizationKind::Persia ? state.historicalPersiaStart()
                                                    : state.historicalGreeceStart();
}

// On a generated map the rival settles as far from the player as the land allows; ties go to the
// earliest tile.
std::optional<std::size_t> farthestCandidate(std::span<const PopulationCandidate> candidates, HexCoord from) {
    std::optional<std::size_t> farthest;
    std::uint32_t farthestDistance = 0;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const std::uint32_t distance = hexDistance(candidates[i].location, from);
        // The player's own tile is skipped, so the result is empty when it is the only candidate.
        if (candidates[i].location != from && (!farthest || distance > farthestDistance)) {
            farthest = i;
            farthestDistance = distance;
        }
    }
    return farthest;
}

std::optional<std::size_t> skirmishRivalCandidate(const SimulationState& state, const SeedingPlan& plan,
                                                  CivilizationKind civilization) {
    std::optional<std::size_t> rival;
    if (isAuthoredMap(state)) {
        // On an authored map the rival has one possible tile, the other civilization's historical
        // start; if that is no candidate, there is no rival tile at all.
        rival = findCandidate(plan.candidates, authoredStartOf(state, rivalCivilizationOf(civilization)));
    } else {
        rival = farthestCandidate(plan.candidates, plan.playerStart);
    }
    // On a generated map this tests the farthest tile, so failing here means no other tile would
    // do either.
    if (rival && hexDistance(plan.candidates[*rival].location, plan.playerStart) < kMinimumStartDistance) {
        return std::nullopt;
    }
    return rival;
}

std::variant<CommandRejection, SeedingPlan> planSeeding(const SimulationState& state,
                                                        const SetupMatchPayload& payload) {
    // The rules come first because their gameplay revision decides below which tiles are
    // candidates.
    if (std::optional<std::string> sentence = validateMatchRules(payload.rules)) {
        return CommandRejection{kRejectMatchRules, std::move(*sentence)};
    }
    if (!isMatchDifficulty(payload.difficulty)) {
        return CommandRejection{kRejectSeedingDifficulty,
                                "population seeding requires Chill, Easy, Standard, or Hard difficulty"};
    }
    if (!isPlayableCivilization(static_cast<std::uint8_t>(payload.civilization))) {
        return CommandRejection{kRejectSeedingCivilization,
                                "population seeding requires a playable civilization"};
    }
    if (!state.worldInitialized() || state.populationsSeeded() || !state.settlements().empty() ||
        !state.populationGroups().empty()) {
        return CommandRejection{kRejectSeedingWorld,
                                "population seeding requires an initialized, unseeded world "
                                "with no settlements or population groups"};
    }
    SeedingPlan plan;
    plan.candidates = populationCandidates(state.worldMap(), state.climate(), payload.rules.gameplayRevision,
                                           payload.civilization);
    // Stays empty when a generated world has no settler party, which the next check rejects along
    // with a start that is not a candidate.
    std::optional<HexCoord> playerStart;
    if (isAuthoredMap(state)) {
        playerStart = authoredStartOf(state, payload.civilization);
    } else if (!state.explorers().empty()) {
        playerStart = state.explorers().front().location;
    }
    if (!playerStart || !findCandidate(plan.candidates, *playerStart)) {
        return seedingLocationRejection("the selected civilization start is not valid settlement terrain");
    }
    plan.playerStart = *playerStart;

    const std::uint64_t candidateCount = plan.candidates.size();
    // A requested count of 0 asks for the default, which is itself 0 when there are no candidates
    // and is then refused below.
    plan.groupCount = payload.populationGroupCount != 0 ? payload.populationGroupCount
                                                        : defaultPopulationGroupCount(candidateCount);
    // Each group takes a tile of its own, so there can be no more groups than candidates.
    if (plan.groupCount == 0 || plan.groupCount > candidateCount) {
        return seedingLocationRejection("requested population group count " + to_string(plan.groupCount) +
                                        " is outside the viable range [1, " + to_string(candidateCount) +
                                        "]");
    }
    // Only an explicit request for this count fixes the rival's tile in advance. Otherwise the
    // second group is drawn like the rest, and foundRival may find none far enough away.
    if (payload.populationGroupCount == kSkirmishGroupCount) {
        plan.rivalCandidate = skirmishRivalCandidate(state, plan, payload.civilization);
        if (!plan.rivalCandidate) {
            return seedingLocationRejection(
                "two-band skirmish seeding has no rival location at the minimum spawn distance");
        }
    }
    // One event for each group, plus one for the town a rival may found. Adding 1 cannot wrap, as
    // the count is already limited by the number of candidates.
    if (plan.groupCount + 1 > kSequenceEnd - state.nextDomainEventSequence()) {
        return CommandRejection{kRejectSequenceExhausted,
                                "population seeding would exhaust the domain event sequence"};
    }
    // The groups, a rival polity with its town and warbands, and the starting-era units, whether or not a
    // rival will be founded.
    const std::uint64_t reserved = plan.groupCount + 2 + rivalStartingUnits(payload.difficulty) +
                                   startingEraUnitReserve(payload.rules.startingEra);
    // With 4 groups, 2 rival warbands and 2 era units this asks for 4 + 2 + 2 + 2 = 10
    // identifiers. Reserving them up front means the setup cannot run out halfway.
    if (reserved > kSequenceEnd - state.nextEntityId()) {
        return CommandRejection{kRejectEntitySequenceExhausted,
                                "population seeding would exhaust the entity sequence"};
    }
    return plan;
}

// The event repeats the tile's terrain, elevation and fertility next to the group, taken from the
// candidate so that the map need not be looked up again.
PopulationPlacedEvent placedEvent(const PopulationGroup& group, const PopulationCandidate& candidate) {
    PopulationPlacedEvent event;
    event.populationGroup = group.id;
    event.location = group.location;
    event.size = group.size;
    event.cultureTag = group.cultureTag;
    event.occupationClass = group.occupationClass;
    event.terrainClass = candidate.surface.terrainClass;
    event.elevationRaw = candidate.surface.elevation.raw();
    event.fertilityRaw = surfaceFertility(candidate.surface).raw();
    event.selectionWeight = candidate.selectionWeight;
    return event;
}

} // namespace

std::optional<CommandRejection> SimulationState::validateSetupMatch(const SetupMatchPayload& payload) const {
    // Builds the full plan, candidate list included, only to see whether it succeeds, so a
    // validation costs as much as the planning part of a setup.
    std::variant<CommandRejection, SeedingPlan> plan = planSeeding(*this, payload);
    if (CommandRejection* rejection = std::get_if<CommandRejection>(&plan)) {
        return std::move(*rejection);
    }
    return std::nullopt;
}

CommandOutcome SimulationState::applySetupMatch(const SetupMatchPayload& payload) {
    std::variant<CommandRejection, SeedingPlan> planned = planSeeding(*this, payload);
    if (CommandRejection* rejection = std::get_if<CommandRejection>(&planned)) {
        return CommandOutcome{std::move(*rejection), 0};
    }
    // A reference into planned, which must stay alive to the end: the tree and the place lambda
    // read their candidates through it.
    const SeedingPlan& plan = std::get<SeedingPlan>(planned);

    // On the authored map the settler party sets out from its civilization's historical start.
    if (isAuthoredMap(*this) && !explorers_.empty() && !polities_.empty()) {
        // Loading left the party at the Greek start, so this matters when the player chose Persia.
        explorers_.front().location = plan.playerStart;
        KnownTileSet* knowledge =
            findKnownTileSet(std::span<KnownTileSet>(polityKnowledge_), polities_.front().id);
        if (knowledge == nullptr) {
            throw std::logic_error("validated player polity lost its knowledge");
        }
        *knowledge = KnownTileSet(polities_.front().id, worldMap_);
        // The knowledge was just replaced by a fresh set, so what was seen from the old start is
        // forgotten and only the surroundings of the new one are revealed.
        knowledge->revealRadius(worldMap_, plan.playerStart, kExplorerSight);
    }

    // Seeding draws on copies, committed together once every group is placed.
    Pcg32Stream stream = populationSeedingStream_;
    EntityId nextId = nextEntityId_;
    std::vector<PopulationGroup> groups;
    groups.reserve(plan.groupCount);
    std::vector<DomainEvent> events;
    events.reserve(plan.groupCount);
    CandidateWeightTree tree(plan.candidates);
    const auto place = [&](std::size_t index) {
        // Removed before anything else, so no later draw can land on this tile, whether it was
        // drawn or chosen. The size is then drawn from the same stream, which makes the order of
        // placements part of the result for a given seed.
        tree.remove(index);
        const PopulationCandidate& candidate = plan.candidates[index];
        const std::uint32_t size = kSeededGroupBaseSize + stream.nextBounded(kSeededGroupSizeDrawBound);
        groups.push_back(PopulationGroup{nextId++, candidate.location, size, kPopulationCultureTag,
                                         kPopulationOccupationClass, kUnsettledGroup, 0});
        events.emplace_back(placedEvent(groups.back(), candidate));
    };
    const std::optional<std::size_t> playerCandidate = findCandidate(plan.candidates, plan.playerStart);
    if (!playerCandidate) {
        throw std::logic_error("validated player start is no longer a population candidate");
    }
    // The player's group must be placed first: the settler party's band is read from the front of
    // the list below, and foundRival looks for its group from index 1 on.
    place(*playerCandidate);
    for (std::uint64_t group = 1; group < plan.groupCount; ++group) {
        // A chosen rival tile uses no location draw, but its size is still drawn in place.
        if (group == 1 && plan.rivalCandidate) {
            place(*plan.rivalCandidate);
        } else {
            // The group count never exceeds the candidates and each of them has a weight above 0,
            // so some weight is left for every draw.
            place(tree.candidateAt(stream.nextBounded(static_cast<std::uint32_t>(tree.total()))));
        }
    }
    // The stream and the id counter must be written back before foundRival, which allocates
    // further ids and would otherwise reuse those given to the groups.
    populationSeedingStream_ = stream;
    nextEntityId_ = nextId;
    populationGroups_ = std::move(groups);
    appendDomainEvents(std::move(events));

    populationsSeeded_ = true;
    matchDifficulty_ = payload.difficulty;
    // Must be stored before beginMatch, which reads the starting era from here.
    matchRules_ = payload.rules;
    continuationActive_ = false;
    if (!polities_.empty()) {
        polities_.front().civilization = static_cast<std::uint8_t>(payload.civilization);
    }
    if (!populationGroups_.empty() && !explorers_.empty()) {
        // Ties the settler party to the player's group, which stands on the same tile.
        explorers_.front().band = populationGroups_.front().id;
    }
    // The rival comes before beginMatch so that its polity also gets the era's arts, a wealth
    // streak and any archers. If none is founded, the match begins with the player alone.
    foundRival(payload);
    beginMatch();
    return CommandOutcome{};
}

} // namespace tavro
