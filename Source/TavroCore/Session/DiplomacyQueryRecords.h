#pragma once

#include "Foundation/EntityId.h"
#include "Session/SessionRecords.h"
#include "State/DiplomaticMemory.h"

#include <array>
#include <cstdint>

namespace tavro {

// The state of relations between two peoples, as the rules' relation queries answer it.
struct RelationSummary {
    std::uint8_t accordInForce = 0;
    std::uint64_t accordTurnsLeft = 0;
    std::uint8_t tradeOpened = 0;
    std::uint8_t tradeActive = 0;
    std::uint8_t tradeClosed = 0;
    std::uint64_t tradeTurns = 0;
    std::uint8_t peaceOfferPending = 0;
    EntityId peaceOfferFrom = 0;
    std::uint64_t peaceAcceptedTurn = 0;

    friend bool operator==(const RelationSummary&, const RelationSummary&) = default;
};

// The player's diplomatic orders toward a polity, in the order the diplomacy screen shows their verdicts.
enum class DiplomaticActionSlot : std::uint8_t {
    DeclareWar = 0,
    SendEnvoy = 1,
    AcceptAccord = 2,
    DeclineAccord = 3,
    OfferPeace = 4,
    AcceptPeace = 5,
    DeclinePeace = 6,
};

// Why a polity acts as it does toward the player, and what the player may do toward it.
struct DiplomaticEvidence {
    static constexpr std::size_t kRecentDecisionSlots = 3;
    static constexpr std::size_t kActionVerdicts = 7;
    // An empty slot reads as no action for no recorded reason.
    static constexpr DiplomaticDecision emptyDecision() {
        DiplomaticDecision decision;
        decision.reason = 1;
        return decision;
    }
    static constexpr CommandVerdict unansweredVerdict() {
        CommandVerdict verdict;
        verdict.rejected = 1;
        return verdict;
    }

    std::uint8_t explainedDiplomacy = 0;
    DiplomaticAssessment assessment;
    std::uint16_t response = 0; // action in the low byte, reason in the high byte
    std::array<DiplomaticDecision, kRecentDecisionSlots> recentDecisions{emptyDecision(), emptyDecision(),
                                                                         emptyDecision()};
    std::uint8_t recentDecisionCount = 0;
    std::array<CommandVerdict, kActionVerdicts> actionVerdicts{
        unansweredVerdict(), unansweredVerdict(), unansweredVerdict(), unansweredVerdict(),
        unansweredVerdict(), unansweredVerdict(), unansweredVerdict()};
};

} // namespace tavro
