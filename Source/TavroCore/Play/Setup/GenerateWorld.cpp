/*
 * Creates a generated world from a radius, a seed and a generation revision. Validation runs first
 * and returns the first failed check as a rejection, leaving the state untouched. The map is then
 * generated, the climate is derived from it, and both yield the statistics and the settler party's
 * start, before foundPlayerPolity takes them over and an event records the result.
 */
#include "Rules/EventCapacity.h"
#include "Rules/RejectionReasons.h"
#include "Rules/WorldSetupReasons.h"
#include "State/SimulationState.h"
#include "World/ClimateStatistics.h"
#include "World/LandformClass.h"

#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

namespace tavro {
namespace {

using std::to_string;

constexpr std::uint64_t kSequenceEnd = std::numeric_limits<std::uint64_t>::max();

// The settler party lands on the first Land tile in canonical order; the living-world generation keeps it
// off the mountains.
HexCoord initialExplorerStart(const WorldMap& map, const WorldClimate& climate, std::uint8_t revision) {
    // Mountains are avoided for this one revision only; under the others the first Land tile is
    // taken whatever its landform.
    const bool avoidMountains = revision == WorldMap::kLivingWorldGenerationRevision;
    std::optional<HexCoord> start;
    std::size_t index = 0;
    map.forEachSurfaceTile([&](HexCoord h, const SurfaceTile& surface) {
        // The index must advance before any early return, because it pairs each surface tile with
        // the climate tile at the same position. Skipping a step would judge later tiles by
        // another tile's climate.
        const std::size_t tile = index++;
        if (start || surface.terrainClass != kTerrainLand) {
            return;
        }
        if (avoidMountains && landformClass(surface, climate.tiles().at(tile)) == LandformClass::Mountains) {
            return;
        }
        start = h;
    });
    // An optional marks the missing start, since a default hex could not be told apart from a real
    // tile.
    if (!start) {
        throw std::logic_error("generated world contains no Land for the initial explorer");
    }
    return *start;
}

} // namespace

std::optional<CommandRejection>
SimulationState::validateGenerateWorld(const GenerateWorldPayload& payload) const {
    if (!WorldMap::isWorldGenerationRevision(payload.generationRevision)) {
        return CommandRejection{kRejectWorldGenerationRevision, "world generation revision is unsupported"};
    }
    // Both ends are accepted, so a radius of 0 passes.
    if (payload.radius < 0 || payload.radius > kMaxWorldRadius) {
        return CommandRejection{kRejectWorldRadius, "world generation radius " + to_string(payload.radius) +
                                                        " is outside the supported range [0, " +
                                                        to_string(kMaxWorldRadius) + "]"};
    }
    if (worldInitialized_) {
        return CommandRejection{kRejectWorldInitialized, "world generation requires an uninitialized state"};
    }
    if (turnCounter_ != 0) {
        return CommandRejection{kRejectWorldSetupTurn,
                                "world generation requires turn zero; current turn is " +
                                    to_string(turnCounter_)};
    }
    if (holdsAnyEntity()) {
        return CommandRejection{kRejectWorldSetupEntities, "world generation requires no entities"};
    }
    // The state must still hold its untouched default map, which generation is about to replace.
    if (worldMap_.radius() != kDefaultStateMapRadius) {
        return CommandRejection{kRejectWorldSetupExtent, "world generation requires the default map radius " +
                                                             to_string(kDefaultStateMapRadius) +
                                                             "; current radius is " +
                                                             to_string(worldMap_.radius())};
    }
    if (std::optional<CommandRejection> full = domainEventCapacityRejection(nextDomainEventSequence_)) {
        return full;
    }
    // Subtracting from the maximum, rather than adding to the counter, keeps the comparison from
    // wrapping when the counter is near its end.
    if (nextEntityId_ > kSequenceEnd - 3) {
        return CommandRejection{kRejectEntitySequenceExhausted,
                                "world generation requires two entity identifiers for the player polity and "
                                "explorer"};
    }
    return std::nullopt;
}

CommandOutcome SimulationState::applyGenerateWorld(const GenerateWorldPayload& payload) {
    if (std::optional<CommandRejection> rejection = validateGenerateWorld(payload)) {
        return CommandOutcome{std::move(rejection), 0};
    }
    WorldMap map = WorldMap::generate(payload.radius, payload.seed, payload.generationRevision);
    WorldClimate climate = WorldClimate::generate(map, payload.generationRevision);
    // The statistics and the start are taken while map and climate are still owned here; the call
    // that founds the polity moves both away.
    const ClimateStatistics statistics = climateStatistics(map, climate);
    const HexCoord start = initialExplorerStart(map, climate, payload.generationRevision);
    foundPlayerPolity(std::move(map), std::move(climate), start);
    appendDomainEvent(WorldGeneratedEvent{
        0, payload.radius, payload.seed, payload.generationRevision, kPrevailingWindDirection,
        static_cast<std::uint32_t>(kRainfallReach), kFreshwaterRunoff, statistics});
    return CommandOutcome{};
}

} // namespace tavro
