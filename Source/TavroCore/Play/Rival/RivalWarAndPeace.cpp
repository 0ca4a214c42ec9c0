/*
 * Decides what a rival does toward the player in a turn: seek peace, send an envoy, open trade,
 * declare war. conductRivalDiplomacy takes these in that order, and each step asks for the war
 * state afresh because an earlier one may have changed it. Under explained diplomacy
 * rivalDiplomaticTurn runs instead of the peace, envoy and war steps, and only trade is still
 * handled here.
 */
#include "Play/Rival/RivalStrategicSteps.h"

#include "Rules/Arts.h"
#include "Rules/MatchDifficulty.h"
#include "Rules/RivalStrategy.h"
#include "Rules/RuleFeatures.h"
#include "State/DiplomacyRecords.h"
#include "State/SimulationState.h"

namespace tavro {
namespace {

// A peaceAcceptingPolity of 0 means that no peace was accepted, so a matching turn number alone
// does not count.
bool peaceAcceptedThisTurn(const SimulationState& state, EntityId rival, EntityId player) {
    const DiplomaticRelation* relation = findDiplomaticRelation(state.diplomaticRelations(), rival, player);
    return relation != nullptr && relation->peaceAcceptingPolity != 0 &&
           relation->peaceAcceptedTurn == state.turnCounter();
}

// A rival losing the war seeks peace: it takes the player's offer, or makes its own. Returns whether a
// peace was accepted.
bool seekPeace(SimulationState& state, EntityId rival, EntityId player, bool peaceAccepted) {
    if (static_cast<MatchDifficulty>(state.matchDifficulty()) != MatchDifficulty::Chill) {
        // Above Chill, a rival at least as strong as the player fights on: 10 against 10 seeks no
        // peace, 9 against 10 does. Chill skips the comparison and seeks peace at any strength.
        const std::uint64_t enemy = forceStrength(state, player, ForceKinds::CityCapturing, rival);
        const std::uint64_t own = forceStrength(state, rival, ForceKinds::CityCapturing);
        if (own >= enemy) {
            return peaceAccepted;
        }
    }
    const DiplomaticRelation* relation = findDiplomaticRelation(state.diplomaticRelations(), rival, player);
    // An offer from the player is answered before the rival makes its own, and the return value is
    // then the outcome of this attempt alone.
    if (relation != nullptr && relation->peaceOfferingPolity == player) {
        return !state.applyAcceptPeace(rival, player).has_value();
    }
    // A standing offer is not repeated. Making one is not yet a peace, so the value passed in is
    // returned unchanged.
    if (relation == nullptr || relation->peaceOfferingPolity == 0) {
        state.applyOfferPeace(rival, player);
    }
    return peaceAccepted;
}

// Whether the rival holds back from war this turn. Only Chill and Easy hold back; the stronger levels
// leave it undecided, which never restrains a declaration.
bool warRestraint(const SimulationState& state, EntityId rival, EntityId player) {
    switch (static_cast<MatchDifficulty>(state.matchDifficulty())) {
    case MatchDifficulty::Chill:
        return true;
    case MatchDifficulty::Easy: {
        const std::uint64_t turn = state.turnCounter();
        const std::uint64_t own = forceStrength(state, rival, ForceKinds::All);
        const std::uint64_t seen = forceStrength(state, player, ForceKinds::All, rival);
        const DiplomaticRelation* relation =
            findDiplomaticRelation(state.diplomaticRelations(), rival, player);
        // The first comparison keeps the unsigned subtraction from wrapping when the recorded turn
        // lies ahead of the counter; such a peace counts as recent.
        const bool recentPeace = relation != nullptr && relation->peaceAcceptingPolity != 0 &&
                                 (turn < relation->peaceAcceptedTurn ||
                                  turn - relation->peaceAcceptedTurn < kEasyRivalPeaceRespite);
        // Easy holds back until it has about twice the player's strength: against 10, 19 halves to
        // 9 and waits, while 20 halves to 10 and passes. Halving its own strength avoids the
        // overflow that doubling the other could bring. Zero is tested separately because 0 / 2 <
        // 0 is false.
        return turn < kEasyRivalFirstWarTurn || own == 0 || own / 2 < seen || recentPeace;
    }
    default:
        return false;
    }
}

// Where Conquest is allowed, Chill and Easy want an envoy in the turns they hold back from war,
// and the stronger levels while their own city-capturing force is below the ceiling.
bool wantsEnvoy(const SimulationState& state, EntityId rival, bool restraint) {
    if (!state.matchRules().allows(VictoryCondition::Conquest)) {
        return true;
    }
    switch (static_cast<MatchDifficulty>(state.matchDifficulty())) {
    case MatchDifficulty::Chill:
    case MatchDifficulty::Easy:
        return restraint;
    default:
        return forceStrength(state, rival, ForceKinds::CityCapturing) < kRivalEnvoyForceCeiling;
    }
}

} // namespace

void conductRivalDiplomacy(SimulationState& state, EntityId rival, EntityId player,
                           const RivalCensus& census) {
    const bool explained = hasExplainedDiplomacy(state.gameplayRevision());
    if (explained) {
        state.rivalDiplomaticTurn(rival, player);
    }
    // Also covers a peace accepted earlier this turn, so a rival already at peace here does not
    // declare war again at once.
    bool peaceAccepted = peaceAcceptedThisTurn(state, rival, player);
    if (!explained && state.areAtWar(rival, player)) {
        peaceAccepted = seekPeace(state, rival, player, peaceAccepted);
    }
    const bool restraint = warRestraint(state, rival, player);

    const bool met = state.havePolitiesMet(rival, player);
    if (!explained && met && !state.areAtWar(rival, player) && state.hasMasteredArt(rival, kEnvoyRoadsArt) &&
        wantsEnvoy(state, rival, restraint) && !state.hasAccordInForce(rival, player)) {
        state.applySendEnvoy(rival, player);
    }

    // This step runs under both rule sets. A nonzero tradeOpeningPolity means trade was already
    // opened, and it is not opened twice.
    if (met && !state.areAtWar(rival, player) && state.hasMasteredArt(rival, kSaltRoadsArt)) {
        const DiplomaticRelation* relation =
            findDiplomaticRelation(state.diplomaticRelations(), rival, player);
        if (relation == nullptr || relation->tradeOpeningPolity == 0) {
            state.applyOpenTrade(rival, player);
        }
    }

    // The recruitment target is the same number below which orderRivalSettlements asks for
    // Warbands, so a rival builds its army up to it before it may declare war.
    if (!explained && !peaceAccepted && !restraint && state.matchRules().allows(VictoryCondition::Conquest) &&
        !state.areAtWar(rival, player) &&
        census.militaryCount >= rivalRecruitmentTarget(state.matchDifficulty()) &&
        seesForeignPresence(state, rival)) {
        state.applyDeclareWar(rival, player);
    }
}

} // namespace tavro
