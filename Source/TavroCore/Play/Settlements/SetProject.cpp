/*
 * Checks and carries out an order that sets what a settlement builds or trains, including the
 * order to stop. Validation runs from the match as a whole, to the settlement and its owner, to
 * the project's kind, and finally to room for one more domain event; the first failed check
 * supplies the rejection. Applying repeats that validation before it changes anything, then swaps
 * the project, shares saved production between progress and reserve by the gameplay revision, and
 * appends the event. The helpers above the two methods choose the wording of refusals and hold the
 * checks that differ by project.
 */
#include "Play/Settlements/CoastalSettlement.h"
#include "Play/Settlements/FarmCandidates.h"
#include "Rules/Arts.h"
#include "Rules/EventCapacity.h"
#include "Rules/MatchRulesValidation.h"
#include "Rules/SettlementLimits.h"
#include "Rules/SettlementOrderRejections.h"
#include "Rules/SettlementProduction.h"
#include "Rules/SettlementProjects.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace tavro {
namespace {

constexpr std::uint8_t byte(SettlementProject project) {
    return static_cast<std::uint8_t>(project);
}

// What an order for a project the campaign's rules do not know says, by the rules it would need.
std::string unavailableMessage(std::uint8_t project) {
    // The two projects with their own wording are tested first, then units are told apart by the
    // revision that introduced them. A project with no unit row, or whose unit came with another
    // revision, gets the last message.
    if (project == byte(SettlementProject::SupplyCaravan)) {
        return "Supply Caravans require a logistics-enabled campaign.";
    }
    if (project == byte(SettlementProject::Catapult)) {
        return "Catapult training requires Siege Warfare rules available when starting a new campaign; this "
               "campaign keeps its original rules";
    }
    const UnitProjectRow* row = findUnitProjectRow(project);
    if (row != nullptr && unitKindMinGameplayRevision(row->unitKind) ==
                              ruleFeatureGate(RuleFeature::SkirmisherTactics).firstRevision) {
        return "Skirmisher Tactics training requires the newer rules available when starting a new campaign; "
               "this campaign keeps its original rules";
    }
    return "Spearline and Swordband training requires the Combined Arms rules available when starting a new "
           "campaign; this campaign keeps its original rules";
}

// Pairs a project with its refusal text. The text is a plain pointer, so it must outlive the
// table, as the string literals used here do.
struct ArtRefusal {
    std::uint8_t project;
    const char* message;
};

// The words for a project whose art the issuer has not mastered.
constexpr ArtRefusal kArtRefusals[] = {
    {byte(SettlementProject::Archer), "training Archers requires the Bowyery art"},
    {byte(SettlementProject::Spearline), "training a Spearline requires the Bronze Casting art"},
    {byte(SettlementProject::Swordband), "training a Swordband requires the Iron Smelting art"},
    {byte(SettlementProject::JavelinHunters), "training Javelin Hunters requires the Trapping art"},
    {byte(SettlementProject::Slingers), "training Slingers requires the Flintknapping art"},
    {byte(SettlementProject::CompositeBowmen), "training Composite Bowmen requires the Composite Bows art"},
    {byte(SettlementProject::Catapult), "training a Catapult requires the Siegecraft art"},
    {byte(SettlementProject::Market), "building a Market requires the Coinage art"},
    {byte(SettlementProject::SupplyCaravan), "Training a Supply Caravan requires Weaving."},
};

// Looks the text up by linear search. A project that requires an art needs a row in the table
// above: without one, an issuer lacking the art causes an exception here instead of an ordinary
// rejection.
std::string artRefusal(std::uint8_t project) {
    for (const ArtRefusal& refusal : kArtRefusals) {
        if (refusal.project == project) {
            return refusal.message;
        }
    }
    throw std::logic_error("project art has no refusal text");
}

// Picks the reason once the candidate search has come back empty. With the second ring open, one
// message covers both reach and limit. Otherwise the farm count separates a full first ring from
// one whose tiles are unsuitable or taken.
std::string noFarmTile(const Settlement& settlement, bool secondRing) {
    const std::string name = "settlement " + std::to_string(settlement.id);
    if (secondRing) {
        return name + " has no remaining eligible farm tile within its researched reach or farm limit";
    }
    if (settlement.farms.size() >= kMostFarmsInFirstRing) {
        return name + " already has the maximum six farms";
    }
    return name + " has no eligible adjacent unclaimed Land tile for a farm";
}

// Checks that depend on the project's kind: rules, era, art, buildings already raised, farm tiles, the
// coast.
std::optional<CommandRejection> checkProjectKind(const SimulationState& state, EntityId issuer,
                                                 const Settlement& settlement, std::uint8_t project) {
    const std::string name = "settlement " + std::to_string(settlement.id);
    // An unknown number is turned away first, so the checks below deal only with projects the
    // table knows.
    if (!findSettlementProject(project)) {
        return CommandRejection{
            kRejectInvalidProject,
            "settlement project " + std::to_string(project) +
                " is invalid; choose a warband, an archer, a spearline, a swordband, a war galley, a siege "
                "ship, a storehouse, a monument, a farm, or a market"};
    }
    if (!projectAvailableInRevision(project, state.gameplayRevision())) {
        return CommandRejection{kRejectProjectNotInRules, unavailableMessage(project)};
    }
    // This refusal shares its code with the missing-art refusal below, so only the message tells a
    // caller which of the two applied.
    if (!isUnitTypeAvailable(project, state.matchRules())) {
        return CommandRejection{kRejectArtNotMastered,
                                "this project belongs beyond the campaign's final era"};
    }
    // Zero means the project needs no art; any other value must be among the arts the issuing
    // polity has mastered.
    const std::uint8_t art = projectRequiredArt(project);
    if (art != 0 && !state.hasMasteredArt(issuer, art)) {
        return CommandRejection{kRejectArtNotMastered, artRefusal(project)};
    }
    // The limit is counted for the issuing polity, not for this settlement. The message spells out
    // 64 itself, so a change to the rule must change the text too.
    if (project == byte(SettlementProject::SupplyCaravan) && !state.canTrainSupplyCaravan(issuer)) {
        return CommandRejection{kRejectCaravanLimit, "A polity can maintain at most 64 Supply Caravans."};
    }
    // Storehouse, monument and market are each raised once per settlement, and the marker records
    // that it stands. A farm has no such marker and is limited by its candidate tiles instead.
    if (project == byte(SettlementProject::Storehouse) && settlement.storehouseMarker) {
        return CommandRejection{kRejectInvalidProject, name + " already has a storehouse"};
    }
    if (project == byte(SettlementProject::Monument) && settlement.monumentMarker) {
        return CommandRejection{kRejectInvalidProject, name + " has already raised its monument"};
    }
    if (project == byte(SettlementProject::Market) && settlement.marketMarker) {
        return CommandRejection{kRejectInvalidProject, name + " already has a market"};
    }
    if (project == byte(SettlementProject::Farm)) {
        // The art effect widens the search to the second ring. The same flag goes to the refusal
        // text, so the reason given matches the search that was made.
        const bool secondRing = state.artEffectActive(issuer, kBoundaryStonesArt);
        if (farmCandidateTiles(state.worldMap(), state.settlements(), settlement, secondRing).empty()) {
            return CommandRejection{kRejectInvalidProject, noFarmTile(settlement, secondRing)};
        }
    }
    if (isNavalProject(project) && !isCoastalHex(state.worldMap(), settlement)) {
        return CommandRejection{kRejectInvalidProject, name + " is not coastal and cannot train naval units"};
    }
    return std::nullopt;
}

} // namespace

std::optional<CommandRejection> SimulationState::validateSetProject(EntityId issuer,
                                                                    const SetProjectPayload& payload) const {
    // The match guard comes before any lookup, so its rejection wins even over a settlement that
    // does not exist.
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
    // Project 0 cancels production, but only under revisions that return progress to the reserve.
    // Under other revisions it goes on to the kind checks like any other number. Cancelling skips
    // those checks and asks only that something is being produced.
    if (payload.project == 0 && returnsProgressToReserve(gameplayRevision())) {
        if (settlement->project == 0) {
            return CommandRejection{kRejectInvalidProject, "the settlement has no production to cancel"};
        }
        return domainEventCapacityRejection(nextDomainEventSequence());
    }
    if (std::optional<CommandRejection> rejection =
            checkProjectKind(*this, issuer, *settlement, payload.project)) {
        return rejection;
    }
    // Repeating the current project is refused, because applying it would zero the progress and
    // deal it out afresh. This comes after the kind checks, so a project that is no longer allowed
    // reports that reason first.
    if (payload.project == settlement->project) {
        return CommandRejection{kRejectInvalidProject, name + " is already working on that project"};
    }
    // Applying appends one event, so room for it is confirmed here, before any state changes. The
    // cancelling path above makes the same check.
    return domainEventCapacityRejection(nextDomainEventSequence());
}

CommandOutcome SimulationState::applySetProject(EntityId issuer, const SetProjectPayload& payload) {
    // Validation runs again here, so a caller need not have validated first, and a rejected order
    // leaves the state untouched.
    if (std::optional<CommandRejection> rejection = validateSetProject(issuer, payload)) {
        return CommandOutcome{std::move(rejection), 0};
    }
    Settlement* settlement = findSettlement(settlements(), payload.settlement);
    if (settlement == nullptr) {
        throw std::logic_error("validated settlement project lost its target");
    }
    // Both old values must be read before the fields are overwritten below: the event reports the
    // old project, and the old progress may go back into the pool.
    const std::uint8_t previousProject = settlement->project;
    const std::uint32_t previousProgress = settlement->projectProgress;
    const std::uint32_t cost = projectProductionCost(payload.project);
    settlement->project = payload.project;
    // Where neither reserve rule below applies, this zero stands and the old progress is lost.
    settlement->projectProgress = 0;
    // A project never starts complete: at most cost - 1 points carry over.
    const std::uint64_t carried = cost == 0 ? 0 : cost - 1;
    // Old progress and reserve form one pool, summed in 64 bits so that it cannot wrap. With
    // reserve 10, progress 25 and a new cost of 30, the pool is 35: 29 becomes progress and 6
    // stays in reserve. A cost of 0 carries nothing, so the whole pool goes to the reserve.
    // Anything above the reserve's maximum is lost.
    if (returnsProgressToReserve(gameplayRevision())) {
        const std::uint64_t pool = std::uint64_t{settlement->productionReserve} + previousProgress;
        settlement->projectProgress = static_cast<std::uint32_t>(std::min(carried, pool));
        settlement->productionReserve = static_cast<std::uint32_t>(
            std::min<std::uint64_t>(pool - settlement->projectProgress, kMaxProductionReserve));
    } else if (keepsProductionReserve(gameplayRevision())) {
        // Here only the reserve pays in; the old project's progress is not returned. A reserve of
        // 40 against a cost of 30 gives 29 progress and leaves 11. The amount taken is never more
        // than the reserve, so the subtraction below cannot wrap.
        settlement->projectProgress =
            static_cast<std::uint32_t>(std::min<std::uint64_t>(carried, settlement->productionReserve));
        settlement->productionReserve -= settlement->projectProgress;
    }
    // The event is built after the fields are set, so the turns remaining are worked out from the
    // new project and its carried progress. A cancelled project is reported by this same event,
    // with project 0.
    appendDomainEvent(ProjectBegunEvent{.settlement = settlement->id,
                                        .project = payload.project,
                                        .previousProject = previousProject,
                                        .cost = cost,
                                        .productionPerTurn = settlementProduction(*settlement),
                                        .turnsToComplete = projectTurnsRemaining(*settlement)});
    return CommandOutcome{};
}

} // namespace tavro
