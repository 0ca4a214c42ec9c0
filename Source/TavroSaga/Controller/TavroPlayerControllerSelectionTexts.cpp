/*
 * Builds the texts and health figures for the current selection: the target hex, the selected
 * party or the selected unit. Methods that find nothing to show return a fixed line or an empty
 * value; the others gather session data and pass it to a shared formatter. The session supplies
 * the rules' values, while MapActor, which may be null, adds the territory owner and the health
 * the map is presenting. All of them are const and leave the selection as it is.
 */
#include "TavroSaga/Controller/TavroPlayerController.h"

#include "TavroSaga/Controller/TavroSelectionTexts.h"
#include "TavroSaga/Session/TavroSupplyTexts.h"
#include "TavroSaga/Session/TavroTileDescriptions.h"
#include "TavroSaga/Text/TavroCivilizationNames.h"

namespace tavro::saga {

std::string ATavroPlayerController::GetSelectedTileText() const {
    if (!TargetHexSet) {
        return kNoTileSelectedText;
    }
    const std::uint64_t Territory = MapActor != nullptr ? MapActor->FindTerritoryOwner(TargetHex) : 0;
    return DescribeTileWithTerritory(Session->DescribeTile(TargetHex), Territory);
}

std::string ATavroPlayerController::DescribeSelectedParty() const {
    // A caravan is held in SelectedParty as well, so it must be ruled out before the settler text
    // is built from that id.
    if (IsSupplyCaravanSelected()) {
        return DescribeSelectedSupplyCaravan();
    }
    if (SelectedParty == 0 || !Session->IsCampaignRunning()) {
        return kNoPartySelectedText;
    }
    return DescribeSettlerParty(Session->GetPresentation(), SelectedParty);
}

std::string ATavroPlayerController::DescribeSelectedUnit() const {
    if (SelectedUnit == 0 || !Session->IsCampaignRunning()) {
        return kNoUnitSelectedText;
    }
    const presentation_v9::PresentationUnit* Unit = nullptr;
    for (const presentation_v9::PresentationUnit& Entry : Session->GetPresentation().units) {
        if (Entry.id == SelectedUnit) {
            Unit = &Entry;
            break;
        }
    }
    // SelectedUnit can outlive its unit, so a nonzero id with no entry gets its own line instead
    // of the one for an empty selection.
    if (Unit == nullptr) {
        return "The selected unit no longer exists.";
    }
    FTavroUnitReadout Readout;
    Readout.Unit = *Unit;
    Readout.CivilizationName = CivilizationDisplayName(Session->GetPlayerCivilization().Civilization);
    Readout.UnitName = Session->GetUnitName(Unit->id);
    if (MapActor != nullptr) {
        Readout.PresentedHealth = MapActor->FindPresentedHealth(Unit->id);
    }
    Readout.bEnemyInReach = IsEnemyInReach(2, Unit->id);
    Readout.Details = Session->FindRetreatStatus(Unit->id);
    Readout.Forecast = Session->FindRestForecast(Unit->id);
    // Without a valid forecast SupplyLine keeps its default. A source of 0 names no city, so the
    // formatter then gets an empty name.
    if (IsRestForecastValid(Readout.Forecast)) {
        const tavro::EntityId Source = Readout.Forecast.Value.supplySource;
        Readout.SupplyLine =
            FormatUnitSupplyStatus(Readout.Forecast, Source != 0 ? Session->GetCityName(Source) : "");
    }
    return DescribeUnit(Readout);
}

std::string ATavroPlayerController::GetSelectedUnitName() const {
    return Session != nullptr ? Session->GetUnitName(SelectedUnit) : "Unknown Unit";
}

// Health the map presents wins over the session's value: if the map presents 60 while the unit
// already has 45, the result is 60. A settlement's defense fills the same fields, and an empty
// result means there is nothing to show.
FTavroSelectedHealth ATavroPlayerController::GetSelectedHealth() const {
    if (!Session->IsCampaignRunning()) {
        return {};
    }
    const auto Presented = [this](tavro::EntityId Id) {
        return MapActor != nullptr ? MapActor->FindPresentedHealth(Id) : std::nullopt;
    };
    if (const presentation_v9::PresentationUnit* Unit = FindOwnUnit(SelectedUnit)) {
        return {Presented(Unit->id).value_or(static_cast<std::int32_t>(Unit->health)),
                static_cast<std::int32_t>(Unit->maximumHealth), true};
    }
    // A settlement counts only when neither a unit nor a party is selected, so a party standing on
    // a city's hex does not bring up the city's defense.
    if (SelectedUnit == 0 && SelectedParty == 0 && TargetHexSet) {
        if (const presentation_v9::PresentationSettlement* Settlement = FindOwnSettlementAt(TargetHex)) {
            return {Presented(Settlement->id).value_or(static_cast<std::int32_t>(Settlement->defense)),
                    static_cast<std::int32_t>(Settlement->maximumDefense), true};
        }
    }
    return {};
}

} // namespace tavro::saga
