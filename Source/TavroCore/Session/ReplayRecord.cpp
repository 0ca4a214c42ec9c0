/*
 * Writes and reads replay records in a canonical byte form, and verifies a record by playing it
 * again. The layout is version, seed, length-prefixed command stream, boundary count and
 * boundaries; the writer and both readers must follow that same order. Verification starts a fresh
 * state from the seed, applies the commands in turn and compares each turn boundary as it appears,
 * stopping at the first divergence.
 */
#include "Session/ReplayRecord.h"

#include "Commands/CommandStream.h"
#include "Foundation/CanonicalReader.h"
#include "Foundation/CanonicalWriter.h"
#include "Foundation/Fnv1a64.h"
#include "Foundation/SerializationError.h"
#include "State/SimulationState.h"

#include <string>

namespace tavro {
namespace {

// One boundary takes two 64-bit values, the completed turn and the state hash.
constexpr std::uint64_t kBoundaryBytes = 16;

void readReplayVersion(CanonicalReader& reader) {
    const std::uint32_t version = reader.readU32("replay version");
    if (version != kReplayRecordVersion) {
        throw SerializationError("unsupported replay version " + std::to_string(version) + "; expected " +
                                 std::to_string(kReplayRecordVersion));
    }
}

// Takes the length and then that many bytes as a view, leaving the reader at the boundary count.
std::span<const std::uint8_t> readEmbeddedStream(CanonicalReader& reader) {
    const std::uint64_t streamBytes = reader.readU64("command stream byte count");
    return reader.view(streamBytes, "embedded command stream");
}

} // namespace

std::vector<std::uint8_t> writeReplayRecord(const ReplayRecord& record) {
    const std::vector<std::uint8_t> stream =
        encodeCommandStream(record.commands, record.commandStreamVersion);
    CanonicalWriter writer;
    writer.writeU32(kReplayRecordVersion);
    writer.writeU64(record.seed);
    // The length prefix lets a reader step over the stream without decoding its commands.
    writer.writeU64(stream.size());
    writer.writeBytes(stream);
    writer.writeU64(record.boundaries.size());
    for (const TurnBoundary& boundary : record.boundaries) {
        writer.writeU64(boundary.completedTurn);
        writer.writeU64(boundary.stateHash);
    }
    return writer.take();
}

std::uint64_t readReplayCommandCount(std::span<const std::uint8_t> bytes) {
    CanonicalReader reader(bytes);
    readReplayVersion(reader);
    // The seed is read only to move past it; the stream's length comes next.
    reader.readU64("replay seed");
    return commandStreamCount(readEmbeddedStream(reader));
}

ReplayRecord readReplayRecord(std::span<const std::uint8_t> bytes) {
    CanonicalReader reader(bytes);
    readReplayVersion(reader);
    ReplayRecord record;
    record.seed = reader.readU64("replay seed");
    const std::span<const std::uint8_t> stream = readEmbeddedStream(reader);
    DecodedCommandStream decoded = decodeCommandStream(stream);
    record.commandStreamVersion = decoded.version;
    record.commands = std::move(decoded.commands);
    const std::uint64_t boundaries = reader.readU64("boundary count");
    // Checked before the reserve, so a false count cannot request a huge allocation. Dividing
    // avoids the overflow that multiplying the count could cause: 40 bytes remaining admit at most
    // 2 boundaries.
    if (boundaries > reader.remaining() / kBoundaryBytes) {
        throw SerializationError("canonical stream is truncated for boundary count " +
                                 std::to_string(boundaries));
    }
    record.boundaries.reserve(static_cast<std::size_t>(boundaries));
    for (std::uint64_t i = 0; i < boundaries; ++i) {
        TurnBoundary boundary;
        boundary.completedTurn = reader.readU64("boundary completed turn");
        boundary.stateHash = reader.readU64("boundary state hash");
        record.boundaries.push_back(boundary);
    }
    // Bytes left after the last boundary make the record invalid.
    reader.expectEnd();
    return record;
}

// Gives the state form in which a record of this stream version may have been hashed: 23 gives 29,
// 33 gives 39, and 34 and 35 both give 40. None means that only the current hash can match.
std::optional<std::uint32_t> legacyBoundaryTarget(std::uint32_t commandStreamVersion) {
    if (commandStreamVersion >= 23 && commandStreamVersion <= 33) {
        return commandStreamVersion + 6;
    }
    switch (commandStreamVersion) {
    case 34:
    case 35:
        return 40;
    case 36:
        return 41;
    case 37:
        return 42;
    default:
        return std::nullopt;
    }
}

// Divergences are returned as values, while an exception from applying a command passes on to the
// caller.
ReplayVerification verifyReplayRecord(const ReplayRecord& record) {
    SimulationState state(record.seed);
    const std::optional<std::uint32_t> legacyTarget = legacyBoundaryTarget(record.commandStreamVersion);
    std::vector<std::uint8_t> retained;
    std::size_t next = 0;
    for (const Command& command : record.commands) {
        state.applyCommand(command);
        // One command may add no boundary or several, so all new ones are compared before the next
        // command changes the state.
        while (state.turnBoundaries().size() > next) {
            const TurnBoundary& replayed = state.turnBoundaries()[next];
            if (next >= record.boundaries.size()) {
                // The replay made a boundary the record lacks, so the recorded hash is given as 0.
                return ReplayDivergence{ReplayDivergenceKind::ExtraBoundary, next, replayed.completedTurn, 0,
                                        replayed.stateHash};
            }
            const TurnBoundary& recorded = record.boundaries[next];
            // Turns are compared before hashes, so a boundary on the wrong turn is reported as
            // such even if its hash differs too.
            if (replayed.completedTurn != recorded.completedTurn) {
                return ReplayDivergence{ReplayDivergenceKind::TurnMismatch, next, replayed.completedTurn,
                                        recorded.stateHash, replayed.stateHash};
            }
            bool matches = replayed.stateHash == recorded.stateHash;
            if (!matches && legacyTarget) {
                // Only after the direct hash fails is the state written in the legacy form and
                // hashed again. This uses the state as it stands now, which is why boundaries are
                // checked right after their command.
                state.writeRetainedCanonical(*legacyTarget, retained);
                matches = fnv1a64(retained) == recorded.stateHash;
            }
            if (!matches) {
                return ReplayDivergence{ReplayDivergenceKind::HashMismatch, next, replayed.completedTurn,
                                        recorded.stateHash, replayed.stateHash};
            }
            ++next;
        }
    }
    // Commands ran out while recorded boundaries remain; the first unmatched one is reported, with
    // 0 as the replayed hash.
    if (next < record.boundaries.size()) {
        const TurnBoundary& recorded = record.boundaries[next];
        return ReplayDivergence{ReplayDivergenceKind::MissingBoundary, next, recorded.completedTurn,
                                recorded.stateHash, 0};
    }
    ReplaySuccess success;
    success.finalStateBytes = state.writeCanonical();
    success.finalStateHash = fnv1a64(success.finalStateBytes);
    success.domainEvents = state.domainEvents();
    success.turnPhaseLog = state.turnPhaseLog();
    success.turnBoundaries = state.turnBoundaries();
    return success;
}

} // namespace tavro
