/*
 * Turns the map around the view point into the mix of ambience beds in two steps. SampleAmbience
 * counts the visible tiles near the centre, turns the counts into shares and picks the leading
 * settlement; ComputeAmbienceWeights then shapes those shares by zoom into one weight per bed. The
 * battle flag is not set by the sampling and keeps its default of false there.
 */
#include "TavroSaga/Audio/TavroAmbienceSample.h"

#include "World/WorldMap.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace tavro::saga {
namespace {

// NaN and infinities become 0 before any arithmetic, so no bed's weight can turn into NaN and the
// powers and roots below get no negative base.
float Unit(float Value) {
    return std::isfinite(Value) ? std::clamp(Value, 0.0f, 1.0f) : 0.0f;
}

constexpr std::uint32_t SampleReach = 3;
constexpr std::uint32_t WaterReach = 4;
constexpr std::uint32_t SettlementReach = 5;

bool IsWooded(std::uint8_t Biome) {
    return Biome >= 5 && Biome <= 7;
}

bool TouchesWater(tavro::HexCoord Hex, const std::set<tavro::HexCoord>& Water) {
    for (const tavro::HexCoord Neighbour : tavro::hexNeighbours(Hex)) {
        if (Water.contains(Neighbour)) {
            return true;
        }
    }
    return false;
}

} // namespace

FTavroAmbienceWeights ComputeAmbienceWeights(const FTavroAmbienceSample& Sample) {
    const float Z = Unit(Sample.Zoom);
    const float Near = 1.0f - Z;
    const float Town = Unit(Sample.SettlementNearness);
    const float Forest = Unit(Sample.WoodedShare);
    // The position in this list is the bed's identity: it must follow TavroAmbienceBedNames, or a
    // weight drives another bed's sound.
    FTavroAmbienceWeights Weights{
        std::pow(Near, 1.2f) * Unit(Sample.CoastShare),
        (0.35f + 0.65f * Z) * Unit(Sample.OpenWaterShare),
        Sample.bNearestSettlementCoastal ? Town * Near : 0.0f,
        (1.0f - 0.5f * Forest) * Unit(Sample.OpenLandShare) * Near,
        Forest * Near,
        0.12f + 0.88f * std::pow(Z, 1.3f),
        Unit(Sample.RiverShare) * Near,
        std::sqrt(Near) * Near * Town,
        Sample.bBattle ? 0.8f * Near : 0.0f,
    };
    // Height quiets the whole mix after the beds are balanced: at zoom 0 the factor is 1, so the
    // wind keeps its 0.12, and at zoom 1 it is 0.3, so a wind weight of 1 ends at 0.3.
    const float Height = 1.0f - 0.7f * Z;
    for (float& Weight : Weights) {
        Weight *= Height;
    }
    return Weights;
}

FTavroAmbienceSample SampleAmbience(const presentation_v9::PresentationSnapshot& Snapshot,
                                    tavro::HexCoord Center, float Zoom,
                                    const FTavroBiomeClassifier& ClassifyBiome) {
    // Half-up rounding of a fraction 0..1 gives the extra reach 0..3.
    const std::uint32_t Extra = static_cast<std::uint32_t>(std::max(0.0, std::floor(3.0 * Zoom + 0.5)));

    // Water is gathered one hex beyond the counted tiles, so a land tile on the rim of the sample
    // still finds the ocean next to it.
    std::set<tavro::HexCoord> Water;
    for (const presentation_v9::PresentationTile& Tile : Snapshot.tiles) {
        if (Tile.visibility != 0 && Tile.terrainClass == tavro::kTerrainOcean &&
            tavro::hexDistance(Tile.hex, Center) <= Extra + WaterReach) {
            Water.insert(Tile.hex);
        }
    }

    std::uint32_t Total = 0, Land = 0, Wooded = 0, River = 0, Coast = 0;
    for (const presentation_v9::PresentationTile& Tile : Snapshot.tiles) {
        if (Tile.visibility == 0 || tavro::hexDistance(Tile.hex, Center) > Extra + SampleReach) {
            continue;
        }
        // Ocean tiles count here but not as land, so the difference of the two counts is the open
        // water.
        ++Total;
        if (Tile.terrainClass == tavro::kTerrainOcean) {
            continue;
        }
        ++Land;
        Wooded += IsWooded(ClassifyBiome(Tile)) ? 1 : 0;
        River += Tile.riverSize != 0 ? 1 : 0;
        Coast += TouchesWater(Tile.hex, Water) ? 1 : 0;
    }

    FTavroAmbienceSample Sample;
    Sample.Zoom = Zoom;
    if (Total == 0) {
        return Sample;
    }
    const float Known = static_cast<float>(Total);
    Sample.OpenWaterShare = static_cast<float>(Total - Land) / Known;
    // The factor lets a thin coastline fill its bed: 10 coast tiles of 37 give 25 / 37, about
    // 0.68, and from 40 percent on the share stays at 1.
    Sample.CoastShare = std::min(static_cast<float>(Coast) * 2.5f / Known, 1.0f);
    // This share is taken of the land alone, unlike the others, so an all-ocean sample needs the
    // guard against dividing by zero.
    Sample.WoodedShare = Land == 0 ? 0.0f : static_cast<float>(Wooded) / static_cast<float>(Land);
    Sample.OpenLandShare = static_cast<float>(Land - Wooded) / Known;
    Sample.RiverShare = std::min(static_cast<float>(River) * 3.0f / Known, 1.0f);

    // Nearness falls by a third for every two hexes; the first settlement of the largest weight leads.
    const presentation_v9::PresentationSettlement* Leader = nullptr;
    for (const presentation_v9::PresentationSettlement& Settlement : Snapshot.settlements) {
        const std::uint32_t Distance = tavro::hexDistance(Settlement.location, Center);
        if (Distance > SettlementReach) {
            continue;
        }
        // The integer division makes the steps: distances 0 and 1 weigh 1, 2 and 3 weigh two
        // thirds, 4 and 5 weigh one third.
        const float Weight = 1.0f - static_cast<float>(Distance / 2) / 3.0f;
        if (Leader == nullptr || Weight > Sample.SettlementNearness) {
            Leader = &Settlement;
            Sample.SettlementNearness = Weight;
        }
    }
    if (Leader != nullptr) {
        Sample.bNearestSettlementCoastal = TouchesWater(Leader->location, Water);
    }
    return Sample;
}

} // namespace tavro::saga
