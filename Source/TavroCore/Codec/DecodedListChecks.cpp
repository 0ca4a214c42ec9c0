#include "Codec/DecodedState.h"
#include "Codec/ReaderRuleLookups.h"
#include "State/EntityIds.h"
#include "State/EntityLookups.h"

#include "Rules/UnitKinds.h"

#include <string>

namespace tavro {
namespace {

using std::to_string;

void checkSkirmishTerms(const DecodedState& d) {
    if (!d.skirmish) {
        if (d.player != 0 || d.winner != 0 || d.outcome != 0) {
            refuseState("non-skirmish state cannot carry terminal match fields");
        }
        return;
    }
    if (d.continuation && (d.outcome != 1 || d.winner != d.player)) {
        refuseState("post-victory continuation requires a player victory");
    }
    for (const Settlement& s : d.settlements) {
        const std::int64_t unscaled = state_codec::maximumDefense(s.population);
        const std::int64_t allowed =
            s.ownerPolity == d.player ? unscaled : state_codec::difficultyScaledValue(unscaled, d.difficulty);
        if (std::int64_t{s.defense} > allowed) {
            refuseState("settlement defense exceeds its difficulty-adjusted maximum");
        }
    }
    if (d.polities.size() != 2 || !findPolity(d.polities, d.player)) {
        refuseState("skirmish requires exactly two polities and a valid player polity");
    }
    if (d.outcome != 0 && !findPolity(d.polities, d.winner)) {
        refuseState("a completed skirmish requires a valid winner polity");
    }
    if (d.outcome == 0 && d.winner != 0) {
        refuseState("an in-progress skirmish cannot name a winner");
    }
    const std::uint8_t first = d.polities[0].civilization;
    const std::uint8_t second = d.polities[1].civilization;
    if (!isPlayableCivilization(first) || !isPlayableCivilization(second) || first == second) {
        refuseState("skirmish civilizations must be playable and different");
    }
}

void checkSeeding(const DecodedState& d) {
    if (!d.worldInitialized && !d.groups.empty()) {
        refuseState("uninitialized world cannot contain population groups");
    }
    if (!d.populationsSeeded && (!d.settlements.empty() || !d.groups.empty())) {
        refuseState("unseeded state cannot contain settlements or population groups");
    }
    if (!d.worldInitialized && d.populationsSeeded && d.turn == 0 && d.settlements.empty()) {
        refuseState("uninitialized seeded state requires an elapsed turn or legacy settlement");
    }
    if (!d.populationsSeeded) {
        return;
    }
    if (!d.groups.empty()) {
        std::vector<bool> founded(d.settlements.size(), false);
        std::size_t foundedCount = 0;
        for (const PopulationGroup& g : d.groups) {
            if (g.associationKind != 1) {
                continue;
            }
            const auto at =
                std::lower_bound(d.settlements.begin(), d.settlements.end(), g.associatedSettlement,
                                 [](const Settlement& s, EntityId id) { return s.id < id; });
            if (at == d.settlements.end() || at->id != g.associatedSettlement) {
                refuseState("population group " + to_string(g.id) + " references missing settlement " +
                            to_string(g.associatedSettlement));
            }
            if (at->location != g.location || at->population != g.size) {
                refuseState("population group " + to_string(g.id) +
                            " does not match its associated settlement");
            }
            const auto index = static_cast<std::size_t>(at - d.settlements.begin());
            if (founded[index]) {
                refuseState("settlement " + to_string(at->id) + " has multiple founding population groups");
            }
            founded[index] = true;
            ++foundedCount;
        }
        if (foundedCount != d.settlements.size()) {
            refuseState("every settlement requires one associated population group");
        }
    } else {
        for (const Settlement& s : d.settlements) {
            if (s.population < 120 || s.population > 200) {
                refuseState("orphan legacy settlement population " + to_string(s.population) +
                            " is outside founding range");
            }
        }
    }
}

void checkEventSequenceFloor(const DecodedState& d) {
    // Both lists are bounded by the input size, so their sum cannot wrap.
    const std::uint64_t minimum = std::uint64_t{d.groups.size()} + d.settlements.size();
    if (d.nextEventSequence < minimum) {
        refuseState("next domain event sequence " + to_string(d.nextEventSequence) +
                    " is smaller than required minimum " + to_string(minimum));
    }
}

void checkCurrentVisibility(const DecodedState& d) {
    if (d.worldInitialized) {
        SimulationState::checkVisibleTilesDiscovered(*d.map, d.knowledge, d.settlements, d.explorers, d.units,
                                                     d.version);
    }
}

} // namespace

void checkDecodedLists(const DecodedState& d) {
    checkSkirmishTerms(d);
    checkSeeding(d);
    checkEventSequenceFloor(d);
    checkCurrentVisibility(d);
    SimulationState::validateEntityIds(d.settlements, d.groups, d.polities, d.explorers, d.units,
                                       d.nextEntityId);
}

} // namespace tavro
