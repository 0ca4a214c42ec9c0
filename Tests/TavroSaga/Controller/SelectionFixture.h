#pragma once

#include "ControllerFakes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tavro::saga::testing {

using presentation_v9::PresentationExplorer;
using presentation_v9::PresentationSettlement;
using presentation_v9::PresentationSnapshot;
using presentation_v9::PresentationTile;
using presentation_v9::PresentationUnit;

inline std::string HexText(tavro::HexCoord Hex) {
    return std::to_string(Hex.q) + "," + std::to_string(Hex.r);
}

// A controller whose entries into the orders and the end of turn only note that they ran; the selection,
// hover, refresh and inspector are its own. Its reminders come from the test.
class FSelectionController : public ATavroPlayerController {
public:
    FSelectionController(FTavroControllerServices Services, Journal& Log)
        : ATavroPlayerController(std::move(Services)), Log(Log) {}

    void IssueOrderAtHex(tavro::HexCoord Hex) override { Log.push_back("order at " + HexText(Hex)); }
    void UpdateSoundscape(float) override {}
    void AdvanceSelectionAfterOrder(tavro::EntityId Unit) override {
        Log.push_back("follow-up " + std::to_string(Unit));
    }
    void ClearTargeting() override { Log.push_back("clear targeting"); }
    void OpenSettlementDecisions() override { Log.push_back("settlement decisions"); }
    void AdvanceResearchPlan() override { Log.push_back("research plan advances"); }
    void Autosave() override {}
    FTavroTurnReminder FindPendingReminder(bool bForTurnPrompts) const override {
        return Reminders ? Reminders(*this, bForTurnPrompts) : FTavroTurnReminder{};
    }

    std::function<FTavroTurnReminder(const ATavroPlayerController&, bool)> Reminders;

private:
    Journal& Log;
};

using FSelectionWorld = TControllerWorld<FSelectionController>;

// Every tile of a map of this radius in canonical order, all Land and in sight unless changed.
inline std::vector<PresentationTile> MapTiles(std::int32_t Radius, std::uint8_t Visibility = 2) {
    std::vector<PresentationTile> Tiles;
    for (std::int32_t R = -Radius; R <= Radius; ++R) {
        for (std::int32_t Q = std::max(-Radius, -Radius - R); Q <= std::min(Radius, Radius - R); ++Q) {
            PresentationTile Tile;
            Tile.hex = {Q, R};
            Tile.visibility = Visibility;
            Tile.terrainClass = 17;
            Tiles.push_back(Tile);
        }
    }
    return Tiles;
}

inline PresentationUnit OwnUnit(tavro::EntityId Id, tavro::HexCoord Hex, std::uint8_t Kind = 1) {
    PresentationUnit Unit;
    Unit.id = Id;
    Unit.owned = 1;
    Unit.kind = Kind;
    Unit.location = Hex;
    Unit.strength = 10;
    Unit.health = 100;
    Unit.maximumHealth = 100;
    Unit.movement = 4;
    return Unit;
}

inline PresentationUnit RivalUnit(tavro::EntityId Id, tavro::HexCoord Hex) {
    PresentationUnit Unit = OwnUnit(Id, Hex);
    Unit.owned = 0;
    Unit.owner = 2;
    return Unit;
}

inline PresentationExplorer Party(tavro::EntityId Id, tavro::HexCoord Hex, std::uint32_t Movement = 2) {
    PresentationExplorer Explorer;
    Explorer.id = Id;
    Explorer.owner = 1;
    Explorer.location = Hex;
    Explorer.movement = Movement;
    Explorer.maximumMovement = 2;
    return Explorer;
}

inline PresentationSettlement City(tavro::EntityId Id, tavro::HexCoord Hex, bool bOwned = true,
                                   std::uint8_t Project = 1) {
    PresentationSettlement Settlement;
    Settlement.id = Id;
    Settlement.location = Hex;
    Settlement.owned = bOwned ? 1 : 0;
    Settlement.owner = bOwned ? 1 : 2;
    Settlement.project = Project;
    Settlement.defense = 40;
    Settlement.maximumDefense = 60;
    return Settlement;
}

// A running campaign (a live core session) whose record shows this snapshot; Edit may set the record's
// other lists. The player is polity 1 of Greece, the rival polity 2 of Persia.
template <typename Edit>
void ShowSnapshot(ATavroPlayerController& Controller, PresentationSnapshot Snapshot, Edit&& Change) {
    auto Record = std::make_unique<FTavroCampaignState>();
    ASSERT_EQ(Record->Session.create(909, tavro::kMostEventWindow), tavro::kSessionDone);
    Snapshot.playerPolity = 1;
    Record->Presentation = std::move(Snapshot);
    Record->Player = {1, 1};
    Record->Rival = {2, 2};
    std::forward<Edit>(Change)(*Record);
    Controller.GetCampaignSession()->InstallCampaignState(std::move(Record));
}

inline void ShowSnapshot(ATavroPlayerController& Controller, PresentationSnapshot Snapshot) {
    ShowSnapshot(Controller, std::move(Snapshot), [](FTavroCampaignState&) {});
}

// A small map of radius 3 with its tiles.
inline PresentationSnapshot SmallMap() {
    PresentationSnapshot Snapshot;
    Snapshot.mapRadius = 3;
    Snapshot.tiles = MapTiles(3);
    Snapshot.turn = 5;
    return Snapshot;
}

// The snapshot's tile of a hex, to change it.
inline PresentationTile& FindPresentedTileForTest(PresentationSnapshot& Snapshot, tavro::HexCoord Hex) {
    return *std::find_if(Snapshot.tiles.begin(), Snapshot.tiles.end(),
                         [&](const PresentationTile& Tile) { return Tile.hex == Hex; });
}

// The controller as a fresh selection finds it: nothing selected, no targeting.
inline void ClearSelection(ATavroPlayerController& Controller) {
    Controller.SelectedUnit = 0;
    Controller.SelectedParty = 0;
    Controller.TargetHexSet = false;
    Controller.TargetingMode = ETavroTargetingMode::None;
}

} // namespace tavro::saga::testing
