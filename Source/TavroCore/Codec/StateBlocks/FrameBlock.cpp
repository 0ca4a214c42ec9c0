/*
 * Reads, writes and sizes the leading part of a serialized state: version, map radius, counters,
 * seeding RNG, two markers and the map surface. The reader puts the version in reading and most
 * other values in m, and the readers of other blocks consult both, so this part has to be read
 * before them. Reader and writer walk the fields in the same order, which must change on both
 * sides together.
 */
#include "Codec/StateBlocks/StateBlocks.h"

#include "Codec/StateRefusal.h"
#include "Codec/StateVersions.h"
#include "Foundation/CanonicalReader.h"
#include "Foundation/CanonicalWriter.h"

#include <string>

namespace tavro {

using std::to_string;

void readHeaderAndSurface(CanonicalReader& reader, StateReading& reading, SimulationStateMembers& m) {
    reading.version = reader.readU32("serialization version");
    if (!isReadableStateVersion(reading.version)) {
        refuseState(unsupportedStateVersionMessage(reading.version));
    }
    const std::uint32_t radius = reader.readU32("map radius");
    // Compared while still unsigned, so a huge value is refused here instead of turning negative
    // in the int32 cast passed to the surface read below.
    if (radius > static_cast<std::uint32_t>(kMaxWorldRadius)) {
        refuseState("map radius " + to_string(radius) + " is outside the supported range [0, " +
                    to_string(kMaxWorldRadius) + "]");
    }
    m.turnCounter = reader.readU64("turn counter");
    m.nextEntityId = reader.readU64("next entity id");
    m.nextDomainEventSequence = reader.readU64("next domain event sequence");
    reading.seedingState = reader.readU64("population seeding RNG state");
    reading.seedingStream = reader.readU64("population seeding RNG stream");
    if (reading.seedingStream != kPopulationSeedingStream) {
        refuseState("population seeding RNG stream " + to_string(reading.seedingStream) + " is invalid");
    }
    m.worldInitialized = readMarker(reader, "world initialized marker");
    m.populationsSeeded = readMarker(reader, "populations seeded marker");
    m.worldMap = WorldMap::readSurfaceCanonical(reader, static_cast<std::int32_t>(radius));
}

void writeHeaderAndSurface(CanonicalWriter& writer, const SimulationState& state, std::uint32_t target) {
    // The target goes out as the version and changes nothing else in this block.
    writer.writeU32(target);
    writer.writeU32(static_cast<std::uint32_t>(state.worldMap().radius()));
    writer.writeU64(state.turnCounter());
    writer.writeU64(state.nextEntityId());
    writer.writeU64(state.nextDomainEventSequence());
    writer.writeU64(state.populationSeedingStream().state());
    writer.writeU64(state.populationSeedingStream().streamId());
    writer.writeBool(state.worldInitialized());
    writer.writeBool(state.populationsSeeded());
    state.worldMap().writeSurfaceCanonical(writer);
}

std::size_t headerAndSurfaceSize(const SimulationState& state) {
    return kHeaderSize + kListCountSize + state.worldMap().tileCount() * kSurfaceTileRecordSize;
}

} // namespace tavro
