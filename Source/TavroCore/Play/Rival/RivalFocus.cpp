/*
 * Picks a rival settlement's next building and its focus from the state of the war, its food and
 * its research. Choices go through the same project and focus commands that can refuse them, and a
 * refused building lets the next in line be tried. With city specialization the building is chosen
 * first, because the focus depends on whether a project is under way; without it the focus comes
 * first.
 */
#include "Rules/Arts.h"
#include "Rules/MatchDifficulty.h"
#include "Rules/RivalStrategy.h"
#include "Rules/RuleFeatures.h"
#include "Rules/SettlementProjectKind.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"

#include <algorithm>
#include <utility>

namespace tavro {
namespace {

constexpr auto focusValue(SettlementFocus focus) {
    return static_cast<std::uint8_t>(focus);
}

} // namespace

void SimulationState::chooseRivalBuilding(EntityId polity, EntityId settlement, bool expansionAllowed) {
    const Settlement* s = findSettlement(settlements_, settlement);
    // A project already running is left alone, so this never replaces one.
    if (s == nullptr || s->project != 0 || !expansionAllowed) {
        return;
    }
    const bool market = !s->marketMarker && hasMasteredArt(polity, kCoinageArt);
    const bool storehouse = !s->storehouseMarker;
    const bool monument = !s->monumentMarker;
    // Listed by priority. Farm has no condition of its own and is tried whenever the earlier ones
    // are unwanted or refused, which leaves Monument as the last resort.
    const std::pair<bool, SettlementProject> choices[] = {{market, SettlementProject::Market},
                                                          {storehouse, SettlementProject::Storehouse},
                                                          {true, SettlementProject::Farm},
                                                          {monument, SettlementProject::Monument}};
    for (const auto& [wanted, project] : choices) {
        // The first project the command accepts ends the search; if all are refused the settlement
        // stays without one.
        if (wanted &&
            !applySetProject(polity, SetProjectPayload{settlement, static_cast<std::uint8_t>(project)})
                 .rejection) {
            return;
        }
    }
}

void SimulationState::chooseRivalFocus(EntityId polity, EntityId settlement, std::uint32_t militaryCount) {
    const Settlement* s = findSettlement(settlements_, settlement);
    if (s == nullptr) {
        return;
    }
    const EntityId player = playerPolity_;
    const bool conquest = matchRules_.allows(VictoryCondition::Conquest);
    // Where conquest can win and the difficulty is above Chill, building and expanding wait for
    // both peace with the player and enough military units. With a target of 4, a rival at peace
    // with 3 is still held back.
    const bool expansionAllowed =
        static_cast<MatchDifficulty>(matchDifficulty_) == MatchDifficulty::Chill || !conquest ||
        (!areAtWar(polity, player) && militaryCount >= rivalRecruitmentTarget(matchDifficulty_));
    const auto towns = static_cast<std::size_t>(
        std::count_if(settlements_.begin(), settlements_.end(),
                      [&](const Settlement& town) { return town.ownerPolity == polity; }));
    const bool expandable =
        expansionAllowed && towns < kRivalExpansionTownLimit && s->population >= kRivalExpansionPopulation;

    // Without specialization there are just two focuses to choose from, and the change is not
    // weighed against the treasury.
    if (!hasCitySpecialization(gameplayRevision())) {
        const std::uint8_t focus =
            focusValue(expandable ? SettlementFocus::Expansion : SettlementFocus::Sustenance);
        if (focus != s->focus) {
            applySetFocus(polity, SetFocusPayload{settlement, focus});
        }
        chooseRivalBuilding(polity, settlement, expansionAllowed);
        return;
    }

    chooseRivalBuilding(polity, settlement, expansionAllowed);
    // Looked up again after the building command, since the project test below must see a project
    // started just now.
    s = findSettlement(settlements_, settlement);
    const SettlementFoodPreview food = previewSettlementFood(settlement).value();
    // Food counts as short when the net gain is no larger than the focus bonus: with a bonus of 2,
    // a net of 2 is starving and 3 is not.
    const bool starving = food.foodStep.netFood <= static_cast<std::int64_t>(food.focusBonus);
    const bool leansToLearning = matchRules_.allows(VictoryCondition::Mastery) || !conquest;
    const bool researching = currentResearchArt(polity) != 0;
    SettlementFocus focus = SettlementFocus::Sustenance;
    // The order is the priority: food first, then expansion, then craft while growth is held back.
    // Learning comes before a running project only under rules that lean to it; otherwise the
    // project wins. Sustenance remains when nothing applies.
    if (starving) {
        focus = SettlementFocus::Sustenance;
    } else if (expandable) {
        focus = SettlementFocus::Expansion;
    } else if (!expansionAllowed) {
        focus = SettlementFocus::Craft;
    } else if (leansToLearning && researching) {
        focus = SettlementFocus::Learning;
    } else if (s->project != 0) {
        focus = SettlementFocus::Craft;
    } else if (researching) {
        focus = SettlementFocus::Learning;
    }
    // Leaving an existing focus waits until the treasury holds the reserve, but a town with no
    // focus or short of food changes at once.
    if (focusValue(focus) != s->focus &&
        (s->focus == 0 || starving || treasuryBalance(polity) >= kRivalFocusChangeReserve)) {
        applySetFocus(polity, SetFocusPayload{settlement, focusValue(focus)});
    }
}

} // namespace tavro
