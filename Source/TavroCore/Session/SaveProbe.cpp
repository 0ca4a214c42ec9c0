#include "Foundation/SerializationError.h"
#include "Session/SaveOperations.h"
#include "Session/SaveStatusTexts.h"

namespace tavro {

SessionStatus probeSave(std::span<const std::uint8_t> image, SaveMetadata& out) {
    try {
        SaveContents contents = readSaveHeader(image);
        out = std::move(contents.metadata);
        return SessionStatus::make(kSaveDone, save_text::kReadyToLoad);
    } catch (const UnsupportedSave&) {
        return SessionStatus::make(kSaveOtherFormat, save_text::kProbeOtherFormat);
    } catch (const SerializationError& error) {
        return SessionStatus::make(kSaveDataFault, error.what());
    } catch (...) {
        return SessionStatus::make(kSaveFailed, save_text::kCouldNotInspect);
    }
}

} // namespace tavro
