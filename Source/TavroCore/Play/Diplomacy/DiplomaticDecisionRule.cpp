/*
 * Chooses one diplomatic action and its reason from an assessment, the difficulty, the victory
 * conditions and whether an envoy may be sent. It reads only its input and changes no state, so
 * equal inputs give equal answers. The entry point splits on war or peace; each branch answers the
 * other side's open offer before considering a move of its own. The order of the tests is the rule
 * itself, since the first match decides both action and reason.
 */
#include "Play/Diplomacy/DiplomaticDecisionRule.h"

#include "Rules/MatchDifficulty.h"
#include "Rules/MatchRules.h"

#include <optional>

namespace tavro {

namespace {

constexpr auto kEasy = static_cast<std::uint8_t>(MatchDifficulty::Easy);
constexpr auto kStandard = static_cast<std::uint8_t>(MatchDifficulty::Standard);
constexpr auto kHard = static_cast<std::uint8_t>(MatchDifficulty::Hard);
constexpr auto kChill = static_cast<std::uint8_t>(MatchDifficulty::Chill);
constexpr auto kConquestBit = static_cast<std::uint8_t>(VictoryCondition::Conquest);

// Packs both values into one number, with the action in the low byte and the reason in the high
// byte. Action 3 with reason 5 gives 3 + 5 * 256 = 1283.
std::uint16_t decision(DiplomaticAction action, DiplomaticReason reason) {
    return static_cast<std::uint16_t>(static_cast<std::uint16_t>(action) |
                                      (static_cast<std::uint16_t>(reason) << 8));
}

// Gives the first reason to want peace, or none to fight on. The same motive serves for accepting
// an offer and for making one, so a change here moves both.
std::optional<DiplomaticReason> peaceMotive(const DiplomaticDecisionInput& input, bool conquest) {
    const DiplomaticAssessment& a = input.assessment;
    if (input.difficulty == kChill) {
        return DiplomaticReason::PeacefulCourse;
    }
    if (a.ownCitiesLost > a.otherCitiesLost && a.warTurns >= 2) {
        return DiplomaticReason::MoreCitiesLost;
    }
    // Equal strength is enough here: with a city threatened, 10 against 10 already gives a motive.
    // The easy rule below needs own strength to be strictly lower.
    if (a.ownSettlementsThreatened != 0 && a.ownFrontierStrength <= a.otherFrontierStrength) {
        return DiplomaticReason::ThreatenedCities;
    }
    if (input.difficulty == kEasy &&
        (a.warTurns >= 2 || (a.frontierContact && a.ownFrontierStrength < a.otherFrontierStrength))) {
        return DiplomaticReason::NegotiatedEnd;
    }
    // Without conquest as a goal, a war of 8 turns with no city threatened is given up on any
    // difficulty that gets this far, hard included. The next rule excludes hard.
    if (!conquest && a.ownSettlementsThreatened == 0 && a.warTurns >= 8) {
        return DiplomaticReason::DevelopmentFirst;
    }
    if (!a.frontierContact && a.warTurns >= 8 && input.difficulty != kHard) {
        return DiplomaticReason::NoSharedFrontier;
    }
    return std::nullopt;
}

std::uint16_t decideAtWar(const DiplomaticDecisionInput& input, bool conquest) {
    const DiplomaticAssessment& a = input.assessment;
    const std::optional<DiplomaticReason> motive = peaceMotive(input, conquest);
    // An offer from the other side is always answered at once, by acceptance if there is a motive
    // and by refusal if not. The retry wait is not consulted, as it only limits own offers.
    if (a.peaceOfferDirection == 2) {
        if (motive) {
            return decision(DiplomaticAction::AcceptedPeace, *motive);
        }
        const bool opportunity =
            a.otherSettlementsExposed != 0 && a.ownFrontierStrength >= a.otherFrontierStrength;
        return decision(DiplomaticAction::DeclinedPeace,
                        opportunity ? DiplomaticReason::Opportunity : DiplomaticReason::ContinueWar);
    }
    if (a.peaceOfferDirection == 1) {
        return decision(DiplomaticAction::ContinuedWar, DiplomaticReason::AwaitingAnswer);
    }
    if (motive) {
        // A motive alone does not bring an offer while the wait after a refusal still runs; the
        // war goes on with that as the reason.
        if (a.peaceRetryTurnsLeft != 0) {
            return decision(DiplomaticAction::ContinuedWar, DiplomaticReason::RecentRefusal);
        }
        return decision(DiplomaticAction::OfferedPeace, *motive);
    }
    return decision(DiplomaticAction::ContinuedWar,
                    a.frontierContact ? DiplomaticReason::ContinueWar : DiplomaticReason::NoSharedFrontier);
}

std::uint16_t decideAtPeace(const DiplomaticDecisionInput& input, bool conquest) {
    const DiplomaticAssessment& a = input.assessment;
    if (a.accordTurnsRemaining != 0) {
        return decision(DiplomaticAction::MaintainedPeace, DiplomaticReason::AccordInForce);
    }
    // The bound is exclusive: on easy, peace is recent at 39 turns and no longer at 40; elsewhere
    // it is recent at 0 and 1.
    const std::uint64_t recentWindow = input.difficulty == kEasy ? 40 : 2;
    const bool recentPeace = a.peaceAcceptedBefore && a.turnsSincePeace < recentWindow;
    const bool threat = (conquest && a.otherSettlementsExposed != 0 && a.ownCapturingStrength != 0) ||
                        a.ownSettlementsThreatened != 0;
    const std::uint64_t own = a.ownFrontierStrength;
    const std::uint64_t other = a.otherFrontierStrength;
    // Requiring some own strength keeps 0 against 0 from counting as superior.
    bool superior = own != 0 && own >= other;
    if (superior && input.difficulty == kStandard) {
        // A quarter of the other strength, rounded up, is the margin on standard. Against 10 it is
        // 2 + 1 = 3, so 13 suffices and 12 does not. The subtraction is sound because own is
        // already at least other.
        const std::uint64_t quarterUp = other / 4 + (other % 4 != 0 ? 1 : 0);
        superior = own - other >= quarterUp;
    }
    bool warWanted = !recentPeace && a.frontierContact && threat && superior && input.difficulty != kChill;
    if (warWanted && input.difficulty == kEasy) {
        // Easy waits until turn 80 and wants about double the strength. Halving own avoids an
        // overflow from doubling other, and rounds down: 9 against 4 passes, 9 against 5 fails.
        warWanted = a.turn >= 80 && own / 2 >= other;
    }
    if (a.envoyOfferDirection == 2) {
        // Wanting war is not enough to refuse an envoy. Without conquest as a goal the accord is
        // accepted, even where war would be declared had no envoy come.
        if (warWanted && conquest) {
            return decision(DiplomaticAction::DeclinedAccord, DiplomaticReason::Opportunity);
        }
        return decision(DiplomaticAction::AcceptedAccord, DiplomaticReason::FavoursAccord);
    }
    if (warWanted) {
        return decision(DiplomaticAction::DeclaredWar, a.otherSettlementsExposed != 0
                                                           ? DiplomaticReason::Opportunity
                                                           : DiplomaticReason::ThreatenedCities);
    }
    if (a.envoyOfferDirection == 1) {
        return decision(DiplomaticAction::MaintainedPeace, DiplomaticReason::AwaitingAnswer);
    }
    // Stands when no test below matches, which means there is no frontier contact. The chosen
    // reason goes with either outcome, a new proposal or plain peace.
    DiplomaticReason reason = DiplomaticReason::NoSharedFrontier;
    if (input.difficulty == kChill) {
        reason = DiplomaticReason::PeacefulCourse;
    } else if (recentPeace) {
        reason = DiplomaticReason::RecentPeace;
    } else if (!conquest && a.ownSettlementsThreatened == 0) {
        reason = DiplomaticReason::DevelopmentFirst;
    } else if (a.frontierContact) {
        reason = DiplomaticReason::WarConditionsUnmet;
    }
    // With conquest as a goal, standard and hard send no envoy across a shared frontier, since an
    // accord would block a later declaration of war.
    const bool guardedFrontier =
        conquest && (input.difficulty == kStandard || input.difficulty == kHard) && a.frontierContact;
    if (input.envoyAllowed && a.envoyRetryTurnsLeft == 0 && !guardedFrontier) {
        return decision(DiplomaticAction::ProposedAccord, reason);
    }
    return decision(DiplomaticAction::MaintainedPeace, reason);
}

} // namespace

std::uint16_t decideDiplomaticResponse(const DiplomaticDecisionInput& input) {
    // Without an assessment the other fields carry no evidence, so peace is kept before any of
    // them is read.
    if (!input.assessment.assessed) {
        return decision(DiplomaticAction::MaintainedPeace, DiplomaticReason::NoAssessment);
    }
    const bool conquest = (input.victorySet & kConquestBit) != 0;
    return input.assessment.atWar ? decideAtWar(input, conquest) : decideAtPeace(input, conquest);
}

} // namespace tavro
