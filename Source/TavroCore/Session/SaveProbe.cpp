/*
 * Runs one of the two save readers, which report trouble by throwing, and turns the outcome into a
 * status with a code and a text for the player.
 */
#include "Foundation/SerializationError.h"
#include "Session/SaveOperations.h"
#include "Session/SaveStatusTexts.h"

namespace tavro {
namespace {

// Either reader's refusal as the probe's status; the metadata is written only when it read.
template <typename Read> SessionStatus probeWith(Read read, SaveMetadata& out) {
    try {
        // The assignment happens only after the reader has returned, so a throw leaves the
        // caller's metadata as it was.
        out = read();
        return SessionStatus::make(kSaveDone, save_text::kReadyToLoad);
    } catch (const UnsupportedSave&) {
        return SessionStatus::make(kSaveOtherFormat, save_text::kProbeOtherFormat);
    } catch (const SerializationError& error) {
        // The status copies the message into its own buffer, so the text outlives the exception.
        return SessionStatus::make(kSaveDataFault, error.what());
    } catch (...) {
        return SessionStatus::make(kSaveFailed, save_text::kCouldNotInspect);
    }
}

} // namespace

SessionStatus probeSave(std::span<const std::uint8_t> image, SaveMetadata& out) {
    return probeWith([image] { return readSaveHeader(image).metadata; }, out);
}

SessionStatus probeSaveHead(std::span<const std::uint8_t> head, std::uint64_t fileSize, SaveMetadata& out) {
    return probeWith([head, fileSize] { return readSaveHead(head, fileSize); }, out);
}

} // namespace tavro
