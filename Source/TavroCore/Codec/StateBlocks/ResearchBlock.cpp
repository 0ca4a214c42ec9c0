/*
 * Stores the research of each polity: its current art, the progress on it and a bit mask of
 * mastered arts. The list runs parallel to m.polities, which must be read first. Streams from
 * before research was stored get one starting record per polity instead, so the list has the same
 * length either way.
 */
#include "Codec/StateBlocks/StateBlocks.h"

#include "Codec/ListCount.h"
#include "Codec/StateRefusal.h"
#include "Codec/StateVersions.h"
#include "Foundation/CanonicalReader.h"
#include "Foundation/CanonicalWriter.h"
#include "Rules/Arts.h"

#include <string>

namespace tavro {
namespace {

// Before research was stored every polity knew the hearth alone.
constexpr std::uint64_t kHearthOnly = artBit(kTheHearthArt);

// An art that is selectable today is still refused if the stream's version could not have stored
// it.
bool currentArtStorable(std::uint32_t version, std::uint8_t art) {
    return isSelectableArt(art) && art <= highestStorableArt(version);
}

} // namespace

void readResearch(CanonicalReader& reader, const StateReading& reading, SimulationStateMembers& m) {
    std::vector<ResearchState>& research = m.researchStates;
    // Nothing is read from the stream on this path.
    if (reading.version < kFirstVersionWithResearch) {
        research.reserve(m.polities.size());
        for (const Polity& p : m.polities) {
            ResearchState r;
            r.polity = p.id;
            r.masteredArts = kHearthOnly;
            research.push_back(r);
        }
        return;
    }
    const std::uint64_t count = reader.readU64("research state count");
    if (count != m.polities.size()) {
        refuseState("research state count does not match polity count");
    }
    requireRoomForList(reader, count, researchMinimumRecordSize(reading.version),
                       "canonical state is truncated for research state count", CountInMessage::Omitted);
    research.reserve(static_cast<std::size_t>(count));
    const std::uint64_t highestMask = highestResearchMask(reading.version);
    // Older versions stored the mask in 32 bits. Reading the wrong width would shift all the
    // fields after it.
    const bool wideMask = reading.version >= kFirstVersionWithMarkets;
    for (std::uint64_t i = 0; i < count; ++i) {
        ResearchState r;
        r.polity = reader.readU64("research polity");
        r.currentArt = reader.readU8("current research art");
        r.progress = reader.readU32("research progress");
        r.masteredArts =
            wideMask ? reader.readU64("completed research mask") : reader.readU32("completed research mask");
        if (r.polity != m.polities[i].id) {
            refuseState("research polity is not canonical at index " + std::to_string(i));
        }
        // The numeric comparison catches a bit above the highest allowed one: against a limit of
        // binary 1111, the mask 10001 is 17 and exceeds 15. The hearth bit must be set in every
        // record.
        if (r.masteredArts > highestMask || (r.masteredArts & kHearthOnly) == 0) {
            refuseState("completed research mask is invalid");
        }
        if (r.currentArt == 0 && r.progress != 0) {
            refuseState("research progress requires a current art");
        }
        // Art 0 means that nothing is being researched, so it skips these tests. The record itself
        // is asked last, once its mask has been checked.
        if (r.currentArt != 0 &&
            (!currentArtStorable(reading.version, r.currentArt) || !r.isArtSelectable(r.currentArt))) {
            refuseState("current research state is invalid");
        }
        research.push_back(r);
    }
}

void writeResearch(CanonicalWriter& writer, const SimulationState& state) {
    writer.writeU64(state.researchStates().size());
    for (const ResearchState& r : state.researchStates()) {
        writer.writeU64(r.polity);
        writer.writeU8(r.currentArt);
        writer.writeU32(r.progress);
        writer.writeU64(r.masteredArts);
    }
}

std::size_t researchSize(const SimulationState& state) {
    // Every retained target writes the wide mask.
    return kListCountSize + state.researchStates().size() * researchMinimumRecordSize(kOldestRetainedTarget);
}

} // namespace tavro
