#include "TavroSaga/Session/TavroTileDescriptions.h"

#include "TavroSaga/Geometry/TileClassification.h"
#include "TavroSaga/Geometry/TileVariation.h"
#include "TavroSaga/Session/TavroCampaignSession.h"
#include "TavroSaga/Session/TavroDisplayNames.h"
#include "TavroSaga/Text/FormattedLine.h"
#include "TavroSaga/Text/TavroCivilizationNames.h"

#include "Platform/Base/CultureName.h"
#include "Platform/Base/Utf8Text.h"
#include "Rules/SettlementLimits.h"
#include "Rules/UnitKinds.h"
#include "State/EntityRecords.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace tavro::saga {
namespace {

namespace v9 = tavro::presentation_v9;

// The highest land stands this many metres above the sea; elevation rises with the square of the height.
constexpr double kHighestLandMetres = 9000;
constexpr double kFeetPerMetre = 3.28084;
constexpr double kFixedOne = static_cast<double>(tavro::Fixed::kOneRaw);
constexpr std::uint8_t kRiver = 1;

const v9::PresentationTile* FindTile(const v9::PresentationSnapshot& Snapshot, tavro::HexCoord Hex) {
    const auto Found = std::find_if(Snapshot.tiles.begin(), Snapshot.tiles.end(),
                                    [&](const v9::PresentationTile& Tile) { return Tile.hex == Hex; });
    return Found == Snapshot.tiles.end() ? nullptr : &*Found;
}

// Only an American English culture reads feet; every culture groups digits with commas, as the texts are
// English.
std::string ElevationText(tavro::Fixed Elevation) {
    const double Height = std::clamp(static_cast<double>(Elevation.raw()) / kFixedOne, 0.0, 1.0);
    const auto Metres = static_cast<std::uint64_t>(std::floor(Height * Height * kHighestLandMetres + 0.5));
    if (platform::startsWithIgnoringAsciiCase(platform::currentCultureName(), "en-US")) {
        const auto Feet =
            static_cast<std::uint64_t>(std::floor(static_cast<double>(Metres) * kFeetPerMetre + 0.5));
        return FormatLine("elevation %s ft", {platform::groupThousands(Feet)});
    }
    return FormatLine("elevation %s m", {platform::groupThousands(Metres)});
}

// Five bands over 0..1: at or below 0 the lowest, from 1 the highest.
std::size_t ClimateBand(tavro::Fixed Value) {
    if (Value.raw() <= 0) {
        return 0;
    }
    if (Value.raw() >= tavro::Fixed::kOneRaw) {
        return 4;
    }
    return static_cast<std::size_t>((Value.raw() * 5) >> 32);
}

constexpr std::array<const char*, 5> kTemperatureBands{"Coldest", "Cool", "Temperate", "Warm", "Hottest"};
constexpr std::array<const char*, 5> kRainfallBands{"Arid", "Dry", "Seasonal", "Wet", "Saturated"};

std::string FreshwaterName(std::uint8_t Class) {
    switch (Class) {
    case 0:
        return "None";
    case 1:
        return "River";
    case 2:
        return "Lake wire value (reserved / not yet supported)";
    default:
        return FormatLine("Unknown freshwater class %u", {static_cast<std::uint32_t>(Class)});
    }
}

std::string FlowBandName(std::uint8_t Band) {
    constexpr std::array<const char*, 4> kNames{"None", "Low", "Medium", "High"};
    return Band < kNames.size() ? std::string(kNames[Band])
                                : FormatLine("Unknown flow band %u", {static_cast<std::uint32_t>(Band)});
}

std::string DrainageName(std::uint8_t Direction) {
    if (Direction <= 5) {
        return FormatLine("direction %u", {static_cast<std::uint32_t>(Direction)});
    }
    if (Direction == 6) {
        return "terminal or beyond the known boundary";
    }
    return FormatLine("Unknown drainage %u", {static_cast<std::uint32_t>(Direction)});
}

std::string ResourceName(std::uint8_t Resource) {
    constexpr std::array<const char*, 4> kNames{"None", "Rivergrain", "Sunstone", "Skyglass"};
    return Resource < kNames.size() ? kNames[Resource] : "Unknown resource";
}

std::string CivilizationColourName(std::uint8_t Civilization) {
    switch (Civilization) {
    case 1:
        return "Aegean blue";
    case 2:
        return "royal crimson";
    default:
        return "neutral bronze";
    }
}

std::string SettlementLine(const v9::PresentationSettlement& Settlement,
                           const FTavroCivilizationIdentity& Player,
                           const FTavroCivilizationIdentity& Rival) {
    const bool bRival = Rival.Polity != 0 && Settlement.owner == Rival.Polity;
    const std::uint8_t Civilization = bRival ? Rival.Civilization : Player.Civilization;
    return FormatLine("\nSettlement %llu · %s · %s · population %u · focus %s · expansion %u/%u",
                      {Settlement.id, CivilizationDisplayName(Civilization),
                       CivilizationColourName(Civilization), Settlement.population,
                       GetSettlementFocusName(Settlement.focus), Settlement.expansionProgress,
                       tavro::kExpansionPeriodTurns});
}

std::string UnitLine(const v9::PresentationUnit& Unit) {
    // A kind missing from the table reaches 0 to 0 and captures nothing.
    const auto MinimumRange = static_cast<std::int32_t>(tavro::unitKindMinRange(Unit.kind));
    const auto MaximumRange = static_cast<std::int32_t>(tavro::unitKindMaxRange(Unit.kind));
    return FormatLine(
        "\n%s %llu · %s · health %d · movement %u · range %d-%d%s",
        {GetUnitTypeName(Unit.kind), Unit.id, Unit.owned != 0 ? "Owned" : "Hostile",
         static_cast<std::int32_t>(Unit.health), Unit.movement, MinimumRange, MaximumRange,
         tavro::unitKindCapturesCities(Unit.kind) ? " · can capture cities" : " · cannot capture cities"});
}

// One decimal below ten of the unit, whole units above; the decimal is left out when it is 0.
std::string CompactWithDecimal(std::uint64_t Tenths, const char* Suffix) {
    if (Tenths % 10 == 0) {
        return FormatLine("%llu%s", {Tenths / 10, Suffix});
    }
    return FormatLine("%llu.%llu%s", {Tenths / 10, Tenths % 10, Suffix});
}

} // namespace

std::string DescribeTileYields(const v9::PresentationTile& Tile) {
    return FormatLine("Food %u · Gold %u · Science %u · Resource: %s · Farm: %s",
                      {Tile.food, Tile.gold, Tile.science, ResourceName(Tile.resource),
                       Tile.farm != 0 ? "Present" : "None"});
}

std::string DescribeTileClimate(const v9::PresentationTile& Tile, bool bInView) {
    std::string Text =
        FormatLine("\n%s\nTemperature: %.3f · %s\nRainfall: %.3f · %s\nFreshwater: %s",
                   {bInView ? "Climate" : "Remembered climate (static world layer)",
                    static_cast<double>(Tile.temperature.raw()) / kFixedOne,
                    kTemperatureBands[ClimateBand(Tile.temperature)],
                    static_cast<double>(Tile.rainfall.raw()) / kFixedOne,
                    kRainfallBands[ClimateBand(Tile.rainfall)], FreshwaterName(Tile.freshwaterClass)});
    if (Tile.freshwaterClass == kRiver) {
        Text += FormatLine(" · %s flow · %s", {FlowBandName(Tile.riverSize), DrainageName(Tile.drainage)});
    }
    return Text;
}

std::string FormatCompactNumber(std::uint32_t N) {
    // Ten times a count above 429,496,729 no longer fits 32 bits.
    const std::uint64_t Count = N;
    if (Count < 1000) {
        return FormatLine("%u", {N});
    }
    if (Count <= 9999) {
        return CompactWithDecimal((10 * Count + 500) / 1000, "K");
    }
    if (Count < 999500) {
        return FormatLine("%llu%s", {(Count + 500) / 1000, "K"});
    }
    if (Count <= 9999999) {
        return CompactWithDecimal((10 * Count + 500000) / 1000000, "M");
    }
    if (Count < 999500000) {
        return FormatLine("%llu%s", {(Count + 500000) / 1000000, "M"});
    }
    return CompactWithDecimal((10 * Count + 500000000) / 1000000000, "B");
}

std::string DescribePresentedTile(const v9::PresentationSnapshot& Snapshot, tavro::HexCoord Hex,
                                  const FTavroCivilizationIdentity& Player,
                                  const FTavroCivilizationIdentity& Rival) {
    const v9::PresentationTile* Tile = FindTile(Snapshot, Hex);
    if (Tile == nullptr) {
        return FormatLine("(%d, %d) · outside the world", {Hex.q, Hex.r});
    }
    if (Tile->visibility == tavro::presentation_v6::kTileUnknown) {
        return FormatLine("(%d, %d)\nVisibility: Unseen · Unexplored", {Hex.q, Hex.r});
    }
    const bool bInView = Tile->visibility >= tavro::presentation_v6::kTileInSight;
    std::string Text =
        FormatLine("(%d, %d) · Biome: %s · %s · %s\nVisibility: %s",
                   {Hex.q, Hex.r, GetBiomeName(ClassifyTileBiome(*Tile)), GetLandformName(*Tile),
                    ElevationText(Tile->elevation), bInView ? "Visible" : "Explored"});
    Text += DescribeTileClimate(*Tile, bInView);
    Text += "\n" + DescribeTileYields(*Tile);
    for (const v9::PresentationSettlement& Settlement : Snapshot.settlements) {
        if (Settlement.location == Hex) {
            Text += SettlementLine(Settlement, Player, Rival);
        }
    }
    for (const v9::PresentationPopulationGroup& Group : Snapshot.populationGroups) {
        if (Group.location == Hex) {
            Text += FormatLine(
                "\nPopulation %llu · size %u · %s",
                {Group.id, Group.size,
                 Group.associationKind != tavro::kUnsettledGroup ? "settled" : "unsettled — can found"});
        }
    }
    for (const v9::PresentationExplorer& Explorer : Snapshot.explorers) {
        if (Explorer.location == Hex) {
            Text += FormatLine("\nExplorer %llu · movement %u/%u",
                               {Explorer.id, Explorer.movement, Explorer.maximumMovement});
        }
    }
    for (const v9::PresentationUnit& Unit : Snapshot.units) {
        if (Unit.location == Hex) {
            Text += UnitLine(Unit);
        }
    }
    return Text;
}

std::string FTavroCampaignSession::DescribeTile(tavro::HexCoord Hex) const {
    if (!IsCampaignRunning()) {
        return "No campaign.";
    }
    return DescribePresentedTile(State->Presentation, Hex, GetPlayerCivilization(), GetRivalCivilization());
}

std::string FTavroCampaignSession::DescribeTileYields(tavro::HexCoord Hex) const {
    if (!IsCampaignRunning()) {
        return {};
    }
    const v9::PresentationTile* Tile = FindTile(State->Presentation, Hex);
    return Tile != nullptr && Tile->visibility != tavro::presentation_v6::kTileUnknown
               ? saga::DescribeTileYields(*Tile)
               : std::string();
}

} // namespace tavro::saga
