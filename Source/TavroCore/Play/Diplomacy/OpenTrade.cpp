/*
 * Checks and applies the opening of a caravan route between two peoples. A valid opening stamps
 * the turn and the opener on the pair's relation, appends one event, and writes a ledger line for
 * each treasury that carries the event's sequence. No gold moves at this point.
 */
#include "Rules/Arts.h"
#include "Rules/Diplomacy.h"
#include "Rules/DiplomacyReasons.h"
#include "Rules/EventCapacity.h"
#include "Rules/RejectionReasons.h"
#include "State/DiplomacyRecords.h"
#include "State/SimulationState.h"
#include "State/TreasuryRecords.h"

#include <utility>

namespace tavro {

// The art is asked before the contact: a polity without Salt Roads hears that first.
std::optional<CommandRejection> SimulationState::validateOpenTrade(EntityId issuer, EntityId partner) const {
    if (std::optional<CommandRejection> rejection = checkMatchGuard()) {
        return rejection;
    }
    if (partner == issuer || !isAuthoritativePolity(partner)) {
        return CommandRejection{kRejectUnknownPolity,
                                "trade target does not identify another authoritative polity"};
    }
    if (!hasMasteredArt(issuer, kSaltRoadsArt)) {
        return CommandRejection{kRejectDiplomaticArtMissing, "opening caravan trade requires Salt Roads"};
    }
    if (!havePolitiesMet(issuer, partner)) {
        return CommandRejection{kRejectPeopleNotMet, "trade cannot open with a people not yet met"};
    }
    if (areAtWar(issuer, partner)) {
        return CommandRejection{kRejectDuringWar, "caravan trade cannot open during war"};
    }
    // This asks whether trade was ever opened, not whether it still runs. A closed route keeps its
    // opener on the record, so it cannot be opened a second time.
    if (hasOpenedTrade(issuer, partner)) {
        return CommandRejection{kRejectTradeAlreadyOpened,
                                "the bounded caravan route has already been opened"};
    }
    return domainEventCapacityRejection(nextDomainEventSequence());
}

// Both treasuries note the new road, the issuer's first; the gold itself comes with each turn's credit.
std::optional<CommandRejection> SimulationState::applyOpenTrade(EntityId issuer, EntityId partner) {
    if (std::optional<CommandRejection> rejection = validateOpenTrade(issuer, partner)) {
        return rejection;
    }
    const std::uint64_t turn = turnCounter();
    // Peoples can meet without having a relation record, so this may create one; a plain lookup
    // could come back empty for a valid order.
    DiplomaticRelation& relation = diplomaticRelationFor(issuer, partner);
    relation.tradeOpenedTurn = turn;
    relation.tradeOpeningPolity = issuer;
    // The event has to come before the ledger lines, because both of them cite the sequence it
    // returns.
    const std::uint64_t event = appendDomainEvent(TradeOpenedEvent{.openingPolity = issuer,
                                                                   .otherPolity = partner,
                                                                   .turn = turn,
                                                                   .goldPerOpenTurn = kTradeGoldPerOpenTurn});
    // Each line names the other people from its own side. The balance is simply the current one,
    // as the amount is 0.
    for (const auto& [polity, other] : {std::pair{issuer, partner}, std::pair{partner, issuer}}) {
        appendTreasuryLedgerLine(
            TreasuryLedgerLine{.eventSequence = event,
                               .polity = polity,
                               .turn = turn,
                               .kind = static_cast<std::uint8_t>(TreasuryLedgerKind::RoadOpened),
                               .goldAmount = 0,
                               .balanceAfter = treasuryBalance(polity),
                               .otherPolity = other});
    }
    return std::nullopt;
}

} // namespace tavro
