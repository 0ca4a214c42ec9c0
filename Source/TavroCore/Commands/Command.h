/*
 * Defines the orders that can be given to the simulation as plain values. Each kind has its own
 * payload struct, and a Command pairs an issuer with one of them in a variant. The kind is not
 * stored but derived from the variant's index, so the enum and the variant's list must keep the
 * same order. Code that handles a command asks for its kind or tests for a payload type, then
 * fetches the payload by type. Nothing here judges whether an order is legal.
 */
#pragma once

#include "Foundation/EntityId.h"
#include "Rules/MatchRules.h"
#include "World/AuthoredWorld.h"
#include "World/HexCoord.h"

#include <array>
#include <cstdint>
#include <type_traits>
#include <utility>
#include <variant>

namespace tavro {

// The bootstrap issuer of the world setup commands, before any polity exists.
inline constexpr EntityId kBootstrapIssuer = 1;

// The values double as variant indices and, plus one, as stream tags. Inserting or reordering a
// kind would therefore change the tags of later ones; a new kind belongs at the end, here and in
// CommandPayload.
enum class CommandKind : std::uint8_t {
    FoundSettlement = 0,
    EndTurn = 1,
    GenerateWorld = 2,
    SetupMatch = 3,
    MoveExplorer = 4,
    SetFocus = 5,
    SetProject = 6,
    MoveUnit = 7,
    Attack = 8,
    Rest = 9,
    Fortify = 10,
    ContinueMatch = 11,
    LoadAuthoredWorld = 12,
    DeclareWar = 13,
    ChooseResearch = 14,
    SendEnvoy = 15,
    OpenTrade = 16,
    OfferPeace = 17,
    AcceptPeace = 18,
    ProcureProject = 19,
    AcceptAccord = 20,
    DeclineAccord = 21,
    DeclinePeace = 22,
    CoordinatedAttack = 23,
    PlanRetreat = 24,
    CancelRetreat = 25,
    AssignSupplyRoute = 26,
    ClearSupplyRoute = 27,
};

// Kept by hand and compared with the variant's size below, so adding a payload without raising it
// fails to compile.
inline constexpr std::size_t kCommandKindCount = 28;

// A kind's tag in the command stream; tag 0 does not exist.
constexpr std::uint32_t commandTagOf(CommandKind kind) {
    // Widened before adding, so EndTurn gives 2 and ClearSupplyRoute gives 28.
    return static_cast<std::uint32_t>(kind) + 1;
}

struct FoundSettlementPayload {
    HexCoord location;
    friend bool operator==(const FoundSettlementPayload&, const FoundSettlementPayload&) = default;
};

// An empty payload still needs its own type, since the type alone tells the kind. Two of them
// always compare equal.
struct EndTurnPayload {
    friend bool operator==(const EndTurnPayload&, const EndTurnPayload&) = default;
};

struct GenerateWorldPayload {
    std::int32_t radius = 0;
    std::uint64_t seed = 0;
    std::uint8_t generationRevision = 1;
    friend bool operator==(const GenerateWorldPayload&, const GenerateWorldPayload&) = default;
};

struct SetupMatchPayload {
    std::uint32_t populationGroupCount = 0;
    CivilizationKind civilization = CivilizationKind::Greece;
    std::uint8_t difficulty = 2;
    // The rules travel inside the command, so the setup does not depend on rules held elsewhere.
    MatchRules rules;
    friend bool operator==(const SetupMatchPayload&, const SetupMatchPayload&) = default;
};

struct MoveExplorerPayload {
    EntityId explorer = 0;
    HexCoord destination;
    friend bool operator==(const MoveExplorerPayload&, const MoveExplorerPayload&) = default;
};

struct SetFocusPayload {
    EntityId settlement = 0;
    std::uint8_t focus = 0;
    friend bool operator==(const SetFocusPayload&, const SetFocusPayload&) = default;
};

// Project 0 clears the settlement's project.
struct SetProjectPayload {
    EntityId settlement = 0;
    std::uint8_t project = 0;
    friend bool operator==(const SetProjectPayload&, const SetProjectPayload&) = default;
};

struct MoveUnitPayload {
    EntityId unit = 0;
    HexCoord destination;
    friend bool operator==(const MoveUnitPayload&, const MoveUnitPayload&) = default;
};

struct AttackPayload {
    EntityId unit = 0;
    HexCoord target;
    friend bool operator==(const AttackPayload&, const AttackPayload&) = default;
};

struct RestPayload {
    EntityId unit = 0;
    friend bool operator==(const RestPayload&, const RestPayload&) = default;
};

struct FortifyPayload {
    EntityId unit = 0;
    friend bool operator==(const FortifyPayload&, const FortifyPayload&) = default;
};

struct ContinueMatchPayload {
    friend bool operator==(const ContinueMatchPayload&, const ContinueMatchPayload&) = default;
};

// The only payload that owns storage: the authored world's tile list.
struct LoadAuthoredWorldPayload {
    // Held by value, so copying a command that carries it copies the tile list too; move such
    // commands where possible.
    AuthoredWorld world;
    friend bool operator==(const LoadAuthoredWorldPayload&, const LoadAuthoredWorldPayload&) = default;
};

struct DeclareWarPayload {
    EntityId target = 0;
    friend bool operator==(const DeclareWarPayload&, const DeclareWarPayload&) = default;
};

struct ChooseResearchPayload {
    std::uint8_t art = 0;
    friend bool operator==(const ChooseResearchPayload&, const ChooseResearchPayload&) = default;
};

struct SendEnvoyPayload {
    EntityId target = 0;
    friend bool operator==(const SendEnvoyPayload&, const SendEnvoyPayload&) = default;
};

struct OpenTradePayload {
    EntityId target = 0;
    friend bool operator==(const OpenTradePayload&, const OpenTradePayload&) = default;
};

struct OfferPeacePayload {
    EntityId target = 0;
    friend bool operator==(const OfferPeacePayload&, const OfferPeacePayload&) = default;
};

struct AcceptPeacePayload {
    // Names just the offering side; the issuer is kept on the Command, not repeated in the
    // payload.
    EntityId offeringPolity = 0;
    friend bool operator==(const AcceptPeacePayload&, const AcceptPeacePayload&) = default;
};

struct ProcureProjectPayload {
    // Carries no project number, unlike SetProjectPayload, so the order itself identifies nothing
    // but the settlement.
    EntityId settlement = 0;
    friend bool operator==(const ProcureProjectPayload&, const ProcureProjectPayload&) = default;
};

struct AcceptAccordPayload {
    EntityId offeringPolity = 0;
    friend bool operator==(const AcceptAccordPayload&, const AcceptAccordPayload&) = default;
};

struct DeclineAccordPayload {
    EntityId offeringPolity = 0;
    friend bool operator==(const DeclineAccordPayload&, const DeclineAccordPayload&) = default;
};

struct DeclinePeacePayload {
    EntityId offeringPolity = 0;
    friend bool operator==(const DeclinePeacePayload&, const DeclinePeacePayload&) = default;
};

// Named after the order itself, not XxxPayload like its siblings: the assault planner and the rules know it
// by this name. Up to three frontline and two ranged support formations; 0 leaves a slot empty.
struct CoordinatedAttack {
    HexCoord target;
    // The braces zero the slots, so a new order starts with each one empty. Equality compares slot
    // by slot: the same formation in the first or in the second slot makes two different orders.
    std::array<EntityId, 3> frontline{};
    std::array<EntityId, 2> support{};
    friend bool operator==(const CoordinatedAttack&, const CoordinatedAttack&) = default;
};

struct PlanRetreatPayload {
    EntityId unit = 0;
    HexCoord destination;
    std::uint32_t threshold = 50;
    friend bool operator==(const PlanRetreatPayload&, const PlanRetreatPayload&) = default;
};

struct CancelRetreatPayload {
    EntityId unit = 0;
    friend bool operator==(const CancelRetreatPayload&, const CancelRetreatPayload&) = default;
};

struct AssignSupplyRoutePayload {
    EntityId caravan = 0;
    // The two ends are named differently: the source by settlement id, the destination by hex.
    EntityId sourceSettlement = 0;
    HexCoord destination;
    friend bool operator==(const AssignSupplyRoutePayload&, const AssignSupplyRoutePayload&) = default;
};

struct ClearSupplyRoutePayload {
    // The caravan's id is enough; the route's ends are not repeated.
    EntityId caravan = 0;
    friend bool operator==(const ClearSupplyRoutePayload&, const ClearSupplyRoutePayload&) = default;
};

// The alternative index is the CommandKind.
using CommandPayload =
    std::variant<FoundSettlementPayload, EndTurnPayload, GenerateWorldPayload, SetupMatchPayload,
                 MoveExplorerPayload, SetFocusPayload, SetProjectPayload, MoveUnitPayload, AttackPayload,
                 RestPayload, FortifyPayload, ContinueMatchPayload, LoadAuthoredWorldPayload,
                 DeclareWarPayload, ChooseResearchPayload, SendEnvoyPayload, OpenTradePayload,
                 OfferPeacePayload, AcceptPeacePayload, ProcureProjectPayload, AcceptAccordPayload,
                 DeclineAccordPayload, DeclinePeacePayload, CoordinatedAttack, PlanRetreatPayload,
                 CancelRetreatPayload, AssignSupplyRoutePayload, ClearSupplyRoutePayload>;

// Catches a missing or surplus alternative but not two in the wrong order, which would compile and
// give both commands the wrong kind.
static_assert(std::variant_size_v<CommandPayload> == kCommandKindCount);

// The payload type of a kind, for code that switches on the kind.
template <CommandKind K>
using CommandPayloadOf = std::variant_alternative_t<static_cast<std::size_t>(K), CommandPayload>;

// An issuer and exactly one payload; the kind follows from the payload.
class Command {
public:
    // The constraint rejects arguments that no alternative can be built from at the call itself.
    // Forwarding moves a temporary payload and copies a named one, which matters for an authored
    // world.
    template <typename Payload>
    requires std::is_constructible_v<CommandPayload, Payload&&> Command(EntityId issuer, Payload&& payload)
        : issuer_(issuer), payload_(std::forward<Payload>(payload)) {}

    EntityId issuer() const { return issuer_; }
    // Valid because the variant's alternatives stand in enum order: a held MoveUnitPayload has
    // index 7, which is MoveUnit.
    CommandKind kind() const { return static_cast<CommandKind>(payload_.index()); }
    const CommandPayload& payload() const { return payload_; }

    // Looks up by type, which requires each payload type to occur once in the variant. That is why
    // Rest and Fortify have separate structs although both hold just a unit.
    template <typename Payload> bool holds() const { return std::holds_alternative<Payload>(payload_); }

    // Asking for an alternative the command does not hold throws std::bad_variant_access.
    template <typename Payload> const Payload& as() const { return std::get<Payload>(payload_); }

    // Compares the issuer and then the payload; different kinds are unequal even when their fields
    // match.
    friend bool operator==(const Command&, const Command&) = default;

private:
    EntityId issuer_;
    CommandPayload payload_;
};

// A std::vector copies its elements on growth when their move might throw and they can be copied,
// which would duplicate authored worlds.
static_assert(std::is_nothrow_move_constructible_v<Command>,
              "command lists must move their elements on growth");

} // namespace tavro
