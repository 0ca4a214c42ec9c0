/*
 * Answers the game's questions about the player's settlements and supply caravans from the
 * session's decoded state. The settlement queries share one template that checks for a campaign,
 * walks the settlements, keeps those of the session's player and hands each to a builder. The
 * builders only read the state and take rule differences from its gameplay revision or active
 * arts. Results are gathered in a local list and moved to the caller at the end, so a failure
 * leaves the caller's list as it was.
 */
#include "Rules/Arts.h"
#include "Rules/ExplorerMovement.h"
#include "Rules/Occupation.h"
#include "Rules/ResearchYields.h"
#include "Rules/RuleFeatures.h"
#include "Rules/SettlementHappiness.h"
#include "Rules/SettlementLimits.h"
#include "Rules/SettlementProduction.h"
#include "Session/CampaignSession.h"
#include "Session/RealmQueryBuild.h"
#include "Session/SessionQueryAccess.h"
#include "State/StateEnums.h"

namespace tavro {
namespace {

// A Wayfaring city adds one to each explorer of its owner; without farm reach farms stay in the first ring.
constexpr std::uint32_t kFirstRingFarmReach = 1;

std::uint8_t byte(SettlementFocus focus) {
    return static_cast<std::uint8_t>(focus);
}

// Describes one focus for one settlement, whether or not the settlement may take it now. The
// yields depend on the focus asked about, while the cost and the abandoned progress also depend on
// the settlement's present state.
FocusOption focusOption(const SimulationState& state, const Settlement& settlement, std::uint8_t focus) {
    const bool specialized = hasCitySpecialization(state.gameplayRevision());
    FocusOption option;
    option.focus = focus;
    option.current = settlement.focus == focus ? 1 : 0;
    // Gold is due only when a chosen focus is replaced by a different one under the specialization
    // rules. A city still unassigned pays 0 for its first focus, and the option for the current
    // focus also shows 0.
    option.switchCost =
        specialized && settlement.focus != byte(SettlementFocus::Unassigned) && settlement.focus != focus
            ? kFocusChangeGoldCost
            : 0;
    option.foodPerTurn = focus == byte(SettlementFocus::Sustenance) ? kSustenanceFocusFood : 0;
    option.productionPerTurn = specialized && focus == byte(SettlementFocus::Craft)
                                   ? static_cast<std::uint32_t>(kCraftFocusProduction)
                                   : 0;
    option.researchPerTurn =
        specialized && focus == byte(SettlementFocus::Learning) ? kLearningFocusResearch : 0;
    option.explorerMovement = focus == byte(SettlementFocus::Wayfaring)
                                  ? static_cast<std::uint32_t>(kWayfaringExplorerMovement)
                                  : 0;
    const bool expansion = focus == byte(SettlementFocus::Expansion);
    option.expansionPeople = expansion ? kExpansionSettlers : 0;
    option.expansionTurns = expansion ? kExpansionPeriodTurns : 0;
    // Choosing Expansion gives up no progress, so that option shows 0; each other option shows the
    // whole progress the city has gathered.
    option.expansionProgressAbandoned = expansion ? 0 : settlement.expansionProgress;
    option.productionReserve = settlement.productionReserve;
    // A preview against the same state, made in the name of the settlement's owner. A refused
    // focus stays in the list and carries its reason here.
    option.verdict =
        verdictOf(state.validateSetFocus(settlement.ownerPolity, SetFocusPayload{settlement.id, focus}));
    return option;
}

SettlementFocusOptions focusOptionsOf(const SimulationState& state, const Settlement& settlement) {
    // Learning is offered only under revisions with city specialization; older ones stop at
    // Wayfaring.
    const SettlementFocus highest = hasCitySpecialization(state.gameplayRevision())
                                        ? SettlementFocus::Learning
                                        : SettlementFocus::Wayfaring;
    SettlementFocusOptions entry{.settlement = settlement.id, .options = {}};
    // Steps through the numeric values of the enum, so the focuses on offer must stay consecutive,
    // and a new one past the highest needs the bound above changed.
    for (std::uint8_t focus = byte(SettlementFocus::Sustenance); focus <= byte(highest); ++focus) {
        entry.options.push_back(focusOption(state, settlement, focus));
    }
    return entry;
}

} // namespace

// Reports occupation for any settlement, not just the player's, since the owner filter sits in the
// query template. It stands outside the unnamed namespaces and can therefore be called from other
// source files.
SettlementOccupation settlementOccupationOf(const SimulationState& state, const Settlement& settlement) {
    const bool rules = hasSupplyAndOccupation(state.gameplayRevision());
    const std::optional<OccupationRecord> record = state.occupationOf(settlement.id);
    const bool occupied = record.has_value();
    SettlementOccupation entry;
    entry.settlement = settlement.id;
    entry.occupationRules = rules ? 1 : 0;
    entry.occupied = occupied ? 1 : 0;
    // Without a record these fields keep their zeros, so readers must look at the occupied flag
    // before they trust the previous owner or captured turn.
    if (record) {
        entry.previousOwner = record->previousOwner;
        entry.capturedTurn = record->capturedTurn;
        entry.recoveryLeft = record->recoveryTurns;
        entry.garrisoned = state.isSettlementGarrisoned(settlement.id) ? 1 : 0;
    }
    // Follows the rules, not the record: an unoccupied city under these rules shows the full total
    // with 0 turns left.
    entry.recoveryTotal = rules ? kRecoveryTurnsAfterCapture : 0;
    entry.productionPercent = occupied ? kOccupiedProductionPercent : kRecoveredProductionPercent;
    entry.production = state.settlementProduction(settlement);
    entry.researchPaused = occupied ? 1 : 0;
    entry.commercePaused = occupied ? 1 : 0;
    entry.occupationUnrest = occupied ? kOccupiedHappinessPenalty : 0;
    return entry;
}

namespace {

// Each effect is looked up by the owning polity, so two cities of one owner get the same numbers
// and differ only in their id.
SettlementArtEffects artEffectsOf(const SimulationState& state, const Settlement& settlement) {
    const EntityId owner = settlement.ownerPolity;
    const bool farmReach = state.artEffectActive(owner, kBoundaryStonesArt);
    SettlementArtEffects entry;
    entry.settlement = settlement.id;
    entry.extraFoodStorage = state.foodStorageBonus(owner);
    // One art decides both the number of farms and their distance; without it the reach is 1, the
    // first ring.
    entry.farmLimit = farmReach ? kMostFarmsWithFarmReach : kMostFarmsInFirstRing;
    entry.farmReach = farmReach ? kFarthestFarmWithFarmReach : kFirstRingFarmReach;
    entry.sightRadius = static_cast<std::uint32_t>(state.settlementSightRadius(owner));
    entry.happinessBonus =
        state.artEffectActive(owner, kBurialRitesArt) ? static_cast<std::uint32_t>(kBurialRitesHappiness) : 0;
    return entry;
}

// One entry per settlement of the session's player, built by the given reader.
template <typename Entry, typename Build>
std::uint8_t perPlayerSettlement(const CampaignSessionState* session, std::vector<Entry>& out, Build build) {
    if (session == nullptr) {
        return kSessionNoCampaign;
    }
    try {
        // Decoding can throw on the first ask, so it belongs inside the try block.
        const SimulationState& state = decodeSessionState(*session);
        std::vector<Entry> entries;
        for (const Settlement& settlement : state.settlements()) {
            if (settlement.ownerPolity == session->playerPolity) {
                entries.push_back(build(state, settlement));
            }
        }
        // A player without settlements gets an empty list and a done status, which also clears
        // whatever the caller's list held.
        out = std::move(entries);
        return kSessionDone;
    } catch (...) {
        return kSessionFailed;
    }
}

} // namespace

std::uint8_t CampaignSession::settlementDetails(std::vector<SettlementFocusOptions>& out) const {
    return perPlayerSettlement(state_.get(), out, focusOptionsOf);
}

std::uint8_t CampaignSession::occupationInfo(std::vector<SettlementOccupation>& out) const {
    return perPlayerSettlement(state_.get(), out, settlementOccupationOf);
}

std::uint8_t CampaignSession::settlementArtEffects(std::vector<SettlementArtEffects>& out) const {
    return perPlayerSettlement(state_.get(), out, artEffectsOf);
}

// Repeats the pattern of the settlement template for caravans, which are copied out whole because
// no derived values are needed.
std::uint8_t CampaignSession::playerSupplyCaravans(std::vector<SupplyCaravan>& out) const {
    if (!state_) {
        return kSessionNoCampaign;
    }
    try {
        const SimulationState& state = decodeSessionState(*state_);
        std::vector<SupplyCaravan> caravans;
        for (const SupplyCaravan& caravan : state.supplyCaravans()) {
            if (caravan.ownerPolity == state_->playerPolity) {
                caravans.push_back(caravan);
            }
        }
        out = std::move(caravans);
        return kSessionDone;
    } catch (...) {
        return kSessionFailed;
    }
}

} // namespace tavro
