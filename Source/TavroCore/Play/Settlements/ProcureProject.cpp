/*
 * Lets a polity pay gold for the production its current settlement project still lacks and finish
 * it at once. Validation checks ownership, arts, price and, because completion follows
 * immediately, everything that could stop the project from completing. Applying validates again,
 * takes the gold, fills the progress, writes the procurement event and its ledger line, and then
 * calls the shared completion. A completion that fails after payment is treated as a logic error,
 * so the checks here must keep pace with the conditions in completeSettlementProject.
 */
#include "Play/Settlements/FarmCandidates.h"
#include "Play/Settlements/ProjectDeployment.h"
#include "Rules/Arts.h"
#include "Rules/RejectionReasons.h"
#include "Rules/RuleFeatures.h"
#include "Rules/SettlementOrderRejections.h"
#include "Rules/SettlementProduction.h"
#include "Rules/SettlementProjects.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"

#include <limits>
#include <stdexcept>

namespace tavro {
namespace {

constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max();
constexpr auto kFarm = static_cast<std::uint8_t>(SettlementProject::Farm);
constexpr auto kSupplyCaravan = static_cast<std::uint8_t>(SettlementProject::SupplyCaravan);

// Coinage, or the older road of Glyph Tallies with Salt Roads, lets a polity buy production.
bool mayProcure(const SimulationState& state, EntityId polity) {
    return state.hasMasteredArt(polity, kCoinageArt) ||
           (state.hasMasteredArt(polity, kGlyphTalliesArt) && state.hasMasteredArt(polity, kSaltRoadsArt));
}

// The gold the rest of the project costs; 0 when nothing is left to buy.
std::uint64_t remainingPrice(const Settlement& settlement) {
    const std::uint32_t cost = projectProductionCost(settlement.project);
    // This test also protects the unsigned subtraction below, which would wrap if progress were
    // above the cost.
    if (settlement.project == 0 || settlement.projectProgress >= cost) {
        return 0;
    }
    // A project costing 80 with 30 done has 50 points left, so the price is 50 times the gold per
    // point.
    return kProcurementGoldPerPoint * (cost - settlement.projectProgress);
}

} // namespace

// Gives 0 for an unknown settlement, another polity's settlement, no project or a finished one. It
// does not look at arts or treasury, so a price above 0 does not mean the order would be accepted.
std::uint64_t SimulationState::procurementCost(EntityId polity, EntityId settlementId) const {
    const Settlement* settlement = findSettlement(settlements(), settlementId);
    return settlement != nullptr && settlement->ownerPolity == polity ? remainingPrice(*settlement) : 0;
}

std::optional<CommandRejection>
SimulationState::validateProcureProject(EntityId issuer, const ProcureProjectPayload& payload) const {
    if (std::optional<CommandRejection> rejection = checkMatchGuard()) {
        return rejection;
    }
    const Settlement* settlement = findSettlement(settlements(), payload.settlement);
    if (settlement == nullptr) {
        return CommandRejection{kRejectNoSuchSettlement, "procurement settlement does not exist"};
    }
    if (settlement->ownerPolity != issuer) {
        return CommandRejection{kRejectNotTheIssuersSettlement,
                                "procurement requires a settlement ruled by the issuer"};
    }
    if (!mayProcure(*this, issuer)) {
        return CommandRejection{kRejectArtNotMastered,
                                "procurement requires Coinage or Glyph Tallies and Salt Roads"};
    }
    if (settlement->project == 0) {
        return CommandRejection{kRejectInvalidProject, "procurement requires an active settlement project"};
    }
    const std::uint64_t price = remainingPrice(*settlement);
    // A project already at its full cost has a price of 0 and is refused here as well. That covers
    // one that productionTurn parked at its cost because completion was blocked: gold cannot buy
    // it a free place.
    if (price == 0 || treasuryBalance(issuer) < price) {
        return CommandRejection{kRejectTreasuryTooSmall,
                                "the treasury cannot cover this project's remaining production"};
    }
    const bool trainsUnit = findUnitProjectRow(settlement->project) != nullptr;
    // The same placement call, with the same arguments, decides in completeSettlementProject
    // whether the unit can appear, so passing here means completion will find a hex.
    if (trainsUnit && !projectDeploymentHex(worldMap(), units(), *settlement, gameplayRevision(),
                                            deploysOverLimit(*settlement))) {
        return CommandRejection{kRejectInvalidProject,
                                hasOrganizedWarfare(gameplayRevision())
                                    ? "the settlement has no available formation slot for the procured unit"
                                    : "the coastal settlement has no open berth for the procured ship"};
    }
    // Completion throws when a farm has no tile, so the same candidate list must be non-empty
    // before any gold is taken.
    if (settlement->project == kFarm && farmCandidateTiles(worldMap(), settlements(), *settlement,
                                                           artEffectActive(issuer, kBoundaryStonesArt))
                                            .empty()) {
        return CommandRejection{kRejectInvalidProject,
                                "the settlement has no eligible farm tile left to procure"};
    }
    const bool caravan = settlement->project == kSupplyCaravan;
    if (caravan && !canTrainSupplyCaravan(issuer)) {
        return CommandRejection{kRejectCaravanLimit, "A polity can maintain at most 64 Supply Caravans."};
    }
    // Only trained units and caravans need a new entity id; buildings and farms can still be
    // bought when the ids have run out.
    if ((trainsUnit || caravan) && nextEntityId() == kMost) {
        return CommandRejection{kRejectEntitySequenceExhausted,
                                "project procurement would exhaust the entity sequence"};
    }
    // Room for the procurement, the completion and a caravan's own event.
    if (nextDomainEventSequence() > kMost - (caravan ? 3 : 2)) {
        // A caravan writes three events, so a next sequence of kMost - 3 still passes and kMost -
        // 2 is refused; other projects have one more number to use.
        return CommandRejection{kRejectSequenceExhausted,
                                "project procurement would exhaust the event sequence"};
    }
    return std::nullopt;
}

CommandOutcome SimulationState::applyProcureProject(EntityId issuer, const ProcureProjectPayload& payload) {
    if (std::optional<CommandRejection> rejection = validateProcureProject(issuer, payload)) {
        return CommandOutcome{std::move(rejection), 0};
    }
    Settlement* settlement = findSettlement(settlements_, payload.settlement);
    TreasuryAccount* account = findTreasuryAccount(treasuryAccounts_, issuer);
    // Validation looks at the balance but not at the account record itself, so the pointer is
    // checked before anything is written.
    if (settlement == nullptr || account == nullptr) {
        throw std::logic_error("validated procurement lost state");
    }
    const std::uint32_t cost = projectProductionCost(settlement->project);
    const std::uint32_t missing = cost - settlement->projectProgress;
    // The price and the missing points are taken before progress is raised; afterwards the price
    // would come out as 0.
    const std::uint64_t gold = remainingPrice(*settlement);
    const std::uint8_t project = settlement->project;
    // Validation found the treasury at least as large as the price, which keeps this unsigned
    // balance from wrapping.
    account->balance -= gold;
    const std::uint64_t balance = account->balance;
    resetLapsedWealthStreaks();
    settlement->projectProgress = cost;
    // The procurement is recorded before completion appends its own event, so readers see the
    // purchase first. The returned sequence ties the ledger line to it.
    const std::uint64_t sequence = appendDomainEvent(ProjectProcuredEvent{.polity = issuer,
                                                                          .settlement = payload.settlement,
                                                                          .project = project,
                                                                          .goldPaid = gold,
                                                                          .productionBought = missing,
                                                                          .balanceAfter = balance});
    appendTreasuryLedgerLine(
        TreasuryLedgerLine{.eventSequence = sequence,
                           .polity = issuer,
                           .turn = turnCounter_,
                           .kind = static_cast<std::uint8_t>(TreasuryLedgerKind::Procurement),
                           .goldAmount = gold,
                           .balanceAfter = balance,
                           .settlement = payload.settlement,
                           .project = project});
    // The completion event receives the settlement's ordinary production as the amount applied;
    // the points bought are reported in the procurement event alone.
    if (!completeSettlementProject(payload.settlement, settlementProduction(*settlement))) {
        throw std::logic_error("validated procurement lost completion");
    }
    return CommandOutcome{};
}

} // namespace tavro
