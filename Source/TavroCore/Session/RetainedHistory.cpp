/*
 * Replays a save's commands from its seed, checks the result against the recorded turn boundaries
 * and state bytes, and then rewrites contents and record at the current saved versions. Both stay
 * untouched until the checks have passed, so a stop by the callback or a mismatch leaves them as
 * they were read.
 */
#include "Foundation/Fnv1a64.h"
#include "Foundation/SerializationError.h"
#include "Session/SaveOperations.h"
#include "Session/SaveStatusTexts.h"
#include "State/SimulationState.h"

#include <string>

namespace tavro {
namespace {

[[noreturn]] void refuse(std::string_view message) {
    throw SerializationError(std::string(message));
}

} // namespace

bool verifyRetainedHistory(SaveContents& contents, ReplayRecord& record, LoadProgressCallback progress,
                           void* context) {
    // An older build hashed its turn ends, and wrote its state, at the state version it saved.
    const std::uint32_t retainedVersion = contents.stateVersion;
    const std::uint64_t total = record.commands.size();
    SimulationState state(record.seed);
    std::vector<std::uint8_t> retained;
    std::size_t next = 0;
    for (const Command& command : record.commands) {
        if (progress != nullptr && !progress(context, 0, total)) {
            return false;
        }
        state.applyCommand(command);
        // next counts the boundaries matched so far, so a larger size means that this command
        // ended a turn. Just the newest boundary is compared, which relies on a command completing
        // at most one turn.
        if (state.turnBoundaries().size() > next) {
            state.writeRetainedCanonical(retainedVersion, retained);
            // The size test comes first because it guards the two uses of boundaries[next] after
            // it.
            if (next >= record.boundaries.size() ||
                state.turnBoundaries().back().completedTurn != record.boundaries[next].completedTurn ||
                fnv1a64(retained) != record.boundaries[next].stateHash) {
                refuse(save_text::kRetainedBoundaryFailed);
            }
            ++next;
        }
    }
    // Written again because commands after the last turn end may have changed the state, and a
    // record without commands never filled the buffer.
    state.writeRetainedCanonical(retainedVersion, retained);
    if (next != record.boundaries.size() || retained != contents.stateBlock) {
        refuse(save_text::kRetainedStateDiffers);
    }
    // The saved bytes must also be a state the reader accepts at their own version.
    SimulationState::readCanonical(contents.stateBlock);

    std::vector<std::uint8_t> migratedState = state.writeCanonical();
    record.boundaries = state.turnBoundaries();
    record.commandStreamVersion = kSavedCommandVersion;
    std::vector<std::uint8_t> migratedReplay = writeReplayRecord(record);
    // The hash must be taken before the next line moves migratedState away.
    contents.metadata.stateHash = fnv1a64(migratedState);
    contents.stateBlock = std::move(migratedState);
    contents.replayBlock = std::move(migratedReplay);
    contents.stateVersion = kSavedStateVersion;
    contents.commandVersion = kSavedCommandVersion;
    return true;
}

} // namespace tavro
