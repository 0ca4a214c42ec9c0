/*
 * Answers questions about war, accords, peace offers and trade from the relation record that a
 * pair of polities shares. A missing record reads as no war, no accord and no trade. Expiry is
 * worked out by comparing the stored end turn with the current one, so a lapsed accord stops
 * counting without anyone clearing it.
 */
#include "Play/Diplomacy/TradeRun.h"
#include "State/DiplomacyRecords.h"
#include "State/SimulationState.h"

namespace tavro {
namespace {

constexpr std::uint8_t kWar = static_cast<std::uint8_t>(DiplomaticStance::War);

bool tradeRuns(const DiplomaticRelation& relation) {
    return relation.tradeOpeningPolity != 0 && relation.tradeClosingPolity == 0;
}

} // namespace

bool SimulationState::areAtWar(EntityId a, EntityId b) const {
    // A polity that is not authoritative is never at war, even if a record with the war stance
    // exists for it.
    if (a == b || !isAuthoritativePolity(a) || !isAuthoritativePolity(b)) {
        return false;
    }
    const DiplomaticRelation* relation = findDiplomaticRelation(diplomaticRelations(), a, b);
    return relation != nullptr && relation->stance == kWar;
}

// A war voids the accord whatever its term says.
bool SimulationState::hasAccordInForce(EntityId a, EntityId b) const {
    if (a == b || areAtWar(a, b)) {
        return false;
    }
    const DiplomaticRelation* relation = findDiplomaticRelation(diplomaticRelations(), a, b);
    // The end turn is exclusive: an accord until turn 30 holds on turn 29 with 1 turn remaining,
    // and is over on turn 30.
    return relation != nullptr && relation->envoySendingPolity != 0 &&
           turnCounter() < relation->nonAggressionUntilTurn;
}

std::uint64_t SimulationState::accordTurnsRemaining(EntityId a, EntityId b) const {
    if (!hasAccordInForce(a, b)) {
        return 0;
    }
    // The accord check has proved that the record exists and that its end lies ahead, so the
    // pointer is not null and the subtraction cannot wrap.
    return findDiplomaticRelation(diplomaticRelations(), a, b)->nonAggressionUntilTurn - turnCounter();
}

bool SimulationState::hasPendingPeaceOffer(EntityId a, EntityId b) const {
    return pendingPeaceOfferFrom(a, b) != 0;
}

EntityId SimulationState::pendingPeaceOfferFrom(EntityId a, EntityId b) const {
    if (!areAtWar(a, b)) {
        return 0;
    }
    // War implies a record, so no null test is needed. An offer still noted on a pair at peace is
    // not reported.
    return findDiplomaticRelation(diplomaticRelations(), a, b)->peaceOfferingPolity;
}

// Peace accepted on turn 0 reads the same as none; the accepting polity tells them apart.
std::uint64_t SimulationState::peaceAcceptedTurn(EntityId a, EntityId b) const {
    const DiplomaticRelation* relation = findDiplomaticRelation(diplomaticRelations(), a, b);
    return relation == nullptr ? 0 : relation->peaceAcceptedTurn;
}

bool SimulationState::hasOpenedTrade(EntityId a, EntityId b) const {
    const DiplomaticRelation* relation = findDiplomaticRelation(diplomaticRelations(), a, b);
    return relation != nullptr && relation->tradeOpeningPolity != 0;
}

bool SimulationState::hasTradeClosed(EntityId a, EntityId b) const {
    const DiplomaticRelation* relation = findDiplomaticRelation(diplomaticRelations(), a, b);
    return relation != nullptr && relation->tradeOpeningPolity != 0 && relation->tradeClosingPolity != 0;
}

bool SimulationState::isTradeActive(EntityId a, EntityId b) const {
    // War hides a running trade here without closing it on the record, so it can differ from
    // hasActiveTrade for the same pair.
    if (a == b || areAtWar(a, b) || !isAuthoritativePolity(a) || !isAuthoritativePolity(b)) {
        return false;
    }
    const DiplomaticRelation* relation = findDiplomaticRelation(diplomaticRelations(), a, b);
    return relation != nullptr && tradeRuns(*relation);
}

// The records alone decide: the stance is not looked at.
bool SimulationState::hasActiveTrade(EntityId polity) const {
    for (const DiplomaticRelation& relation : diplomaticRelations()) {
        if ((relation.lowPolity == polity || relation.highPolity == polity) && tradeRuns(relation)) {
            return true;
        }
    }
    return false;
}

// Closed trade stops counting at its closing turn.
std::uint64_t SimulationState::tradeTurns(EntityId a, EntityId b) const {
    const DiplomaticRelation* relation = findDiplomaticRelation(diplomaticRelations(), a, b);
    const std::optional<TradeRun> run =
        relation == nullptr ? std::nullopt : tradeRun(*relation, turnCounter());
    // A run from turn 5 to turn 9 counts 4 turns; no record or no run counts 0.
    return run ? run->end - run->start : 0;
}

} // namespace tavro
