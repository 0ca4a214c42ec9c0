/*
 * Reduces the selected unit's state to one attack verdict, from which the permission to strike,
 * the button label and the explaining sentence are all worked out, so the three agree. The verdict
 * is computed anew on each call and not stored. The assault planner has a separate gate that does
 * not consult the verdict, so a unit whose attack is spent can still open it.
 */
#include "TavroSaga/Controller/Services/TavroKeyTable.h"
#include "TavroSaga/Controller/TavroPlayerController.h"

#include "TavroSaga/Session/TavroRestForecastText.h"

#include "Rules/Retreat.h"
#include "Rules/RuleFeatures.h"
#include "Rules/UnitKinds.h"

#include <algorithm>

// Whether the selected unit may strike, the attack button's label and sentence, and the assault planner.

namespace tavro::saga {
namespace {

using presentation_v9::PresentationUnit;

} // namespace

// The first failing check names the verdict, so the order decides what the player is told. A unit
// with no ammunition and no movement reports OutOfAmmunition, not MovementSpent.
ETavroAttackAvailability ATavroPlayerController::GetAttackAvailability() const {
    using enum ETavroAttackAvailability;
    if (!Session->IsCampaignRunning()) {
        return NoCampaign;
    }
    if (SelectedUnit == 0) {
        return NoUnit;
    }
    const PresentationUnit* Unit = FindOwnUnit(SelectedUnit);
    if (Unit == nullptr) {
        return NotOwnUnit;
    }
    const FTavroFoundRecord<tavro::UnitDetails> Details = Session->FindRetreatStatus(SelectedUnit);
    // Without a record, movement is all there is to judge by, and even a unit that can still move
    // gets ReadinessUnavailable instead of Available.
    if (Details.Found == 0) {
        return Unit->movement > 0 ? ReadinessUnavailable : MovementSpent;
    }
    const tavro::UnitDetails& Rules = Details.Value;
    // Ammunition comes first: a catapult without shot must reload before deploying means anything.
    if (Rules.actionRules != 0 && Rules.usesAmmunition != 0 && Rules.ammunition == 0) {
        return OutOfAmmunition;
    }
    // Tested before movement: a unit with 0 movement that must also deploy reports MustDeploy,
    // which explains the wait better than spent movement would.
    if (Rules.mustDeploy != 0) {
        return MustDeploy;
    }
    if (Unit->movement == 0) {
        return MovementSpent;
    }
    // With the action rules off, attacksLeft and canAttack are not consulted; having movement left
    // is enough.
    if (Rules.actionRules == 0) {
        return Available;
    }
    if (Rules.attacksLeft == 0) {
        return AttackSpent;
    }
    // Reached with attacks still left, so a refusal here has some cause other than a spent attack.
    return Rules.canAttack == 0 ? ReadinessUnavailable : Available;
}

bool ATavroPlayerController::CanAttack() const {
    return !IsMapInputBlocked() && GetAttackAvailability() == ETavroAttackAvailability::Available;
}

std::string ATavroPlayerController::GetAttackButtonLabel() const {
    // Four verdicts replace the label. The others, including MovementSpent and NoUnit, fall
    // through to the ordinary verb, so the label alone does not show that attacking is possible.
    switch (GetAttackAvailability()) {
    case ETavroAttackAvailability::ReadinessUnavailable:
        return "ATTACK UNAVAILABLE";
    case ETavroAttackAvailability::AttackSpent:
        return "ATTACK SPENT";
    case ETavroAttackAvailability::OutOfAmmunition:
        return "OUT OF AMMO";
    case ETavroAttackAvailability::MustDeploy:
        return "DEPLOYING";
    default:
        break;
    }
    const std::uint8_t Kind = SelectedUnit != 0 ? Session->GetUnitType(SelectedUnit) : 0;
    // The siege trait is tested before range: a siege engine with range 3 reads BOMBARD, another
    // unit with range 2 SHOOT, and one with range 1 ATTACK.
    const std::string_view Verb = tavro::unitKindHasTrait(Kind, tavro::UnitTrait::SiegeEngine) ? "BOMBARD"
                                  : tavro::unitKindMaxRange(Kind) > 1                          ? "SHOOT"
                                                                                               : "ATTACK";
    return KeyTightBracketCaption(Verb, ETavroKeyScope::Map, ETavroKeyAction::Attack);
}

std::string ATavroPlayerController::DescribeAttack() const {
    switch (GetAttackAvailability()) {
    case ETavroAttackAvailability::Available:
        // TargetHex is meaningful only while TargetHexSet is true, so the flag is tested before
        // the order is described.
        return TargetHexSet ? Session->DescribeAttackOrder(SelectedUnit, TargetHex)
                            : std::string("Choose a hostile tile in range.");
    case ETavroAttackAvailability::NoCampaign:
        return "The session is unavailable.";
    case ETavroAttackAvailability::NoUnit:
        return "Select one of your units to attack.";
    case ETavroAttackAvailability::NotOwnUnit:
        return "The selected unit is unavailable or not under your control.";
    case ETavroAttackAvailability::MovementSpent:
        return "Movement is spent. Attacking is unavailable for the rest of this turn.";
    case ETavroAttackAvailability::ReadinessUnavailable:
        return "Attack readiness is unavailable. Move or Rest remains available.";
    case ETavroAttackAvailability::AttackSpent:
        return "This formation's attack is spent. Move or Rest remains available.";
    case ETavroAttackAvailability::OutOfAmmunition: {
        const FTavroFoundRecord<tavro::RestForecast> Forecast = Session->FindRestForecast(SelectedUnit);
        // The forecast is used only when it was found and supply rules apply; otherwise the fixed
        // advice below is given.
        if (Forecast.Found != 0 && Forecast.Value.supplyRules != 0) {
            return "Out of ammunition. " + DescribeRestForecast(Forecast.Value);
        }
        return "Out of ammunition. If movement remains, Rest to reload; otherwise wait for movement to "
               "return, "
               "then Rest.";
    }
    case ETavroAttackAvailability::MustDeploy:
        return "Catapult moved this turn. It must deploy before firing on the next turn.";
    }
    // Each case above returns, so this answers only a value that none of them names.
    return "Attack readiness is unavailable.";
}

bool ATavroPlayerController::CanPlanAssaultWithSelectedUnit() const {
    if (IsMapInputBlocked() || !Session->IsCampaignRunning() || SelectedUnit == 0) {
        return false;
    }
    // Coordinated attacks come with organized warfare.
    return tavro::hasOrganizedWarfare(Session->GetMatchRules().gameplayRevision) &&
           FindOwnUnit(SelectedUnit) != nullptr;
}

bool ATavroPlayerController::OpenAssaultPlannerAt(tavro::HexCoord Hex) {
    if (!AssaultPlanning || !CanPlanAssaultWithSelectedUnit() || Shell == nullptr) {
        return false;
    }
    // Happens before the shell is asked, so the route preview stays cleared even when the planner
    // fails to open.
    ClearRoutePreview();
    if (!Shell->OpenAssaultPlanner(*Session, Hex, SelectedUnit)) {
        return false;
    }
    Shell->HideHoverHint();
    Shell->FocusKeyboard(ETavroShellFocus::AssaultPlanner);
    UpdateInputMode();
    return true;
}

std::uint32_t ATavroPlayerController::GetRetreatThresholdHp() const {
    // The limits are applied on reading; the stored RetreatThresholdHp is left as it is and may
    // lie outside them.
    return std::clamp(RetreatThresholdHp, tavro::kLowestRetreatThreshold, tavro::kHighestRetreatThreshold);
}

} // namespace tavro::saga
