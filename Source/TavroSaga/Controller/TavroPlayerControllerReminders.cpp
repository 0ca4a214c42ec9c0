/*
 * Finds the first matter that still wants the player's attention this turn and leads the player to
 * it. FindPendingReminder searches in a fixed order: crowded tiles, research, settlements, units,
 * then parties. It returns the first match as a kind, an id and a hex, or an empty reminder.
 * ActOnReminder turns that kind into a selection or a screen. With bForTurnPrompts set, the search
 * skips research and settlements that were already prompted.
 */
#include "TavroSaga/Controller/TavroPlayerController.h"

#include "TavroSaga/Research/TavroUnitLinkClass.h"

#include "Rules/SettlementProjects.h"

#include <algorithm>
#include <array>

// The turn button's reminders. It paints every frame, so everything here reads the snapshot and the
// holder's records and never asks the core.

namespace tavro::saga {
namespace {

using presentation_v9::PresentationExplorer;
using presentation_v9::PresentationSettlement;
using presentation_v9::PresentationUnit;

// Only the newest rules hold a settlement tile to the unit limit at the end of the turn.
constexpr tavro::GameplayRevision CrowdedTileRevision = 22;

// True for a unit project that is fully paid but still stands in the settlement, such as progress
// 40 of cost 40. The zero test keeps a project without a cost from passing as 0 of 0.
bool IsTrainedUnitWaiting(const PresentationSettlement& Settlement) {
    return tavro::findUnitProjectRow(Settlement.project) != nullptr && Settlement.projectCost != 0 &&
           Settlement.projectProgress >= Settlement.projectCost;
}

} // namespace

FTavroTurnReminder ATavroPlayerController::FindEndTurnBlocker() const {
    if (!Session->IsCampaignRunning() || Session->GetMatchRules().gameplayRevision != CrowdedTileRevision) {
        return {};
    }
    const presentation_v9::PresentationSnapshot& Snapshot = Session->GetPresentation();
    for (const PresentationSettlement& Settlement : Snapshot.settlements) {
        if (Settlement.owned == 0) {
            continue;
        }
        // Counted per linking class, which keeps land and naval units apart.
        std::array<std::uint32_t, 8> Counts{};
        bool bAnyCanMove = false;
        for (const PresentationUnit& Unit : Snapshot.units) {
            if (Unit.owned != 0 && Unit.location == Settlement.location) {
                // The mask keeps the index within the eight slots; a class of 9 would be counted
                // in slot 1.
                ++Counts[UnitLinkClass(Unit.kind) & 7];
                bAnyCanMove = bAnyCanMove || Unit.movement > 0;
            }
        }
        const auto IsOverFull = [&](std::uint8_t LinkClass) {
            const std::uint32_t Limit = LinkClassTileLimit(LinkClass);
            // A limit of 0 means that the class is not limited. With a limit of 1, the second unit
            // makes the tile too full.
            return Limit != 0 && Counts[LinkClass & 7] > Limit;
        };
        tavro::EntityId Newest = 0;
        for (const PresentationUnit& Unit : Snapshot.units) {
            if (Unit.owned != 0 && Unit.location == Settlement.location &&
                IsOverFull(UnitLinkClass(Unit.kind))) {
                // The highest id in an overfull class is picked, so the same snapshot names the
                // same unit whatever order its units are listed in.
                Newest = std::max(Newest, Unit.id);
            }
        }
        // A tile where no own unit has movement left is not reported, because the player could not
        // clear it this turn.
        if (Newest != 0 && bAnyCanMove) {
            return {reminder::CrowdedTile, Newest, Settlement.location};
        }
    }
    return {};
}

FTavroTurnReminder ATavroPlayerController::FindPendingReminder(bool bForTurnPrompts) const {
    if (!Session->IsCampaignRunning() || IsMatchConcluded()) {
        return {};
    }
    // Comes before the other reminders and ignores bForTurnPrompts, so an earlier prompt does not
    // silence it.
    if (const FTavroTurnReminder Blocker = FindEndTurnBlocker(); Blocker.Kind != reminder::None) {
        return Blocker;
    }
    // As a turn prompt the research choice is raised until it has been shown; for other callers it
    // stays due until an art is chosen.
    if (IsResearchChoiceDue() && !(bForTurnPrompts && bResearchPromptShown)) {
        return {reminder::ChooseResearch, 0, {}};
    }
    const presentation_v9::PresentationSnapshot& Snapshot = Session->GetPresentation();
    for (const PresentationSettlement& Settlement : Snapshot.settlements) {
        if (Settlement.owned == 0 || (bForTurnPrompts && PromptedSettlements.contains(Settlement.id))) {
            continue;
        }
        const auto Queue = ProductionQueues.find(Settlement.id);
        const bool bPlanned = Queue != ProductionQueues.end() && Queue->second.count > 0;
        // A planned queue counts as a choice already made, since CheckProductionQueues will submit
        // its front entry.
        if (Settlement.project == 0 && !bPlanned && !AreCityPromptsQuiet(Settlement.id)) {
            return {reminder::ChooseProduction, Settlement.id, Settlement.location};
        }
        // A waiting unit is left out of the turn prompts and reported only to other callers.
        if (!bForTurnPrompts && IsTrainedUnitWaiting(Settlement)) {
            return {reminder::ClearDeploymentSpace, Settlement.id, Settlement.location};
        }
    }
    for (const PresentationUnit& Unit : Snapshot.units) {
        if (UnitNeedsOrders(Unit)) {
            return {reminder::UnitNeedsOrders, Unit.id, Unit.location};
        }
    }
    // The snapshot's parties are the player's own.
    for (const PresentationExplorer& Party : Snapshot.explorers) {
        // A party with movement left is passed over if it was set aside this turn or already
        // follows a standing order.
        if (Party.movement > 0 && !SetAsideThisTurn.contains(Party.id) &&
            !StandingOrders.contains(Party.id)) {
            return {reminder::PartyNeedsOrders, Party.id, Party.location};
        }
    }
    return {};
}

bool ATavroPlayerController::IsResearchChoiceDue() const {
    const tavro::ResearchStatus& Research = Session->GetResearchState();
    // Due when nothing is being studied and a known art is not yet mastered. Known 0111 with
    // mastered 0011 leaves 0100, so a choice is due; once both masks match, nothing is left to
    // choose.
    return Session->IsCampaignRunning() && Research.currentArt == 0 &&
           (Session->GetKnownArtMask() & ~Research.masteredArts) != 0;
}

void ATavroPlayerController::ActOnReminder(const FTavroTurnReminder& Reminder) {
    switch (Reminder.Kind) {
    case reminder::ChooseProduction:
    case reminder::ClearDeploymentSpace:
        SelectHex(Reminder.Hex);
        if (Shell != nullptr) {
            Shell->SetInspectedCity(Reminder.Id);
        }
        break;
    case reminder::UnitNeedsOrders:
    // A crowded tile names a unit, not its settlement, so it is handled like a unit that needs
    // orders.
    case reminder::CrowdedTile:
        SelectUnit(Reminder.Id, true);
        break;
    case reminder::PartyNeedsOrders:
        SelectParty(Reminder.Id, true);
        break;
    case reminder::ChooseResearch:
        ToggleResearchScreen();
        break;
    default:
        break;
    }
}

} // namespace tavro::saga
