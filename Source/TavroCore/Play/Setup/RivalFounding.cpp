/*
 * Gives the rival a polity, a town and its starting warbands on the seeded group farthest from the
 * player. It expects the groups and the settler party to be in place, and returns without a rival
 * when there are too few groups or none is far enough away. A two-band match is also marked here
 * as a running skirmish.
 */
#include "Rules/Arts.h"
#include "Rules/MatchDifficulty.h"
#include "Rules/MatchSetup.h"
#include "Rules/SettlementLimits.h"
#include "Rules/Sight.h"
#include "State/NewUnit.h"
#include "State/SimulationState.h"

#include <algorithm>
#include <utility>

namespace tavro {

void SimulationState::foundRival(const SetupMatchPayload& payload) {
    if (populationGroups_.size() < 2 || explorers_.empty()) {
        return;
    }
    const HexCoord playerStart = explorers_.front().location;
    // Group 0 is the player's own, so the search starts at 1. The strict comparison leaves ties
    // with the earlier group.
    std::size_t farthest = 1;
    for (std::size_t i = 2; i < populationGroups_.size(); ++i) {
        if (hexDistance(populationGroups_[i].location, playerStart) >
            hexDistance(populationGroups_[farthest].location, playerStart)) {
            farthest = i;
        }
    }
    if (hexDistance(populationGroups_[farthest].location, playerStart) < kMinimumStartDistance) {
        return;
    }

    const EntityId rival = allocateEntityId();
    const EntityId town = allocateEntityId();
    PopulationGroup& group = populationGroups_[farthest];
    KnownTileSet knowledge(rival, worldMap_);
    knowledge.revealRadius(worldMap_, group.location, kSettlementSight);
    // The group stays in the list but is tied to the town, so it no longer counts as unsettled.
    group.associationKind = kFoundingGroup;
    group.associatedSettlement = town;

    polities_.push_back(Polity{rival, static_cast<std::uint8_t>(rivalCivilizationOf(payload.civilization))});
    researchStates_.push_back(ResearchState{rival, 0, 0, artBit(kTheHearthArt)});
    treasuryAccounts_.push_back(TreasuryAccount{rival});
    polityKnowledge_.push_back(std::move(knowledge));

    Settlement settlement;
    settlement.id = town;
    settlement.location = group.location;
    settlement.population = group.size;
    settlement.ownerPolity = rival;
    settlement.defense =
        static_cast<std::uint32_t>(difficultyScaled(maxSettlementDefense(group.size), payload.difficulty));
    settlement.happiness = kStartingHappiness;
    // Inserted by id, which keeps the settlements sorted.
    const auto at = std::upper_bound(settlements_.begin(), settlements_.end(), town,
                                     [](EntityId id, const Settlement& s) { return id < s.id; });
    settlements_.insert(at, settlement);

    for (std::uint32_t i = 0; i < rivalStartingUnits(payload.difficulty); ++i) {
        units_.push_back(newUnitRecord(allocateEntityId(), rival, group.location, UnitKind::Warband));
    }
    appendDomainEvent(
        SettlementFoundedEvent{0, town, group.location, group.size, group.id, group.id, group.size, 0});

    // An authored map keeps the starts it was loaded with; a generated one learns them only now,
    // from where the two sides stand.
    if (worldMapKind_ == static_cast<std::uint8_t>(WorldMapKind::Generated)) {
        const bool playerIsPersia = payload.civilization == CivilizationKind::Persia;
        historicalPersiaStart_ = playerIsPersia ? playerStart : group.location;
        historicalGreeceStart_ = playerIsPersia ? group.location : playerStart;
    }
    // Tests the requested count, so a default count that happens to come to the same number does
    // not start a skirmish.
    if (payload.populationGroupCount == kSkirmishGroupCount) {
        skirmish_ = true;
        matchOutcome_ = kMatchRunning;
        playerPolity_ = polities_.front().id;
        winnerPolity_ = 0;
    }
}

} // namespace tavro
