/*
 * Routes each command to the rules of its kind, either to test it or to carry it out. A command
 * first passes the frame checks, which concern the match and the issuer, and then the rules chosen
 * by its payload type. validateCommand does both without changing the state. applyCommand picks
 * how much to check beforehand by kind, since some kinds do their own checking while they apply,
 * and it looks for new contacts after each accepted command. The two dispatch methods must name
 * the same payload types.
 */
#include "Commands/CommandKinds.h"
#include "Rules/RejectionReasons.h"
#include "State/SimulationState.h"

#include <stdexcept>
#include <string>
#include <type_traits>

namespace tavro {
namespace {

CommandRejection unknownIssuer(EntityId issuer) {
    return CommandRejection{kRejectUnknownPolity, "command issuer " + std::to_string(issuer) +
                                                      " does not identify an authoritative polity"};
}

// These two kinds can be issued before any polity exists, so frameRejection gives them an issuer
// rule of their own. SetupMatch is not among them and needs an authoritative polity like the rest.
bool isWorldSetup(CommandKind kind) {
    return kind == CommandKind::GenerateWorld || kind == CommandKind::LoadAuthoredWorld;
}

// Every kind has its rules: a payload the visits below do not name fails to compile.
template <typename Payload> constexpr bool kKindWithoutRules = false;

} // namespace

// The frame comes first, so the rules of a kind run only for an issuer the frame has accepted, and
// a frame rejection hides any reason the kind itself would give.
std::optional<CommandRejection> SimulationState::validateCommand(const Command& command) const {
    if (std::optional<CommandRejection> rejection = frameRejection(command)) {
        return rejection;
    }
    return dispatchValidate(command.issuer(), command.payload());
}

// Holds the checks that do not depend on the rules of a kind, apart from the sight rule for
// founding. The order matters: the match guard, then world setup with its own issuer rule, then
// the issuer, and last visibility, which is asked on behalf of a known polity.
std::optional<CommandRejection> SimulationState::frameRejection(const Command& command) const {
    const CommandKind kind = command.kind();
    const EntityId issuer = command.issuer();
    // ContinueMatch skips the guard here; its remaining rules are in validateContinueMatch.
    if (kind != CommandKind::ContinueMatch) {
        if (std::optional<CommandRejection> rejection = checkMatchGuard()) {
            return rejection;
        }
    }
    if (isWorldSetup(kind)) {
        // Before a world exists no polity does; the first polity will receive the bootstrap issuer's id.
        if (worldInitialized() && !isAuthoritativePolity(issuer)) {
            return unknownIssuer(issuer);
        }
        // Without a world only the bootstrap issuer may set one up. Once a world exists, the check
        // above asks for an authoritative polity instead.
        if (!worldInitialized() && issuer != kBootstrapIssuer) {
            return CommandRejection{kRejectUnknownPolity, "command issuer " + std::to_string(issuer) +
                                                              " is invalid; bootstrap issuer is " +
                                                              std::to_string(kBootstrapIssuer)};
        }
        // World setup leaves here, so it never reaches the general issuer check, which would
        // refuse the bootstrap issuer while no polity exists.
        return std::nullopt;
    }
    if (!isAuthoritativePolity(issuer)) {
        return unknownIssuer(issuer);
    }
    // The kind is tested first because the payload may be read as FoundSettlementPayload only for
    // that kind. The hex must be visible to the issuer now.
    if (kind == CommandKind::FoundSettlement &&
        !isHexVisible(issuer, command.as<FoundSettlementPayload>().location)) {
        return CommandRejection{kRejectLocationNotVisible,
                                "settlement location is not currently visible to polity " +
                                    std::to_string(issuer)};
    }
    return std::nullopt;
}

// Carries out one command and returns its rejection or its result. The cases differ only in what
// is checked before dispatchApply. A kind moved from one case to another needs its apply method
// looked at too, because that method must make whichever checks are not made here.
CommandOutcome SimulationState::applyCommand(const Command& command) {
    const EntityId issuer = command.issuer();
    CommandOutcome outcome;
    switch (command.kind()) {
    case CommandKind::CoordinatedAttack:
        // The assault validates itself and resolves on a scratch state of its own.
        outcome = dispatchApply(issuer, command.payload());
        break;
    case CommandKind::MoveExplorer:
        // The move plans its route once for both validation and application, so only the issuer is
        // checked here.
        if (!isAuthoritativePolity(issuer)) {
            return CommandOutcome{unknownIssuer(issuer), 0};
        }
        outcome = dispatchApply(issuer, command.payload());
        break;
    case CommandKind::MoveUnit:
    case CommandKind::EndTurn:
        // The unit move plans its route once and the end of turn runs its dry runs once: each checks its
        // own rules as it applies, so only the frame is checked here.
        if (std::optional<CommandRejection> rejection = frameRejection(command)) {
            // A rejected command returns before dispatchApply, so neither its rules nor the
            // contact search run.
            return CommandOutcome{std::move(rejection), 0};
        }
        outcome = dispatchApply(issuer, command.payload());
        break;
    // Kinds without a case of their own are fully validated first. Some apply methods, such as
    // applyPlanRetreat, then validate again, which costs time but gives the same answer because
    // nothing has changed in between.
    default:
        if (std::optional<CommandRejection> rejection = validateCommand(command)) {
            return CommandOutcome{std::move(rejection), 0};
        }
        outcome = dispatchApply(issuer, command.payload());
        break;
    }
    // An accepted command may have brought polities within sight of each other, so contacts are
    // looked for once here and not in each branch above. A rejection from the apply step skips
    // this as well.
    if (!outcome.rejection) {
        detectContacts();
    }
    return outcome;
}

// Picks the validation method from the payload's type at compile time. It runs no frame checks, so
// a caller that needs the issuer verified must do that first, as validateCommand does.
std::optional<CommandRejection> SimulationState::dispatchValidate(EntityId issuer,
                                                                  const CommandPayload& payload) const {
    return std::visit(
        [&]<typename Payload>(
            [[maybe_unused]] const Payload& kindPayload) -> std::optional<CommandRejection> {
            // The parameter is a const reference, so Payload is deduced as the plain type and
            // is_same_v matches it exactly. Only the matching branch is compiled for each type,
            // which lets every branch use fields that other payloads lack.
            if constexpr (std::is_same_v<Payload, FoundSettlementPayload>) {
                return validateFoundSettlement(issuer, kindPayload);
            } else if constexpr (std::is_same_v<Payload, EndTurnPayload>) {
                // Ending the turn takes no issuer and no payload; that the issuer is a real polity
                // was settled by the frame. Branches like this one leave kindPayload unused, hence
                // the maybe_unused mark.
                return validateEndTurn();
            } else if constexpr (std::is_same_v<Payload, GenerateWorldPayload>) {
                // World generation, match setup and authored worlds are validated on their payload
                // alone, because the issuer rules for them sit in frameRejection.
                return validateGenerateWorld(kindPayload);
            } else if constexpr (std::is_same_v<Payload, SetupMatchPayload>) {
                return validateSetupMatch(kindPayload);
            } else if constexpr (std::is_same_v<Payload, LoadAuthoredWorldPayload>) {
                return validateLoadAuthoredWorld(kindPayload);
            } else if constexpr (std::is_same_v<Payload, ContinueMatchPayload>) {
                return validateContinueMatch(issuer);
            } else if constexpr (std::is_same_v<Payload, ChooseResearchPayload>) {
                return validateChooseResearch(issuer, kindPayload.art);
            } else if constexpr (std::is_same_v<Payload, RestPayload>) {
                return validateRest(issuer, kindPayload.unit);
            } else if constexpr (std::is_same_v<Payload, FortifyPayload>) {
                return validateFortify(issuer, kindPayload.unit);
            } else if constexpr (std::is_same_v<Payload, PlanRetreatPayload>) {
                return validatePlanRetreat(issuer, kindPayload);
            } else if constexpr (std::is_same_v<Payload, CancelRetreatPayload>) {
                return validateCancelRetreat(issuer, kindPayload);
            } else if constexpr (std::is_same_v<Payload, MoveExplorerPayload>) {
                return validateMoveExplorer(issuer, kindPayload);
            } else if constexpr (std::is_same_v<Payload, MoveUnitPayload>) {
                return validateMoveUnit(issuer, kindPayload);
            } else if constexpr (std::is_same_v<Payload, AttackPayload>) {
                return validateAttack(issuer, kindPayload);
            } else if constexpr (std::is_same_v<Payload, CoordinatedAttack>) {
                return validateCoordinatedAttack(issuer, kindPayload);
            } else if constexpr (std::is_same_v<Payload, DeclareWarPayload>) {
                return validateDeclareWar(issuer, kindPayload.target);
            } else if constexpr (std::is_same_v<Payload, OfferPeacePayload>) {
                return validateOfferPeace(issuer, kindPayload.target);
            } else if constexpr (std::is_same_v<Payload, AcceptPeacePayload>) {
                return validateAcceptPeace(issuer, kindPayload.offeringPolity);
            } else if constexpr (std::is_same_v<Payload, DeclinePeacePayload>) {
                return validateDeclinePeace(issuer, kindPayload.offeringPolity);
            } else if constexpr (std::is_same_v<Payload, SendEnvoyPayload>) {
                return validateSendEnvoy(issuer, kindPayload.target);
            } else if constexpr (std::is_same_v<Payload, AcceptAccordPayload> ||
                                 std::is_same_v<Payload, DeclineAccordPayload>) {
                // Accepting and declining an accord have the same preconditions, so both share one
                // check. They part only in dispatchApply.
                return validateAccordResponse(issuer, kindPayload.offeringPolity);
            } else if constexpr (std::is_same_v<Payload, OpenTradePayload>) {
                return validateOpenTrade(issuer, kindPayload.target);
            } else if constexpr (std::is_same_v<Payload, AssignSupplyRoutePayload>) {
                return validateAssignSupplyRoute(issuer, kindPayload);
            } else if constexpr (std::is_same_v<Payload, ClearSupplyRoutePayload>) {
                return validateClearSupplyRoute(issuer, kindPayload);
            } else if constexpr (std::is_same_v<Payload, SetFocusPayload>) {
                return validateSetFocus(issuer, kindPayload);
            } else if constexpr (std::is_same_v<Payload, SetProjectPayload>) {
                return validateSetProject(issuer, kindPayload);
            } else if constexpr (std::is_same_v<Payload, ProcureProjectPayload>) {
                return validateProcureProject(issuer, kindPayload);
            } else {
                // The condition depends on Payload, so it fails only when a type reaches this
                // branch. A new payload type in the variant therefore stops the build until it has
                // a branch here and another in dispatchApply.
                static_assert(kKindWithoutRules<Payload>, "a command kind has no rules");
            }
        },
        payload);
}

// Mirrors dispatchValidate, but changes the state. Apply methods that return only an optional
// rejection are wrapped in a CommandOutcome with 0 as its second value, while the others build
// their own outcome, which is passed on unchanged.
CommandOutcome SimulationState::dispatchApply(EntityId issuer, const CommandPayload& payload) {
    return std::visit(
        [&]<typename Payload>([[maybe_unused]] const Payload& kindPayload) -> CommandOutcome {
            if constexpr (std::is_same_v<Payload, FoundSettlementPayload>) {
                return applyFoundSettlement(issuer, kindPayload);
            } else if constexpr (std::is_same_v<Payload, EndTurnPayload>) {
                return endTurn();
            } else if constexpr (std::is_same_v<Payload, GenerateWorldPayload>) {
                return applyGenerateWorld(kindPayload);
            } else if constexpr (std::is_same_v<Payload, SetupMatchPayload>) {
                return applySetupMatch(kindPayload);
            } else if constexpr (std::is_same_v<Payload, LoadAuthoredWorldPayload>) {
                return applyLoadAuthoredWorld(kindPayload);
            } else if constexpr (std::is_same_v<Payload, ContinueMatchPayload>) {
                // An empty optional means success, so the wrapped outcome carries no rejection and
                // applyCommand goes on to detect contacts.
                return CommandOutcome{applyContinueMatch(issuer), 0};
            } else if constexpr (std::is_same_v<Payload, ChooseResearchPayload>) {
                return CommandOutcome{applyChooseResearch(issuer, kindPayload.art), 0};
            } else if constexpr (std::is_same_v<Payload, RestPayload>) {
                return applyRest(issuer, kindPayload.unit);
            } else if constexpr (std::is_same_v<Payload, FortifyPayload>) {
                return applyFortify(issuer, kindPayload.unit);
            } else if constexpr (std::is_same_v<Payload, PlanRetreatPayload>) {
                return CommandOutcome{applyPlanRetreat(issuer, kindPayload), 0};
            } else if constexpr (std::is_same_v<Payload, CancelRetreatPayload>) {
                return CommandOutcome{applyCancelRetreat(issuer, kindPayload), 0};
            } else if constexpr (std::is_same_v<Payload, MoveExplorerPayload>) {
                return applyMoveExplorer(issuer, kindPayload);
            } else if constexpr (std::is_same_v<Payload, MoveUnitPayload>) {
                return applyMoveUnit(issuer, kindPayload);
            } else if constexpr (std::is_same_v<Payload, AttackPayload>) {
                // The last two arguments are fixed for an attack ordered by command; the payload
                // has no say in them.
                return applyAttack(issuer, kindPayload, 0, false);
            } else if constexpr (std::is_same_v<Payload, CoordinatedAttack>) {
                return CommandOutcome{applyCoordinatedAttack(issuer, kindPayload), 0};
            } else if constexpr (std::is_same_v<Payload, DeclareWarPayload>) {
                return CommandOutcome{applyDeclareWar(issuer, kindPayload.target), 0};
            } else if constexpr (std::is_same_v<Payload, OfferPeacePayload>) {
                return CommandOutcome{applyOfferPeace(issuer, kindPayload.target), 0};
            } else if constexpr (std::is_same_v<Payload, AcceptPeacePayload>) {
                return CommandOutcome{applyAcceptPeace(issuer, kindPayload.offeringPolity), 0};
            } else if constexpr (std::is_same_v<Payload, DeclinePeacePayload>) {
                return CommandOutcome{applyDeclinePeace(issuer, kindPayload.offeringPolity), 0};
            } else if constexpr (std::is_same_v<Payload, SendEnvoyPayload>) {
                return CommandOutcome{applySendEnvoy(issuer, kindPayload.target), 0};
            } else if constexpr (std::is_same_v<Payload, AcceptAccordPayload>) {
                // Unlike validation, accepting and declining need separate branches here, because
                // their effects differ.
                return CommandOutcome{applyAcceptAccord(issuer, kindPayload.offeringPolity), 0};
            } else if constexpr (std::is_same_v<Payload, DeclineAccordPayload>) {
                return CommandOutcome{applyDeclineAccord(issuer, kindPayload.offeringPolity), 0};
            } else if constexpr (std::is_same_v<Payload, OpenTradePayload>) {
                return CommandOutcome{applyOpenTrade(issuer, kindPayload.target), 0};
            } else if constexpr (std::is_same_v<Payload, AssignSupplyRoutePayload>) {
                return applyAssignSupplyRoute(issuer, kindPayload);
            } else if constexpr (std::is_same_v<Payload, ClearSupplyRoutePayload>) {
                return applyClearSupplyRoute(issuer, kindPayload);
            } else if constexpr (std::is_same_v<Payload, SetFocusPayload>) {
                return applySetFocus(issuer, kindPayload);
            } else if constexpr (std::is_same_v<Payload, SetProjectPayload>) {
                return applySetProject(issuer, kindPayload);
            } else if constexpr (std::is_same_v<Payload, ProcureProjectPayload>) {
                return applyProcureProject(issuer, kindPayload);
            } else {
                // Guards this visit on its own: a type named only in dispatchValidate would still
                // fail to compile here.
                static_assert(kKindWithoutRules<Payload>, "a command kind has no rules");
            }
        },
        payload);
}

} // namespace tavro
