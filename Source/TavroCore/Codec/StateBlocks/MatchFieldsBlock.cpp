/*
 * Converts three parts of a state between members and stream: climate, match fields and world
 * identity. The climate and identity readers use m.worldMap, so the surface must already be in
 * place. Values are stored in m first and refused afterwards, which means m may be half filled
 * when a refusal happens. The readers skip fields that the stream's version does not have, while
 * the writers emit the full current layout whatever the target.
 */
#include "Codec/StateBlocks/StateBlocks.h"

#include "Codec/StateRefusal.h"
#include "Codec/StateVersions.h"
#include "Foundation/CanonicalReader.h"
#include "Foundation/CanonicalWriter.h"
#include "Rules/MatchDifficulty.h"
#include "Rules/MatchSetup.h"
#include "World/AuthoredWorld.h"

#include <string>

namespace tavro {
namespace {

using std::to_string;

// Chill is tied to a version: a stream older than kFirstVersionWithChillDifficulty that holds it
// is refused. Other values are judged by isMatchDifficulty alone, whatever the version.
bool difficultyStorable(std::uint8_t difficulty, std::uint32_t version) {
    if (difficulty == static_cast<std::uint8_t>(MatchDifficulty::Chill)) {
        return version >= kFirstVersionWithChillDifficulty;
    }
    return isMatchDifficulty(difficulty);
}

bool startsAreUsable(const WorldMap& map, HexCoord a, HexCoord b) {
    // The contains test comes first, so terrainAt is asked only about tiles that are on the map.
    const auto onLand = [&](HexCoord h) { return map.contains(h) && terrainAt(map, h) == kTerrainLand; };
    return onLand(a) && onLand(b) && hexDistance(a, b) >= kMinimumStartDistance;
}

} // namespace

void readClimate(CanonicalReader& reader, SimulationStateMembers& m) {
    m.climate = WorldClimate::readCanonical(reader, m.worldMap);
}

void readMatchFields(CanonicalReader& reader, const StateReading& reading, SimulationStateMembers& m) {
    const std::uint8_t skirmish = reader.readU8("skirmish marker");
    // Tested as a raw byte before it becomes a bool; otherwise 2 to 255 would pass as true and be
    // written back as a different byte.
    if (skirmish > 1) {
        refuseState("skirmish marker " + to_string(skirmish) + " is invalid; expected 0 or 1");
    }
    m.skirmish = skirmish == 1;
    m.matchOutcome = reader.readU8("match outcome");
    if (m.matchOutcome > kMatchPlayerLost) {
        refuseState("match outcome " + to_string(m.matchOutcome) + " is invalid");
    }
    m.playerPolity = reader.readU64("match player polity");
    m.winnerPolity = reader.readU64("match winner polity");
    // Difficulty and continuation entered the layout together. For older streams both members keep
    // the values they had on entry, and no bytes are consumed.
    if (reading.version < kFirstVersionWithDifficulty) {
        return;
    }
    m.matchDifficulty = reader.readU8("match difficulty");
    if (!difficultyStorable(m.matchDifficulty, reading.version)) {
        refuseState("match difficulty " + to_string(m.matchDifficulty) + " is invalid");
    }
    const std::uint8_t continuation = reader.readU8("post-victory continuation marker");
    if (continuation > 1) {
        refuseState("post-victory continuation marker is invalid");
    }
    m.continuationActive = continuation == 1;
}

void readWorldIdentity(CanonicalReader& reader, const StateReading& reading, SimulationStateMembers& m) {
    if (reading.version < kFirstVersionWithWorldIdentity) {
        return;
    }
    m.worldMapKind = reader.readU8("world map kind");
    m.authoredWorldVersion = reader.readU32("authored world version");
    m.authoredWorldChecksum = reader.readU64("authored world checksum");
    m.historicalGreeceStart =
        readHex(reader, "historical Greece start q coordinate", "historical Greece start r coordinate");
    m.historicalPersiaStart =
        readHex(reader, "historical Persia start q coordinate", "historical Persia start r coordinate");
    const HexCoord greece = m.historicalGreeceStart;
    const HexCoord persia = m.historicalPersiaStart;
    if (m.worldMapKind == static_cast<std::uint8_t>(WorldMapKind::Authored)) {
        // An authored map must match the current asset version exactly and carry a non-zero
        // checksum. Its starts are mandatory, unlike those of a generated map.
        if (m.authoredWorldVersion != kAuthoredWorldAssetVersion || m.authoredWorldChecksum == 0 ||
            !startsAreUsable(m.worldMap, greece, persia)) {
            refuseState("authored world identity or historical starts are invalid");
        }
    } else if (m.worldMapKind == static_cast<std::uint8_t>(WorldMapKind::Generated)) {
        if (m.authoredWorldVersion != 0 || m.authoredWorldChecksum != 0) {
            refuseState("generated world carries authored identity data");
        }
        // Two default coordinates mean that no starts were recorded. If just one is default,
        // bothUnset is false and the pair must pass the full check: both on land and at least
        // kMinimumStartDistance apart.
        const bool bothUnset = greece == HexCoord{} && persia == HexCoord{};
        if (!bothUnset && !startsAreUsable(m.worldMap, greece, persia)) {
            refuseState("generated world historical starts are invalid");
        }
    } else {
        refuseState("world map kind is invalid");
    }
}

void writeClimate(CanonicalWriter& writer, const SimulationState& state) {
    state.climate().writeCanonical(writer);
}

void writeMatchFields(CanonicalWriter& writer, const SimulationState& state) {
    writer.writeBool(state.skirmish());
    writer.writeU8(state.matchOutcome());
    writer.writeU64(state.playerPolity());
    writer.writeU64(state.winnerPolity());
    writer.writeU8(state.matchDifficulty());
    writer.writeBool(state.continuationActive());
}

void writeWorldIdentity(CanonicalWriter& writer, const SimulationState& state) {
    writer.writeU8(state.worldMapKind());
    writer.writeU32(state.authoredWorldVersion());
    writer.writeU64(state.authoredWorldChecksum());
    writeHex(writer, state.historicalGreeceStart());
    writeHex(writer, state.historicalPersiaStart());
}

std::size_t climateSize(const SimulationState& state) {
    return kListCountSize + state.climate().tiles().size() * kClimateTileRecordSize;
}

// Needs no state, because this part holds no list and its length is constant.
std::size_t matchFieldsSize() {
    return kMatchFieldsSize;
}

std::size_t worldIdentitySize() {
    return kWorldIdentitySize;
}

} // namespace tavro
