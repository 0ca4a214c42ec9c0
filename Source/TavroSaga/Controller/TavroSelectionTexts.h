#pragma once

#include "TavroSaga/Session/TavroFoundRecord.h"

#include "Presentation/PresentationSnapshotV9.h"
#include "Session/UnitQueryRecords.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tavro::saga {

// The tile's description with the line of the settlement whose territory holds it (0: none).
std::string DescribeTileWithTerritory(const std::string& TileDescription, std::uint64_t TerritoryOwner);

// The settler party's text; the party is looked up in the snapshot's explorers.
std::string DescribeSettlerParty(const presentation_v9::PresentationSnapshot& Snapshot,
                                 tavro::EntityId Party);

// Everything the unit's text is made of, gathered by the controller.
struct FTavroUnitReadout {
    presentation_v9::PresentationUnit Unit;
    std::string CivilizationName;
    std::string UnitName;
    std::optional<std::int32_t> PresentedHealth;
    bool bEnemyInReach = false;
    FTavroFoundRecord<tavro::UnitDetails> Details;
    FTavroFoundRecord<tavro::RestForecast> Forecast;
    // The supply line of a unit whose forecast holds; empty otherwise.
    std::string SupplyLine;
};

// A rest forecast the selection texts read: one made under the supply rules.
bool IsRestForecastValid(const FTavroFoundRecord<tavro::RestForecast>& Forecast);

// The unit's state: its posture, readiness and ammunition, in that order of precedence.
std::string DescribeUnitState(const FTavroUnitReadout& Readout);
std::string DescribeUnit(const FTavroUnitReadout& Readout);

// The selection texts with nothing to describe.
inline constexpr const char* kNoTileSelectedText = "No tile selected.\nClick a hex to inspect it.";
inline constexpr const char* kNoPartySelectedText =
    "No settler party selected.\nSelect your settlers to issue orders.";
inline constexpr const char* kNoUnitSelectedText = "No unit selected.\nClick a hex with one of your units.";

} // namespace tavro::saga
