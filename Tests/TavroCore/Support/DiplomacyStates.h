#pragma once

#include "Rules/CommandRejection.h"
#include "Rules/MatchRules.h"
#include "State/SimulationState.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavro::test {

inline constexpr GameplayRevision kLegacyDiplomacy = 9;
inline constexpr GameplayRevision kExplainedDiplomacy = 22;

// Polities 1 and 2 of the mid game on turn 20 at peace with no relation, met on turn 9, both knowing
// Envoy Roads and Salt Roads, under the revision.
SimulationState peacefulPair(GameplayRevision revision);

// Relations of the pair (1, 2).
DiplomaticRelation atWar(std::uint64_t declaredTurn, EntityId declaring);
DiplomaticRelation accordUntil(std::uint64_t untilTurn);
// At war since turn 15 (declared by 2) with an offer made on turn 19.
DiplomaticRelation withPeaceOfferFrom(EntityId offering);

// A rejection's reason and sentence, or none, in a form a test table can compare.
struct RejectionText {
    std::uint32_t reason = 0;
    std::string message;
    friend bool operator==(const RejectionText&, const RejectionText&) = default;
};
std::optional<RejectionText> textOf(const std::optional<CommandRejection>& rejection);

RejectionText matchOverText();
RejectionText noDecisionLeftText();
RejectionText noEventLeftText();

// The faults the check tables break on purpose.
using Fault = std::function<void(SimulationState&)>;
Fault all(std::vector<Fault> faults);
Fault relationIs(DiplomaticRelation relation);
Fault noFault();
Fault matchEnded();
Fault decisionsExhausted();
Fault eventsExhausted();
Fault neverMet();
Fault turnIs(std::uint64_t turn);

// Each row breaks its own check and, where they can hold together, every later one, so the row's
// rejection shows that its check comes before them.
struct CheckRow {
    const char* name;
    GameplayRevision revision;
    EntityId counterpart;
    Fault fault;
    std::optional<RejectionText> expected;
};
void expectRows(
    const std::vector<CheckRow>& rows, const std::function<SimulationState(GameplayRevision)>& base,
    const std::function<std::optional<CommandRejection>(const SimulationState&, EntityId)>& validate);

} // namespace tavro::test
