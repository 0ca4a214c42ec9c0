#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavro::saga {

// How a named save began: refused, saved at once, or written off the frame with its result still to come.
enum class ETavroNamedSaveStart : std::uint8_t { Failed, Saved, UnderWay };

// A named save, its image built on the game's thread: the save file, then the autosave that lets Continue
// resume the play just saved. The game's window writes it on the save writer's worker.
struct FTavroNamedSave {
    std::string Folder;
    std::string Identifier;
    bool bOverwrite = false;
    std::vector<std::uint8_t> Image;
    // Empty when the autosave's image could not be built; the named save is written all the same.
    std::vector<std::uint8_t> AutosaveImage;
    // The campaign it holds, which counts as saved once both files are written.
    std::string DisplayName;
    std::uint64_t Turn = 0;
    std::uint64_t Revision = 0;
    std::vector<std::uint8_t> Payload;

    // Filled by the write; read only once it has finished.
    bool bSaved = false;
    std::string Sentence;

    // Everything it does with the file system, in order; the sentence says how it went.
    void Write();
};

} // namespace tavro::saga
