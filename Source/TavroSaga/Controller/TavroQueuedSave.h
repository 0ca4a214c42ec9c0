#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavro::saga {

// The saves of one moment of play, built on the game's thread and written on the save writer's worker:
// the before-war checkpoint and the autosave, each left out when its image is empty.
struct FTavroQueuedSave {
    std::string Folder;
    std::vector<std::uint8_t> CheckpointImage;
    std::vector<std::uint8_t> AutosaveImage;
    // The campaign the autosave holds, which counts as saved once it is written.
    std::uint64_t Turn = 0;
    std::uint64_t Revision = 0;
    std::vector<std::uint8_t> Payload;

    // Filled by the write; read only once it has finished.
    bool bAutosaved = false;
    std::string AutosaveError;
    std::string CheckpointError;

    // Everything it does with the file system, in order.
    void Write();
};

} // namespace tavro::saga
