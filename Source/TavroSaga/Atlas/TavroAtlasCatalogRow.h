#pragma once

#include "TavroSaga/Research/TavroArtContent.h"

#include "Rules/SupportFormationCatalog.h"
#include "Rules/UnitCatalog.h"

#include <cstdint>
#include <string>

namespace tavro::saga {

enum class ETavroAtlasRowKind : std::uint8_t { UnitRow = 0, SupportRow = 1, ResearchRow = 2, EntryRow = 3 };

enum class ETavroAtlasTopic : std::uint8_t {
    Units = 0,
    Research = 1,
    Civilizations = 2,
    HistoryAndSources = 3,
    PeopleAndLeaders = 4,
    CitiesAndBuildings = 5,
    WorldAndResources = 6,
    RulesAndControls = 7,
};

enum class ETavroAtlasStatusFilter : std::uint8_t { All = 0, InBuild = 1, OutsideBuild = 2 };

// One row of the Atlas catalog. The pointers reach into static tables that live as long as the process;
// entry rows keep the record's id instead, so a reloaded index never leaves a row dangling.
struct FTavroAtlasCatalogRow {
    ETavroAtlasRowKind Kind = ETavroAtlasRowKind::EntryRow;
    std::string Key;
    std::string Title;
    std::string Label;
    std::string SearchWords;
    const tavro::UnitDefinition* Unit = nullptr;
    const tavro::SupportFormationDefinition* Support = nullptr;
    const FTavroArtContent* Art = nullptr;
    std::string EntryId;
};

} // namespace tavro::saga
