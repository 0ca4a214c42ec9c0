// The canonical state encoding, block by block in stream order: reading, writing and sizes side by side.
#include "Codec/StateBlocks/StateBlocks.h"
#include "Codec/StateRefusal.h"
#include "Codec/StateVersions.h"

#include "Foundation/CanonicalReader.h"
#include "Foundation/CanonicalWriter.h"

#include <string>

namespace tavro {
namespace {

// Each call consumes its block from the one shared reader, so this order is the format: swap two
// calls and both decode each other's bytes. The reading object carries the version and other
// values between blocks.
void readBlocks(CanonicalReader& reader, StateReading& reading, SimulationStateMembers& m) {
    readHeaderAndSurface(reader, reading, m);
    readSettlements(reader, reading, m);
    readPopulationGroups(reader, reading, m);
    readPolities(reader, reading, m);
    readExplorers(reader, reading, m);
    readUnits(reader, reading, m);
    readKnowledge(reader, reading, m);
    readClimate(reader, m);
    readMatchFields(reader, reading, m);
    readWorldIdentity(reader, reading, m);
    readRelations(reader, reading, m);
    readContacts(reader, reading, m);
    readResearch(reader, reading, m);
    readTreasuryAccounts(reader, reading, m);
    readLegacySuffix(reader, reading);
    readTreasuryLedger(reader, reading, m);
}

// Must keep the order of readBlocks. Of the blocks written here, the target reaches the header and
// the units; the others are written alike for each target.
void writeBlocks(CanonicalWriter& writer, const SimulationState& state, std::uint32_t target) {
    writeHeaderAndSurface(writer, state, target);
    writeSettlements(writer, state);
    writePopulationGroups(writer, state);
    writePolities(writer, state);
    writeExplorers(writer, state);
    writeUnits(writer, state, target);
    writeKnowledge(writer, state);
    writeClimate(writer, state);
    writeMatchFields(writer, state);
    writeWorldIdentity(writer, state);
    writeRelations(writer, state);
    writeContacts(writer, state);
    writeResearch(writer, state);
    writeTreasuryAccounts(writer, state);
    // The legacy suffix is never written.
    writeTreasuryLedger(writer, state);
    state.writeMatchCanonical(writer);
}

// Needs one term for each block that writeBlocks emits plus the match block, so a block added
// there needs its size added here. The legacy suffix has no term because it is not written.
std::size_t encodedSize(const SimulationState& state, std::uint32_t target) {
    return headerAndSurfaceSize(state) + settlementsSize(state) + populationGroupsSize(state) +
           politiesSize(state) + explorersSize(state) + unitsSize(state, target) + knowledgeSize(state) +
           climateSize(state) + matchFieldsSize() + worldIdentitySize() + relationsSize(state) +
           contactsSize(state) + researchSize(state) + treasuryAccountsSize(state) +
           treasuryLedgerSize(state) + matchBlockSize(state);
}

// Everything the reader of the target would refuse that the campaign's own rules do not already rule out.
void refuseTarget(const SimulationState& state, std::uint32_t target) {
    // The lookup comes first because the later checks dereference its result. A campaign at
    // revision 19 is refused for target 42, which holds up to 18, but passes this comparison for
    // target 43, which holds up to 22.
    const std::optional<GameplayRevision> maxRevision = maxGameplayRevisionForTarget(target);
    if (!maxRevision) {
        refuseState("unsupported retained serialization target version " + std::to_string(target));
    }
    if (state.gameplayRevision() > *maxRevision) {
        refuseState("campaign rules require a newer serialization target");
    }
    refuseProjectsBeyondTarget(state, *maxRevision);
    refuseUnitsBeyondTarget(state, *maxRevision);
    refuseFarmsBeyondTarget(state, target);
    refuseLedgerBeyondTarget(state, target);
}

} // namespace

SimulationState SimulationState::readCanonical(std::span<const std::uint8_t> bytes) {
    CanonicalReader reader(bytes);
    StateReading reading;
    SimulationStateMembers m;
    readBlocks(reader, reading, m);
    // The list checks run while the members are still plain data, before a state is built from
    // them.
    checkDecodedLists(reading, m);
    // The stream is rebuilt from its two raw words here, because the next statement moves the
    // members away.
    m.populationSeedingStream = Pcg32Stream::fromState(reading.seedingState, reading.seedingStream);
    SimulationState state(std::move(m));
    // The match block is last in the stream and is read by the state itself, so the state has to
    // exist first. The assembled check then sees the match data too, and the end check must follow
    // the last read.
    state.readMatchCanonical(reader, reading.version);
    checkAssembledState(state, reading.version);
    reader.expectEnd();
    return state;
}

void SimulationState::writeRetainedCanonical(std::uint32_t target, std::vector<std::uint8_t>& buffer) const {
    // Refusing before the buffer is moved leaves the caller's buffer as it was when the target is
    // refused. After that the writer owns the storage until take hands it back.
    refuseTarget(*this, target);
    CanonicalWriter writer(std::move(buffer));
    writer.reserve(encodedSize(*this, target));
    writeBlocks(writer, *this, target);
    buffer = writer.take();
}

std::vector<std::uint8_t> SimulationState::writeRetainedCanonical(std::uint32_t target) const {
    std::vector<std::uint8_t> bytes;
    writeRetainedCanonical(target, bytes);
    return bytes;
}

void SimulationState::writeCanonical(std::vector<std::uint8_t>& buffer) const {
    writeRetainedCanonical(kNewestStateVersion, buffer);
}

std::vector<std::uint8_t> SimulationState::writeCanonical() const {
    return writeRetainedCanonical(kNewestStateVersion);
}

std::uint64_t SimulationState::canonicalHash() const {
    // Hashing refuses what writeCanonical would refuse, then sends the same blocks in the same
    // order through a hashing writer, so no byte vector is returned or reserved here.
    refuseTarget(*this, kNewestStateVersion);
    CanonicalWriter writer = CanonicalWriter::hashing();
    writeBlocks(writer, *this, kNewestStateVersion);
    return writer.hash();
}

} // namespace tavro
