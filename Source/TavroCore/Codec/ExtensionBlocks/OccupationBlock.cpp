/*
 * Reads, writes and sizes the part of a saved state that holds isolated units and occupied
 * settlements. All three functions test the same gameplay revision gate and handle no bytes when
 * it fails, so the revision must be known before this block is reached. Reading checks records
 * against the units, settlements, polities and turn counter, which must therefore be loaded first.
 * Ids must rise strictly, so one set of records has one accepted byte form.
 */
#include "Codec/StateBlocks/StateBlocks.h"
#include "Codec/StateRefusal.h"
#include "Codec/StateVersions.h"
#include "Foundation/CanonicalReader.h"
#include "Foundation/CanonicalWriter.h"
#include "Rules/RuleFeatures.h"
#include "State/EntityLookups.h"
#include "State/SimulationState.h"

namespace tavro {

namespace {

// Width on the stream, not sizeof: an 8-byte id and 1 byte of turns. The 25 below is three 8-byte
// fields and one byte.
constexpr std::uint64_t kIsolationRecordSize = 9;
constexpr std::uint64_t kOccupationRecordSize = 25;

} // namespace

void SimulationState::readOccupationBlock(CanonicalReader& reader) {
    isolations().clear();
    occupations().clear();
    if (!hasSupplyAndOccupation(gameplayRevision())) {
        return;
    }

    const std::uint64_t isolationCount = reader.readU64("isolation count");
    // Bounding the count before reserve stops a corrupt value from asking for a huge allocation.
    // Dividing the bytes left cannot overflow as multiplying the count could: 20 bytes left give
    // 20 / 9 = 2 records at most.
    if (isolationCount > units().size() || isolationCount > reader.remaining() / kIsolationRecordSize) {
        refuseState("isolation count exceeds the formations or the stream");
    }
    std::vector<IsolationRecord> isolated;
    isolated.reserve(isolationCount);
    for (std::uint64_t i = 0; i < isolationCount; ++i) {
        IsolationRecord record;
        record.unit = reader.readU64("isolated unit");
        record.turnsIsolated = reader.readU8("turns isolated");
        // Starting from 0 makes the first comparison refuse id 0, and <= refuses duplicates as
        // well as falling ids.
        const EntityId previous = isolated.empty() ? 0 : isolated.back().unit;
        if (record.unit <= previous || findUnit(units(), record.unit) == nullptr ||
            record.turnsIsolated == 0 || record.turnsIsolated > kMostTurnsIsolated) {
            refuseState("isolation entry is invalid or not canonical");
        }
        isolated.push_back(record);
    }

    const std::uint64_t occupationCount = reader.readU64("occupation count");
    if (occupationCount > settlements().size() ||
        occupationCount > reader.remaining() / kOccupationRecordSize) {
        refuseState("occupation count exceeds the settlements or the stream");
    }
    std::vector<OccupationRecord> occupied;
    occupied.reserve(occupationCount);
    for (std::uint64_t i = 0; i < occupationCount; ++i) {
        OccupationRecord record;
        record.settlement = reader.readU64("occupied settlement");
        record.previousOwner = reader.readU64("occupation previous owner");
        record.capturedTurn = reader.readU64("occupation captured turn");
        record.recoveryTurns = reader.readU8("occupation recovery turns");
        const EntityId previous = occupied.empty() ? 0 : occupied.back().settlement;
        // The lookup runs only for a rising id, so null covers both a wrong order and an unknown
        // settlement.
        const Settlement* settlement =
            record.settlement > previous ? findSettlement(settlements(), record.settlement) : nullptr;
        if (settlement == nullptr || findPolity(polities(), record.previousOwner) == nullptr ||
            record.previousOwner == settlement->ownerPolity || record.capturedTurn > turnCounter() ||
            record.recoveryTurns == 0 || record.recoveryTurns > kRecoveryTurnsAfterCapture) {
            refuseState("occupation entry is invalid or not canonical");
        }
        occupied.push_back(record);
    }

    // Stored only after both lists have passed, so a refusal on the way leaves both members empty.
    isolations() = std::move(isolated);
    occupations() = std::move(occupied);
}

void SimulationState::writeOccupationBlock(CanonicalWriter& writer) const {
    if (!hasSupplyAndOccupation(gameplayRevision())) {
        return;
    }
    writer.writeU64(isolations().size());
    // Records go out in stored order, so the list must already be ascending by id or
    // readOccupationBlock will refuse it.
    for (const IsolationRecord& record : isolations()) {
        writer.writeU64(record.unit);
        writer.writeU8(record.turnsIsolated);
    }
    writer.writeU64(occupations().size());
    for (const OccupationRecord& record : occupations()) {
        writer.writeU64(record.settlement);
        writer.writeU64(record.previousOwner);
        writer.writeU64(record.capturedTurn);
        writer.writeU8(record.recoveryTurns);
    }
}

std::size_t occupationBlockSize(const SimulationState& state) {
    if (!hasSupplyAndOccupation(state.gameplayRevision())) {
        return 0;
    }
    return 2 * kListCountSize + state.isolations().size() * kIsolationRecordSize +
           state.occupations().size() * kOccupationRecordSize;
}

} // namespace tavro
