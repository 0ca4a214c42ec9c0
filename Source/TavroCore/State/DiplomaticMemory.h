#pragma once

#include "State/PolityPairSearch.h"
#include "World/KnownTileSet.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace tavro {

class CanonicalReader;
class CanonicalWriter;
class SimulationState;

enum class DiplomaticAction : std::uint8_t {
    MaintainedPeace = 0,
    ContinuedWar = 1,
    DeclaredWar = 2,
    OfferedPeace = 3,
    AcceptedPeace = 4,
    DeclinedPeace = 5,
    ProposedAccord = 6,
    AcceptedAccord = 7,
    DeclinedAccord = 8,
    ProposalExpired = 9,
};

// The codes are shown to the player as the rival's reasoning, one sentence each.
enum class DiplomaticReason : std::uint8_t {
    NoAssessment = 0,
    DirectOrder = 1,
    PeacefulCourse = 2,
    AccordInForce = 3,
    RecentPeace = 4,
    NoSharedFrontier = 5,
    DevelopmentFirst = 6,
    ThreatenedCities = 7,
    MoreCitiesLost = 8,
    Opportunity = 9,
    WarConditionsUnmet = 10,
    ContinueWar = 11,
    AwaitingAnswer = 12,
    RecentRefusal = 13,
    FavoursAccord = 14,
    ProposalNotAccepted = 15,
    ProposalExpired = 16,
    NegotiatedEnd = 17,
};

// The evidence one polity decided on toward another.
struct DiplomaticAssessment {
    bool assessed = false;
    bool atWar = false;
    bool frontierContact = false;
    bool peaceAcceptedBefore = false;
    std::uint64_t turn = 0;
    std::uint64_t warTurns = 0;
    std::uint64_t turnsSincePeace = 0;
    std::uint64_t accordTurnsRemaining = 0;
    std::uint64_t ownFrontierStrength = 0;
    std::uint64_t otherFrontierStrength = 0;
    std::uint64_t ownCapturingStrength = 0;
    std::uint64_t otherCapturingStrength = 0;
    std::uint32_t ownSettlementsThreatened = 0;
    std::uint32_t otherSettlementsExposed = 0;
    std::uint32_t closeSettlementPairs = 0;
    std::uint64_t ownCitiesLost = 0;
    std::uint64_t otherCitiesLost = 0;
    std::uint8_t peaceOfferDirection = 0; // 0 none, 1 own offer pending, 2 the other side's
    std::uint8_t envoyOfferDirection = 0; // 0 none, 1 own proposal pending, 2 the other side's
    std::uint64_t proposalTurnsLeft = 0;
    std::uint64_t peaceRetryTurnsLeft = 0;
    std::uint64_t envoyRetryTurnsLeft = 0;

    friend bool operator==(const DiplomaticAssessment&, const DiplomaticAssessment&) = default;
};

struct DiplomaticDecision {
    std::uint64_t sequence = 0;
    std::uint64_t turn = 0;
    std::uint8_t action = 0; // DiplomaticAction
    std::uint8_t reason = 0; // DiplomaticReason
    bool automatic = false;  // taken by the rival's rule
    DiplomaticAssessment evidence;

    friend bool operator==(const DiplomaticDecision&, const DiplomaticDecision&) = default;
};

inline constexpr std::uint8_t kDiplomaticHistoryCapacity = 4;

// The last four decisions of one side, oldest first; entries at or past the count are default.
struct DiplomaticHistory {
    std::array<DiplomaticDecision, kDiplomaticHistoryCapacity> decisions{};
    std::uint8_t count = 0;

    std::span<const DiplomaticDecision> entries() const { return {decisions.data(), count}; }

    // Appends a decision that follows the history, dropping the oldest of four; false and unchanged
    // when it is malformed, out of order, or repeats the last maintained peace or continued war.
    bool append(const DiplomaticDecision& decision);
    // Turns the last decision, taken by direct order on exactly this evidence, into the rule's own
    // decision with the rule's reason (2..17); false and unchanged otherwise.
    bool confirmAutomaticDecision(std::uint64_t expectedSequence, std::uint16_t decision,
                                  const DiplomaticAssessment& evidence);

    friend bool operator==(const DiplomaticHistory&, const DiplomaticHistory&) = default;
};

// One per pair that has ever had a recorded decision.
struct DiplomaticMemory {
    EntityId lowPolity = 0;
    EntityId highPolity = 0;
    EntityId envoyProposer = 0; // 0 when no proposal is pending
    std::uint64_t envoyProposalTurn = 0;
    std::uint64_t lowEnvoyRetryTurn = 0;
    std::uint64_t highEnvoyRetryTurn = 0;
    std::uint64_t lowPeaceRetryTurn = 0;
    std::uint64_t highPeaceRetryTurn = 0;
    std::uint64_t lowCitiesLost = 0;
    std::uint64_t highCitiesLost = 0;
    DiplomaticHistory lowHistory;
    DiplomaticHistory highHistory;

    // The diplomatic memory block: the state's next decision sequence and its memory list.
    static void readCanonical(CanonicalReader& reader, SimulationState& state);
    static void writeCanonical(CanonicalWriter& writer, const SimulationState& state);

    friend bool operator==(const DiplomaticMemory&, const DiplomaticMemory&) = default;
};

inline const DiplomaticMemory* findDiplomaticMemoryRecord(const std::vector<DiplomaticMemory>& memory,
                                                          EntityId a, EntityId b) {
    return findPolityPairRecord(std::span(memory), a, b);
}
inline DiplomaticMemory* findDiplomaticMemoryRecord(std::vector<DiplomaticMemory>& memory, EntityId a,
                                                    EntityId b) {
    return findPolityPairRecord(std::span(memory), a, b);
}

} // namespace tavro
