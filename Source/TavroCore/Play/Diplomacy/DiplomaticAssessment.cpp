/*
 * Builds the picture of a pair that diplomatic decisions are explained by, seen from one side.
 * Both sides' map pieces are gathered, the other's only where the viewer sees them, and compared
 * along the frontier. The pair's relation then supplies war and peace timing, and its memory
 * supplies losses, proposals and waits. Nothing is changed, so callers that want the state before
 * a decision must ask before they write.
 */
#include "Play/Combat/AttackArithmetic.h"
#include "Play/Diplomacy/FrontierForces.h"
#include "Rules/Diplomacy.h"
#include "Rules/UnitKinds.h"
#include "State/DiplomacyRecords.h"
#include "State/SimulationState.h"

#include <algorithm>
#include <vector>

namespace tavro {

namespace {

// How far a wait reaches past the current turn; 0 once it has run out.
std::uint64_t turnsLeft(std::uint64_t untilTurn, std::uint64_t now) {
    // The comparison comes first because the values are unsigned: until 15 at turn 12 gives 3,
    // while until 12 at turn 15 gives 0 and does not wrap.
    return untilTurn > now ? untilTurn - now : 0;
}

// The side's settlements, settler parties and units; the other side's only where own can see them.
std::vector<FrontierForce> frontierForces(const SimulationState& state, EntityId owner, EntityId viewer) {
    const auto seen = [&](HexCoord hex) { return owner == viewer || state.isHexVisible(viewer, hex); };
    std::vector<FrontierForce> forces;
    for (const Settlement& settlement : state.settlements()) {
        if (settlement.ownerPolity == owner && seen(settlement.location)) {
            forces.push_back({settlement.id, settlement.location, kFrontierSettlementReach,
                              FrontierForceCategory::Settlement, 0, 0});
        }
    }
    for (const Explorer& explorer : state.explorers()) {
        // Supply caravans are held among the explorers but are left out, so they do not count as
        // settler parties near the frontier.
        if (explorer.ownerPolity == owner && !state.isSupplyCaravan(explorer.id) && seen(explorer.location)) {
            forces.push_back({explorer.id, explorer.location, kFrontierExplorerReach,
                              FrontierForceCategory::Explorer, 0, 0});
        }
    }
    for (const Unit& unit : state.units()) {
        if (unit.ownerPolity == owner && seen(unit.location)) {
            // Strength is adjusted for health, so a damaged unit weighs in by its effective
            // strength; settlements and explorers are entered with zero strength.
            forces.push_back({unit.id, unit.location, unitKindSight(unit.kind), FrontierForceCategory::Unit,
                              unit.kind, effectiveStrength(unit.strength, unit.health)});
        }
    }
    return forces;
}

} // namespace

std::optional<DiplomaticAssessment> SimulationState::assessDiplomacy(EntityId own, EntityId other) const {
    // No assessment exists for a polity with itself, for an unknown polity or for peoples who have
    // not met, so callers must handle the empty result.
    if (own == other || !isAuthoritativePolity(own) || !isAuthoritativePolity(other) ||
        !havePolitiesMet(own, other)) {
        return std::nullopt;
    }
    const std::vector<FrontierForce> ownForces = frontierForces(*this, own, own);
    // The viewer is still own here, which keeps hidden pieces of the other side out of the
    // comparison.
    const std::vector<FrontierForce> otherForces = frontierForces(*this, other, own);
    const FrontierComparison frontier = compareFrontierForces(ownForces, otherForces);

    const std::uint64_t now = turnCounter();
    DiplomaticAssessment a;
    a.assessed = true;
    a.atWar = areAtWar(own, other);
    a.frontierContact = frontier.frontierContact;
    a.turn = now;
    a.accordTurnsRemaining = accordTurnsRemaining(own, other);
    a.ownFrontierStrength = frontier.ownFrontierStrength;
    a.otherFrontierStrength = frontier.otherFrontierStrength;
    a.ownCapturingStrength = frontier.ownCapturingStrength;
    a.otherCapturingStrength = frontier.otherCapturingStrength;
    a.ownSettlementsThreatened = frontier.ownSettlementsThreatened;
    a.otherSettlementsExposed = frontier.otherSettlementsExposed;
    a.closeSettlementPairs = frontier.closeSettlementPairs;

    if (const DiplomaticRelation* relation = findDiplomaticRelation(diplomaticRelations(), own, other)) {
        a.peaceAcceptedBefore = relation->peaceAcceptingPolity != 0;
        if (a.atWar) {
            // Capping the stored turn at now makes a later turn count as 0 elapsed instead of
            // wrapping. A war declared on turn 10 has lasted 4 turns at turn 14.
            a.warTurns = now - std::min(now, relation->declaredTurn);
        }
        if (a.peaceAcceptedBefore) {
            a.turnsSincePeace = now - std::min(now, relation->peaceAcceptedTurn);
        }
        // Direction is relative to the viewer: 1 is an offer own has made, 2 is one own may
        // answer. The envoy direction below uses the same values.
        if (relation->peaceOfferingPolity == own) {
            a.peaceOfferDirection = 1;
        } else if (relation->peaceOfferingPolity == other) {
            a.peaceOfferDirection = 2;
        }
    }

    if (const DiplomaticMemory* memory = findDiplomaticMemory(own, other)) {
        // Memory is stored by low and high polity, so each pair of fields is swapped as needed to
        // read as own and other.
        const bool ownIsLow = memory->lowPolity == own;
        if (a.atWar) {
            a.ownCitiesLost = ownIsLow ? memory->lowCitiesLost : memory->highCitiesLost;
            a.otherCitiesLost = ownIsLow ? memory->highCitiesLost : memory->lowCitiesLost;
        }
        if (memory->envoyProposer != 0) {
            a.envoyOfferDirection = memory->envoyProposer == own ? 1 : 2;
            const std::uint64_t age = now - std::min(now, memory->envoyProposalTurn);
            // The age is capped at the lifetime, so the remainder reaches 0 and stays there. A
            // proposal of age 3 has the lifetime less 3 turns left.
            a.proposalTurnsLeft = kEnvoyProposalLifetime - std::min(kEnvoyProposalLifetime, age);
        }
        a.peaceRetryTurnsLeft =
            turnsLeft(ownIsLow ? memory->lowPeaceRetryTurn : memory->highPeaceRetryTurn, now);
        a.envoyRetryTurnsLeft =
            turnsLeft(ownIsLow ? memory->lowEnvoyRetryTurn : memory->highEnvoyRetryTurn, now);
    }
    return a;
}

} // namespace tavro
