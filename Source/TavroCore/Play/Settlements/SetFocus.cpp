/*
 * Changes what a settlement concentrates on and settles the consequences. Validation checks the
 * owner, the focus value, the fee and room for an event; applying repeats it and then charges the
 * fee, stores the focus, appends the event and, if gold was paid, a ledger line. One fee function
 * serves both steps, so the amount checked is the amount charged. Under city specialization,
 * choosing the current focus again is accepted and does nothing, while older revisions still
 * record it as an event.
 */
#include "Rules/EventCapacity.h"
#include "Rules/RuleFeatures.h"
#include "Rules/SettlementLimits.h"
#include "Rules/SettlementOrderRejections.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"

#include <stdexcept>
#include <string>

namespace tavro {
namespace {

constexpr auto byte(SettlementFocus focus) {
    return static_cast<std::uint8_t>(focus);
}

// Under city specialization changing an assigned focus costs gold; the first choice is free.
std::uint64_t focusChangeFee(GameplayRevision revision, std::uint8_t current, std::uint8_t chosen) {
    // Going from Unassigned to Craft is free, Craft to Craft is free and Craft to Learning costs
    // the fee. Without city specialization each of these gives 0.
    return hasCitySpecialization(revision) && current != byte(SettlementFocus::Unassigned) &&
                   current != chosen
               ? kFocusChangeGoldCost
               : 0;
}

std::optional<CommandRejection> invalidFocus(GameplayRevision revision, std::uint8_t focus) {
    const bool specialized = hasCitySpecialization(revision);
    // The range test leans on the numeric order of the enum: what lies above Wayfaring is open
    // only under city specialization. A focus placed elsewhere in the enum would change what older
    // revisions accept.
    const std::uint8_t highest = byte(specialized ? SettlementFocus::Learning : SettlementFocus::Wayfaring);
    // Unassigned is refused as a choice, so a settlement that has a focus cannot be returned to
    // having none by this order.
    if (focus != byte(SettlementFocus::Unassigned) && focus <= highest) {
        return std::nullopt;
    }
    return CommandRejection{kRejectInvalidFocus,
                            "settlement focus " + std::to_string(focus) +
                                (specialized
                                     ? " is invalid; choose Sustenance, Expansion, Wayfaring, Craft, or "
                                       "Learning"
                                     : " is invalid; choose Sustenance, Expansion, or Wayfaring")};
}

} // namespace

std::optional<CommandRejection> SimulationState::validateSetFocus(EntityId issuer,
                                                                  const SetFocusPayload& payload) const {
    if (std::optional<CommandRejection> rejection = checkMatchGuard()) {
        return rejection;
    }
    const std::string name = "settlement " + std::to_string(payload.settlement);
    const Settlement* settlement = findSettlement(settlements(), payload.settlement);
    if (settlement == nullptr) {
        return CommandRejection{kRejectNoSuchSettlement, name + " does not exist"};
    }
    if (settlement->ownerPolity != issuer) {
        return CommandRejection{kRejectNotTheIssuersSettlement,
                                name + " is not ruled by polity " + std::to_string(issuer)};
    }
    if (std::optional<CommandRejection> rejection = invalidFocus(gameplayRevision(), payload.focus)) {
        return rejection;
    }
    const std::uint64_t fee = focusChangeFee(gameplayRevision(), settlement->focus, payload.focus);
    const std::uint64_t balance = treasuryBalance(issuer);
    // A fee of 0 can never exceed the balance, so an empty treasury does not block a free choice.
    if (fee > balance) {
        return CommandRejection{kRejectTreasuryTooSmall, "Changing an assigned city focus costs " +
                                                             std::to_string(fee) + " gold; treasury has " +
                                                             std::to_string(balance)};
    }
    // This case appends no event, so it must pass even when the event sequence is full; applying
    // leaves early on the same condition.
    if (hasCitySpecialization(gameplayRevision()) && payload.focus == settlement->focus) {
        return std::nullopt; // nothing will change
    }
    return domainEventCapacityRejection(nextDomainEventSequence());
}

CommandOutcome SimulationState::applySetFocus(EntityId issuer, const SetFocusPayload& payload) {
    if (std::optional<CommandRejection> rejection = validateSetFocus(issuer, payload)) {
        return CommandOutcome{std::move(rejection), 0};
    }
    Settlement* settlement = findSettlement(settlements_, payload.settlement);
    if (settlement == nullptr) {
        throw std::logic_error("validated settlement focus lost its target");
    }
    const GameplayRevision revision = gameplayRevision();
    // The old focus is saved before it is overwritten, because the fee, the event and the
    // Wayfaring test at the end all depend on it.
    const std::uint8_t previous = settlement->focus;
    if (hasCitySpecialization(revision) && payload.focus == previous) {
        return CommandOutcome{};
    }
    const std::uint64_t fee = focusChangeFee(revision, previous, payload.focus);
    if (fee != 0) {
        TreasuryAccount* account = findTreasuryAccount(treasuryAccounts_, issuer);
        // An account is required only when there is something to pay, so a free choice works
        // without one.
        if (account == nullptr) {
            throw std::logic_error("validated focus change lost its treasury");
        }
        account->balance -= fee;
        resetLapsedWealthStreaks();
    }
    settlement->focus = payload.focus;
    // Progress towards expansion is lost on any other choice: a town that leaves Expansion and
    // later returns starts again from 0. Choosing Expansion while already on it keeps the
    // progress.
    if (payload.focus != byte(SettlementFocus::Expansion)) {
        settlement->expansionProgress = 0;
    }
    // Read after the debit, so 100 gold and a fee of 25 would be reported as 75. Older revisions
    // report 0 whatever the treasury holds.
    const std::uint64_t balance = hasCitySpecialization(revision) ? treasuryBalance(issuer) : 0;
    const std::uint64_t sequence = appendDomainEvent(FocusChangedEvent{.settlement = payload.settlement,
                                                                       .focus = payload.focus,
                                                                       .previousFocus = previous,
                                                                       .selectedFocus = payload.focus,
                                                                       .focusChangeDebit = fee,
                                                                       .treasuryBalanceAfter = balance});
    // The ledger line comes after the event because it carries the event's sequence; free changes
    // leave no line.
    if (fee != 0) {
        appendTreasuryLedgerLine(
            TreasuryLedgerLine{.eventSequence = sequence,
                               .polity = issuer,
                               .turn = turnCounter_,
                               .kind = static_cast<std::uint8_t>(TreasuryLedgerKind::CityPriority),
                               .goldAmount = fee,
                               .balanceAfter = balance,
                               .settlement = payload.settlement});
    }
    // Explorers above the lower Wayfaring limit would make the state unreadable.
    if (previous == byte(SettlementFocus::Wayfaring) && payload.focus != previous) {
        // The limit is applied to the whole polity and not to one town, and only after the new
        // focus has been stored.
        limitExplorerMovementToWayfaring(issuer);
    }
    return CommandOutcome{};
}

} // namespace tavro
