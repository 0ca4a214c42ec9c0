/*
 * Works out each settlement's food for a turn and applies it. The preview changes nothing: it
 * gathers the tiles the town can work, adds up their yield and focus bonus, runs the food step,
 * and fits the result to the population limit. The turn step calls that same preview for each
 * settlement and writes the outcome back, so a forecast and the real turn follow the same rules.
 */
#include "Play/Settlements/FarmClaims.h"
#include "Play/Settlements/SettlementFoodStep.h"

#include "Rules/SettlementLimits.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"

#include <algorithm>
#include <stdexcept>

namespace tavro {
namespace {

constexpr std::uint8_t kSustenanceFocus = static_cast<std::uint8_t>(SettlementFocus::Sustenance);

bool isFarm(const Settlement& settlement, HexCoord hex) {
    return std::find(settlement.farms.begin(), settlement.farms.end(), hex) != settlement.farms.end();
}

} // namespace

std::optional<SettlementFoodPreview> SimulationState::previewSettlementFood(EntityId settlement) const {
    // Builds the claims for this one call. A caller going through many settlements should build
    // them once and use the overload below.
    return previewSettlementFood(settlement, farmClaims());
}

std::optional<SettlementFoodPreview> SimulationState::previewSettlementFood(EntityId settlement,
                                                                            const FarmClaims& claims) const {
    const Settlement* found = findSettlement(settlements(), settlement);
    if (found == nullptr) {
        return std::nullopt;
    }
    const Settlement& s = *found;
    SettlementFoodPreview preview;
    preview.settlement = settlement;

    std::vector<HexCoord> order;
    // Room for the town's own tile, its six neighbours and the farms; farms in the first ring are
    // not added twice, so this may be slightly more than needed.
    order.reserve(7 + s.farms.size());
    order.push_back(s.location);
    for (const HexCoord neighbour : hexNeighbours(s.location)) {
        order.push_back(neighbour);
    }
    // First-ring farms were taken with the neighbours.
    for (const HexCoord farm : s.farms) {
        if (hexDistance(farm, s.location) >= 2) {
            order.push_back(farm);
        }
    }
    for (const HexCoord hex : order) {
        // Tiles off the map or not free for this settlement yield nothing and are left out of the
        // worked list.
        if (!worldMap().contains(hex) || !claims.freeFor(settlement, hex)) {
            continue;
        }
        // Asked again for each tile, because a neighbour may itself be a farm and the order list
        // does not record that.
        const bool farm = isFarm(s, hex);
        const std::optional<TileYield> yield = ownTileYield(hex, farm, s.ownerPolity);
        if (!yield) {
            throw std::logic_error("settlement worked tile lacks surface or climate");
        }
        preview.workedTiles.push_back(WorkedTile{hex, static_cast<std::uint8_t>(farm ? 1 : 0), *yield});
        preview.foodProduced += yield->totalFood;
    }
    preview.focusBonus = s.focus == kSustenanceFocus ? kSustenanceFocusFood : 0;
    preview.foodProduced += preview.focusBonus;

    const std::uint32_t bonus = foodStorageBonus(s.ownerPolity);
    FoodStepResult step = settlementFoodStep(
        FoodStepInput{s.population, s.storedFood, preview.foodProduced, s.storehouseMarker, bonus});
    // Growth has already taken its food and added its people, so both are undone here and the
    // store is refilled up to capacity. The step grows only when net food is zero or more, which
    // keeps the cast to unsigned sound.
    if (step.outcome == static_cast<std::uint8_t>(FoodOutcome::Grew) &&
        s.population >= kMaxSettlementPopulation) {
        // A full town keeps its people and the food growth would have spent.
        step.outcome = static_cast<std::uint8_t>(FoodOutcome::StoredSurplus);
        step.populationAfter = step.populationBefore;
        step.storedAfter = static_cast<std::uint32_t>(std::min<std::uint64_t>(
            std::uint64_t{s.storedFood} + static_cast<std::uint64_t>(step.netFood), step.storageCapacity));
    } else {
        // A town just below the limit grows only up to it, yet still pays the full food cost. With
        // a limit of 100, a step from 95 to 105 ends at 100.
        step.populationAfter = std::min(step.populationAfter, kMaxSettlementPopulation);
    }
    preview.foodStep = step;
    // A full town is left without a growth forecast, since it cannot grow.
    if (s.population < kMaxSettlementPopulation) {
        preview.turnsToGrowth = turnsToGrowth(s.storedFood, step.netFood, s.storehouseMarker, bonus);
    }
    preview.turnsToStarvation = turnsToStarvation(s.storedFood, step.netFood);
    return preview;
}

void SimulationState::settlementFoodTurn() {
    // Movers, caravans and supply are settled before the claims and stores are read, so the food
    // step sees their results.
    refreshMoversForNewTurn();
    caravanTurn();
    applySupplyEffects();
    // Food moves no farm, so one set of claims serves every settlement.
    const FarmClaims claims = farmClaims();
    for (std::size_t i = 0; i < settlements_.size(); ++i) {
        const EntityId id = settlements_[i].id;
        std::optional<SettlementFoodPreview> preview = previewSettlementFood(id, claims);
        if (!preview) {
            throw std::logic_error("settlement food preview lost its settlement");
        }
        // The group is looked up before anything is written, so a missing one cannot leave this
        // settlement half updated.
        PopulationGroup* group = findFoundingGroup(populationGroups_, id);
        if (group == nullptr) {
            throw std::logic_error("settlement food upkeep lacks associated population");
        }
        Settlement& settlement = settlements_[i];
        settlement.storedFood = preview->foodStep.storedAfter;
        settlement.population = preview->foodStep.populationAfter;
        // The limit depends on the population just written, so a town that starves may lose
        // defense. Growth raises only the limit, never the defense itself.
        settlement.defense =
            static_cast<std::uint32_t>(std::min<std::int64_t>(settlement.defense, maxDefenseOf(settlement)));
        group->size = settlement.population;
        // The worked tiles are moved into the event, so the preview's list must not be read after
        // this.
        appendDomainEvent(FoodResolvedEvent{0, id, settlement.ownerPolity, std::move(preview->workedTiles),
                                            preview->focusBonus, preview->foodStep});
    }
}

} // namespace tavro
