/*
 * Defines the record a rule leaves of what it did: a closed variant of plain structs, and a
 * numbered kind for code that works by number. The variant's index is cast straight to the kind,
 * so the order of the alternatives and the enum values have to agree, and compile-time checks
 * compare them one by one. The sequence is read through a visitor that relies on a member of that
 * name in each struct. Since each struct has memberwise equality, whole events can be compared
 * too.
 */
#pragma once

#include "Foundation/EntityId.h"
#include "State/SettlementReports.h"
#include "World/ClimateStatistics.h"
#include "World/HexCoord.h"
#include "World/RouteStep.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <variant>
#include <vector>

namespace tavro {

// What a rule did. Every alternative begins with its sequence; the alternative index is the kind,
// which the session and the chronicle convert by number, so the order below is fixed.

struct SettlementFoundedEvent {
    // The name and type matter in each alternative, because domainEventSequence reads this member
    // without knowing which struct it has.
    std::uint64_t sequence = 0;
    EntityId settlement = 0;
    HexCoord location{};
    std::uint32_t population = 0;
    EntityId populationGroup = 0;
    EntityId foundingPopulationGroup = 0;
    std::uint32_t founders = 0;
    EntityId settlerParty = 0; // 0 when none was consumed

    friend bool operator==(const SettlementFoundedEvent&, const SettlementFoundedEvent&) = default;
};

// Keeps apart the focus that applied before, the one selected and the one now in force. A reader
// showing the present focus should use focus, since selectedFocus is a separate value and may
// differ.
struct FocusChangedEvent {
    std::uint64_t sequence = 0;
    EntityId settlement = 0;
    std::uint8_t focus = 0; // the focus now in force
    std::uint8_t previousFocus = 0;
    std::uint8_t selectedFocus = 0;
    // Unsigned, so the charge is a plain amount and not a negative change.
    std::uint64_t focusChangeDebit = 0;
    std::uint64_t treasuryBalanceAfter = 0;

    friend bool operator==(const FocusChangedEvent&, const FocusChangedEvent&) = default;
};

struct WorldGeneratedEvent {
    std::uint64_t sequence = 0;
    std::int32_t radius = 0;
    // Nothing in this field tells which of the two meanings applies, so it cannot be taken for a
    // generator seed without knowing the kind of world.
    std::uint64_t seed = 0; // the authored world checksum for an authored world
    std::uint32_t climateAlgorithmVersion = 0;
    std::uint8_t windDirection = 0;
    std::uint32_t rainfallReach = 0;
    std::uint64_t riverThreshold = 0;
    ClimateStatistics climateStatistics{};

    friend bool operator==(const WorldGeneratedEvent&, const WorldGeneratedEvent&) = default;
};

// The last six fields are 0 for a seeded group.
struct PopulationPlacedEvent {
    std::uint64_t sequence = 0;
    EntityId populationGroup = 0;
    HexCoord location{};
    std::uint32_t size = 0;
    std::uint8_t cultureTag = 0;
    std::uint8_t occupationClass = 0;
    std::uint8_t terrainClass = 0;
    // Raw values stay integers, so comparing two events is exact and free of floating-point
    // rounding.
    std::int64_t elevationRaw = 0;
    std::int64_t fertilityRaw = 0;
    std::uint32_t selectionWeight = 0;
    EntityId sourceSettlement = 0;
    std::uint8_t sourceFocus = 0;
    std::uint32_t thresholdTurns = 0;
    EntityId ownerPolity = 0;
    // Before, moved and after are all stored, so the move can be reported from the event even once
    // the source settlement has changed again.
    std::uint32_t sourcePopulationBefore = 0;
    std::uint32_t populationMoved = 0;
    std::uint32_t sourcePopulationAfter = 0;

    friend bool operator==(const PopulationPlacedEvent&, const PopulationPlacedEvent&) = default;
};

// Reserved: no rule appends it.
struct PopulationChangedEvent {
    // The struct must keep its place although nothing appends it: removing it would shift
    // FoodResolved from 5 to 4 and each later kind with it.
    std::uint64_t sequence = 0;
    EntityId populationGroup = 0;
    HexCoord location{};
    std::uint32_t sizeBefore = 0;
    // Signed, unlike the sizes on either side, so that a shrinking group can be expressed: 120 to
    // 110 is -10.
    std::int32_t change = 0;
    std::uint32_t sizeAfter = 0;
    std::int64_t fertilityRaw = 0;
    std::uint32_t carryingCapacity = 0;
    std::int64_t responseRateRaw = 0;

    friend bool operator==(const PopulationChangedEvent&, const PopulationChangedEvent&) = default;
};

// Owns its list of tiles, so the event stays a snapshot of that food step whatever the settlement
// works later; copying it may allocate.
struct FoodResolvedEvent {
    std::uint64_t sequence = 0;
    EntityId settlement = 0;
    EntityId ownerPolity = 0;
    // Order counts in equality, so the same tiles worked in another order make a different event.
    std::vector<WorkedTile> workedTiles{}; // in working order
    std::uint32_t focusBonus = 0;
    FoodStepResult foodStep{};

    friend bool operator==(const FoodResolvedEvent&, const FoodResolvedEvent&) = default;
};

// Carries the same kind of data as UnitMovedEvent but is a type of its own, so a handler for unit
// moves does not see explorers and has to treat them separately.
struct ExplorerMovedEvent {
    std::uint64_t sequence = 0;
    EntityId issuer = 0;
    EntityId explorer = 0;
    HexCoord from{}; // the route's start
    HexCoord to{};
    EntityId ownerPolity = 0;
    // Holds the steps and not just the ends, so the route can be followed even where several would
    // join from and to.
    std::vector<RouteStep> path{};
    std::uint32_t routeCost = 0;
    std::uint32_t movementLeft = 0;
    std::uint64_t tilesRevealed = 0;

    friend bool operator==(const ExplorerMovedEvent&, const ExplorerMovedEvent&) = default;
};

// Also records a stop, with project 0 and the old order in previousProject. A reader must
// therefore test project before announcing that something was begun.
struct ProjectBegunEvent {
    std::uint64_t sequence = 0;
    EntityId settlement = 0;
    std::uint8_t project = 0; // 0 when an order was stopped
    std::uint8_t previousProject = 0;
    // These figures describe the moment of the event; a later change in the settlement's
    // production does not reach back into them.
    std::uint32_t cost = 0;
    std::uint32_t productionPerTurn = 0;
    std::uint32_t turnsToComplete = 0;

    friend bool operator==(const ProjectBegunEvent&, const ProjectBegunEvent&) = default;
};

struct ProjectCompletedEvent {
    std::uint64_t sequence = 0;
    EntityId settlement = 0;
    std::uint8_t project = 0;
    // A 0 here does not mean failure, only that completion produced no unit, so test it before
    // looking up an entity.
    EntityId createdEntity = 0; // the unit trained, 0 otherwise
    HexCoord location{};
    std::uint32_t cost = 0;
    std::uint32_t productionApplied = 0;

    friend bool operator==(const ProjectCompletedEvent&, const ProjectCompletedEvent&) = default;
};

// A journey over several tiles is one event with its steps in path, so counting these events does
// not count tiles crossed.
struct UnitMovedEvent {
    std::uint64_t sequence = 0;
    EntityId issuer = 0;
    EntityId unit = 0;
    HexCoord from{};
    HexCoord to{};
    EntityId ownerPolity = 0;
    std::vector<RouteStep> path{};
    std::uint32_t routeCost = 0;
    std::uint32_t movementLeft = 0;
    std::uint64_t tilesRevealed = 0;

    friend bool operator==(const UnitMovedEvent&, const UnitMovedEvent&) = default;
};

// One of targetUnit and targetSettlement is 0, and which one it is decides how targetAfter must be
// read: as a unit's health or as a settlement's defense.
struct AttackResolvedEvent {
    std::uint64_t sequence = 0;
    EntityId attackerUnit = 0;
    EntityId targetUnit = 0;       // 0 for a settlement target
    EntityId targetSettlement = 0; // 0 for a unit target
    HexCoord targetHex{};
    // Signed because, as in AttackForecast, the result may be 0 or below: health 10 less damage 14
    // is -4. Clamp it before showing it as health.
    std::int32_t attackerHealthAfter = 0;
    std::int32_t targetAfter = 0; // the target unit's health or the settlement's defense
    std::uint8_t attackerDestroyed = 0;
    std::uint8_t defenderDestroyed = 0;
    std::uint32_t attackStrength = 0;
    std::uint32_t defenseStrength = 0;
    std::int32_t damageDealt = 0;
    std::int32_t damageTaken = 0;
    // Owners are stored with the result, since a destroyed unit may no longer be there to be
    // asked.
    EntityId attackerOwner = 0;
    EntityId targetOwner = 0;

    friend bool operator==(const AttackResolvedEvent&, const AttackResolvedEvent&) = default;
};

// Keeps the former owner, which the settlement's current ownership cannot tell. A capture also
// begins an occupation, reported by OccupationEvent, so a tally that reads both types would count
// it twice.
struct SettlementCapturedEvent {
    std::uint64_t sequence = 0;
    EntityId settlement = 0;
    EntityId previousOwner = 0;
    EntityId newOwner = 0;
    HexCoord location{};
    std::uint32_t populationBefore = 0;
    std::uint32_t populationAfter = 0;
    std::uint32_t defenseAfter = 0;

    friend bool operator==(const SettlementCapturedEvent&, const SettlementCapturedEvent&) = default;
};

// Counts and scores accompany the outcome, so the result can be explained from the event. The
// figures for the other side are single totals and do not say which polity they belong to.
struct MatchResultEvent {
    std::uint64_t sequence = 0;
    std::uint8_t matchOutcome = 0;
    EntityId playerPolity = 0;
    EntityId winnerPolity = 0;
    std::uint32_t playerSettlements = 0;
    std::uint32_t playerSettlerParties = 0;
    std::uint32_t otherSettlements = 0;
    std::uint8_t winningCondition = 0;
    std::uint64_t winnerScore = 0;
    std::uint64_t otherScore = 0;

    friend bool operator==(const MatchResultEvent&, const MatchResultEvent&) = default;
};

struct UnitPostureEvent {
    std::uint64_t sequence = 0;
    EntityId issuer = 0; // the owner polity
    EntityId unit = 0;
    HexCoord location{};
    // The new posture comes before the old one, the reverse of healthBefore and healthAfter in
    // IsolationAttritionEvent. Both are bytes, so a positional initialiser with the two swapped
    // would still compile.
    std::uint8_t postureAfter = 0;
    std::uint8_t postureBefore = 0;
    std::uint32_t movementAfter = 0;  // always 0
    std::uint32_t restingHealing = 0; // 15, shown for a resting unit
    std::uint32_t fortifiedBonus = 0; // 25 percent, shown for a fortified unit

    friend bool operator==(const UnitPostureEvent&, const UnitPostureEvent&) = default;
};

struct HappinessChangedEvent {
    std::uint64_t sequence = 0;
    EntityId settlement = 0;
    EntityId ownerPolity = 0;
    // Because it precedes those phases, it may differ from the settlement's state when the event
    // is read and should not be shown as the final figure.
    SettlementHappinessPreview preview{}; // taken before the end-of-turn phases

    friend bool operator==(const HappinessChangedEvent&, const HappinessChangedEvent&) = default;
};

// Named by role, so direction is kept: polity 3 declaring war on 2 is a different event from 2
// declaring war on 3.
struct WarDeclaredEvent {
    std::uint64_t sequence = 0;
    EntityId declaringPolity = 0;
    EntityId otherPolity = 0;
    std::uint64_t turn = 0;

    friend bool operator==(const WarDeclaredEvent&, const WarDeclaredEvent&) = default;
};

// A meeting has no initiator, so the pair is stored by order instead of role, giving the same two
// polities one form.
struct PolitiesMetEvent {
    std::uint64_t sequence = 0;
    EntityId lowPolity = 0;
    EntityId highPolity = 0;
    std::uint64_t turn = 0;

    friend bool operator==(const PolitiesMetEvent&, const PolitiesMetEvent&) = default;
};

struct EnvoyAccordEvent {
    std::uint64_t sequence = 0;
    EntityId envoySendingPolity = 0;
    EntityId otherPolity = 0;
    std::uint64_t turn = 0;
    // An absolute turn, not a length: with turn 12 and a value of 32, the accord reaches 20 turns
    // ahead.
    std::uint64_t nonAggressionUntilTurn = 0;

    friend bool operator==(const EnvoyAccordEvent&, const EnvoyAccordEvent&) = default;
};

struct TradeOpenedEvent {
    std::uint64_t sequence = 0;
    EntityId openingPolity = 0;
    EntityId otherPolity = 0;
    std::uint64_t turn = 0;
    // A rate, not a payment; gold actually credited from trade appears as tradePart in
    // TreasuryCreditedEvent.
    std::uint64_t goldPerOpenTurn = 0;

    friend bool operator==(const TradeOpenedEvent&, const TradeOpenedEvent&) = default;
};

struct TreasuryCreditedEvent {
    std::uint64_t sequence = 0;
    EntityId polity = 0;
    std::uint64_t turn = 0;
    std::uint64_t total = 0;
    std::uint64_t tradePart = 0;
    std::uint64_t marketPart = 0;
    std::uint64_t capturedMarketPart = 0;
    std::uint64_t balanceAfter = 0;
    // This part stands after balanceAfter, away from the others. All these fields have the same
    // type, so a positional initialiser that puts it among them would compile with the balance
    // misplaced.
    std::uint64_t localCommercePart = 0;

    friend bool operator==(const TreasuryCreditedEvent&, const TreasuryCreditedEvent&) = default;
};

// Records production bought with gold, not a finished project, which has its own
// ProjectCompletedEvent.
struct ProjectProcuredEvent {
    std::uint64_t sequence = 0;
    EntityId polity = 0;
    EntityId settlement = 0;
    std::uint8_t project = 0;
    std::uint64_t goldPaid = 0;
    std::uint32_t productionBought = 0;
    std::uint64_t balanceAfter = 0;

    friend bool operator==(const ProjectProcuredEvent&, const ProjectProcuredEvent&) = default;
};

struct PeaceOfferedEvent {
    std::uint64_t sequence = 0;
    EntityId offeringPolity = 0;
    EntityId otherPolity = 0;
    std::uint64_t turn = 0;

    friend bool operator==(const PeaceOfferedEvent&, const PeaceOfferedEvent&) = default;
};

// Roles are reversed from the offer: if 2 offers peace to 5, the offer names 2 then 5, and the
// acceptance names 5 then 2.
struct PeaceAcceptedEvent {
    std::uint64_t sequence = 0;
    EntityId acceptingPolity = 0;
    EntityId otherPolity = 0; // the offering polity
    std::uint64_t turn = 0;

    friend bool operator==(const PeaceAcceptedEvent&, const PeaceAcceptedEvent&) = default;
};

// Carries the action alone. The reason and evidence belong to DiplomaticDecision in the pair's
// history, so a reader who wants to explain the decision has to look there.
struct DiplomaticDecisionEvent {
    std::uint64_t sequence = 0;
    EntityId decidingPolity = 0;
    EntityId otherPolity = 0;
    std::uint64_t turn = 0;
    std::uint8_t action = 0; // DiplomaticAction

    friend bool operator==(const DiplomaticDecisionEvent&, const DiplomaticDecisionEvent&) = default;
};

struct IsolationAttritionEvent {
    std::uint64_t sequence = 0;
    EntityId ownerPolity = 0;
    EntityId unit = 0;
    HexCoord location{};
    std::uint32_t healthBefore = 0;
    std::uint32_t healthAfter = 0;
    std::uint8_t turnsIsolated = 0;
    std::uint8_t supplyStatus = 0;       // 2 = isolated
    std::uint8_t maximumSupplyRange = 0; // 6 land, 9 naval
    // buildWarfareFeedback does not read this; it subtracts healthAfter from healthBefore and
    // skips the event when health did not fall.
    std::uint32_t loss = 0;

    friend bool operator==(const IsolationAttritionEvent&, const IsolationAttritionEvent&) = default;
};

// A capture begins an occupation (phase 0); the end of recovery closes it (phase 1).
struct OccupationEvent {
    // buildWarfareFeedback credits both phases to ownerPolity, so a player who lost the settlement
    // gets no feedback from this event.
    std::uint64_t sequence = 0;
    EntityId settlement = 0;
    EntityId ownerPolity = 0; // the captor
    HexCoord location{};
    std::uint8_t phase = 0;
    EntityId previousOwner = 0;
    std::uint8_t recoveryTurns = 0;
    std::uint8_t garrisoned = 0;
    std::uint32_t productionPercent = 0;
    std::uint32_t happinessPenalty = 0;

    friend bool operator==(const OccupationEvent&, const OccupationEvent&) = default;
};

// One type serves caravans and camps alike. For a camp there is no id to follow, so hex is what
// identifies it.
struct SupplyCaravanEvent {
    std::uint64_t sequence = 0;
    EntityId polity = 0;
    EntityId caravan = 0; // the explorer id, 0 for a camp
    HexCoord hex{};
    std::uint8_t action = 0; // CaravanAction
    std::uint16_t amount = 0;

    friend bool operator==(const SupplyCaravanEvent&, const SupplyCaravanEvent&) = default;
};

using DomainEvent =
    std::variant<SettlementFoundedEvent, FocusChangedEvent, WorldGeneratedEvent, PopulationPlacedEvent,
                 PopulationChangedEvent, FoodResolvedEvent, ExplorerMovedEvent, ProjectBegunEvent,
                 ProjectCompletedEvent, UnitMovedEvent, AttackResolvedEvent, SettlementCapturedEvent,
                 MatchResultEvent, UnitPostureEvent, HappinessChangedEvent, WarDeclaredEvent,
                 PolitiesMetEvent, EnvoyAccordEvent, TradeOpenedEvent, TreasuryCreditedEvent,
                 ProjectProcuredEvent, PeaceOfferedEvent, PeaceAcceptedEvent, DiplomaticDecisionEvent,
                 IsolationAttritionEvent, OccupationEvent, SupplyCaravanEvent>;

// The alternative index of a DomainEvent.
enum class DomainEventKind : std::uint8_t {
    // A new kind belongs at the end, as 27, with its struct last in the variant; inserting one
    // earlier would renumber the kinds after it for readers that convert by number.
    SettlementFounded = 0,
    FocusChanged = 1,
    WorldGenerated = 2,
    PopulationPlaced = 3,
    PopulationChanged = 4,
    FoodResolved = 5,
    ExplorerMoved = 6,
    ProjectBegun = 7,
    ProjectCompleted = 8,
    UnitMoved = 9,
    AttackResolved = 10,
    SettlementCaptured = 11,
    MatchResult = 12,
    UnitPosture = 13,
    HappinessChanged = 14,
    WarDeclared = 15,
    PolitiesMet = 16,
    EnvoyAccord = 17,
    TradeOpened = 18,
    TreasuryCredited = 19,
    ProjectProcured = 20,
    PeaceOffered = 21,
    PeaceAccepted = 22,
    DiplomaticDecision = 23,
    IsolationAttrition = 24,
    Occupation = 25,
    SupplyCaravan = 26,
};

// Taken from the variant, not the enum, so adding an alternative stops the build here until the
// number is raised and the enum and the checks below can be extended with it.
inline constexpr std::size_t kDomainEventKindCount = std::variant_size_v<DomainEvent>;
static_assert(kDomainEventKindCount == 27);

namespace domain_event_detail {
// The kind whose alternative is Event; reordering the variant fails below.
template <typename Event, std::size_t I = 0> constexpr DomainEventKind indexOf() {
    // Walks the alternatives from 0 until the type matches: FocusChangedEvent fails at 0, recurses
    // and yields 1. A type outside the variant runs past the last index and fails to compile
    // instead of yielding a wrong kind.
    if constexpr (std::is_same_v<std::variant_alternative_t<I, DomainEvent>, Event>) {
        return static_cast<DomainEventKind>(I);
    } else {
        return indexOf<Event, I + 1>();
    }
}

// Each kind needs its own line, because swapping two alternatives leaves the count at 27 and would
// pass the check above.
static_assert(indexOf<SettlementFoundedEvent>() == DomainEventKind::SettlementFounded);
static_assert(indexOf<FocusChangedEvent>() == DomainEventKind::FocusChanged);
static_assert(indexOf<WorldGeneratedEvent>() == DomainEventKind::WorldGenerated);
static_assert(indexOf<PopulationPlacedEvent>() == DomainEventKind::PopulationPlaced);
static_assert(indexOf<PopulationChangedEvent>() == DomainEventKind::PopulationChanged);
static_assert(indexOf<FoodResolvedEvent>() == DomainEventKind::FoodResolved);
static_assert(indexOf<ExplorerMovedEvent>() == DomainEventKind::ExplorerMoved);
static_assert(indexOf<ProjectBegunEvent>() == DomainEventKind::ProjectBegun);
static_assert(indexOf<ProjectCompletedEvent>() == DomainEventKind::ProjectCompleted);
static_assert(indexOf<UnitMovedEvent>() == DomainEventKind::UnitMoved);
static_assert(indexOf<AttackResolvedEvent>() == DomainEventKind::AttackResolved);
static_assert(indexOf<SettlementCapturedEvent>() == DomainEventKind::SettlementCaptured);
static_assert(indexOf<MatchResultEvent>() == DomainEventKind::MatchResult);
static_assert(indexOf<UnitPostureEvent>() == DomainEventKind::UnitPosture);
static_assert(indexOf<HappinessChangedEvent>() == DomainEventKind::HappinessChanged);
static_assert(indexOf<WarDeclaredEvent>() == DomainEventKind::WarDeclared);
static_assert(indexOf<PolitiesMetEvent>() == DomainEventKind::PolitiesMet);
static_assert(indexOf<EnvoyAccordEvent>() == DomainEventKind::EnvoyAccord);
static_assert(indexOf<TradeOpenedEvent>() == DomainEventKind::TradeOpened);
static_assert(indexOf<TreasuryCreditedEvent>() == DomainEventKind::TreasuryCredited);
static_assert(indexOf<ProjectProcuredEvent>() == DomainEventKind::ProjectProcured);
static_assert(indexOf<PeaceOfferedEvent>() == DomainEventKind::PeaceOffered);
static_assert(indexOf<PeaceAcceptedEvent>() == DomainEventKind::PeaceAccepted);
static_assert(indexOf<DiplomaticDecisionEvent>() == DomainEventKind::DiplomaticDecision);
static_assert(indexOf<IsolationAttritionEvent>() == DomainEventKind::IsolationAttrition);
static_assert(indexOf<OccupationEvent>() == DomainEventKind::Occupation);
static_assert(indexOf<SupplyCaravanEvent>() == DomainEventKind::SupplyCaravan);
} // namespace domain_event_detail

// The plain cast is right only because the assertions above tie each index to its enumerator. It
// expects an event that holds a value.
inline DomainEventKind domainEventKind(const DomainEvent& event) {
    return static_cast<DomainEventKind>(event.index());
}

// The generic lambda is compiled for each alternative, so a struct without a sequence breaks the
// build. std::visit also needs one return type throughout, so each sequence must stay a 64-bit
// unsigned integer.
inline std::uint64_t domainEventSequence(const DomainEvent& event) {
    return std::visit([](const auto& alternative) { return alternative.sequence; }, event);
}

} // namespace tavro
