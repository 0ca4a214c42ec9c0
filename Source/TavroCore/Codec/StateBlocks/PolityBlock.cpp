/*
 * Handles the polity list and the tile knowledge that belongs to it. The two lists run in
 * parallel: knowledge entry j describes polity j, so readKnowledge must follow readPolities.
 * readPolities itself relies on the two header markers and on the settlements already being in m.
 * The writers copy the state's order unchanged, so that order has to satisfy the checks made on
 * reading.
 */
#include "Codec/StateBlocks/StateBlocks.h"

#include "Codec/ListCount.h"
#include "Codec/StateRefusal.h"
#include "Codec/StateVersions.h"
#include "Foundation/CanonicalReader.h"
#include "Foundation/CanonicalWriter.h"
#include "State/EntityIds.h"
#include "State/EntityLookups.h"

#include <string>

namespace tavro {

using std::to_string;

void readPolities(CanonicalReader& reader, const StateReading&, SimulationStateMembers& m) {
    const std::uint64_t count = reader.readU64("polity count");
    // Polities exist exactly when the world is initialized. A count of 0 with the marker set is
    // refused, and so is a count of 3 with it clear.
    if ((count != 0) != m.worldInitialized) {
        refuseState("polity count " + to_string(count) + " is inconsistent with world initialized marker " +
                    to_string(m.worldInitialized ? 1 : 0));
    }
    // The count comes from the stream, so it is held against the remaining data before reserve
    // turns it into an allocation.
    requireRoomForList(reader, count, kPolityMinimumRecordSize,
                       "canonical stream is truncated for polity count", CountInMessage::Named);
    std::vector<Polity>& polities = m.polities;
    polities.reserve(static_cast<std::size_t>(count));
    for (std::uint64_t i = 0; i < count; ++i) {
        Polity p;
        p.id = reader.readU64("polity id");
        p.civilization = reader.readU8("polity civilization");
        // Id 0 is reserved for no polity. Strict growth also rules out duplicates: with ids 1, 4,
        // 4 the third is refused at index 2.
        if (p.id == 0 || (!polities.empty() && p.id <= polities.back().id)) {
            refuseState("polity id " + to_string(p.id) + " is not strictly increasing at index " +
                        to_string(i));
        }
        if (p.civilization != 0 && !isPlayableCivilization(p.civilization)) {
            refuseState("polity civilization " + to_string(p.civilization) + " is invalid at index " +
                        to_string(i));
        }
        // Civilization 0 is accepted only until populations are seeded.
        if (m.populationsSeeded && p.civilization == 0) {
            refuseState("seeded polity has no civilization at index " + to_string(i));
        }
        polities.push_back(p);
    }
    // Owners can be resolved only now that the polity list is complete.
    if (m.worldInitialized) {
        for (const Settlement& s : m.settlements) {
            if (!findPolity(polities, s.ownerPolity)) {
                refuseState("settlement " + to_string(s.id) + " references missing owner polity " +
                            to_string(s.ownerPolity));
            }
        }
    }
}

void readKnowledge(CanonicalReader& reader, const StateReading&, SimulationStateMembers& m) {
    const std::uint64_t count = reader.readU64("polity knowledge count");
    // Equal counts are what make the polities[j] access in the loop below valid.
    if (count != m.polities.size()) {
        refuseState("polity knowledge count " + to_string(count) + " does not match polity count " +
                    to_string(m.polities.size()));
    }
    requireRoomForList(reader, count, kKnowledgeMinimumRecordSize,
                       "canonical stream is truncated for polity knowledge count", CountInMessage::Named);
    m.polityKnowledge.reserve(static_cast<std::size_t>(count));
    for (std::uint64_t j = 0; j < count; ++j) {
        m.polityKnowledge.push_back(KnownTileSet::readCanonical(reader, m.worldMap, m.polities[j].id, j));
    }
}

void writePolities(CanonicalWriter& writer, const SimulationState& state) {
    writer.writeU64(state.polities().size());
    for (const Polity& p : state.polities()) {
        writer.writeU64(p.id);
        writer.writeU8(p.civilization);
    }
}

void writeKnowledge(CanonicalWriter& writer, const SimulationState& state) {
    writer.writeU64(state.polityKnowledge().size());
    for (const KnownTileSet& k : state.polityKnowledge()) {
        k.writeCanonical(writer);
    }
}

std::size_t politiesSize(const SimulationState& state) {
    return kListCountSize + state.polities().size() * kPolityRecordSize;
}

std::size_t knowledgeSize(const SimulationState& state) {
    // The fixed part is counted once per polity, then the words are added. Two sets with 3 and 5
    // words give two minimum records plus 8 words.
    std::size_t size = kListCountSize + state.polityKnowledge().size() * kKnowledgeMinimumRecordSize;
    for (const KnownTileSet& k : state.polityKnowledge()) {
        size += k.words.size() * kKnowledgeWordSize;
    }
    return size;
}

} // namespace tavro
