/*
 * Gives atlas loader tests a temporary content folder to fill with their own files. Construction
 * makes the entry and concept folders, the write methods put text into them, and ContentFolder is
 * the root that both lie under.
 */
#pragma once

#include "Platform/Base/TemporaryFolder.h"
#include "TavroSaga/Atlas/TavroAtlasPackLoader.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace tavro::saga::test {

// A content folder of its own under the system's temporary folder, with the base pack's two folders,
// removed at the end.
class FAtlasPackFolder {
public:
    // Made up front because an output stream creates a file but not its folder; Write relies on
    // the parent being there.
    FAtlasPackFolder() {
        std::filesystem::create_directories(EntryFolder());
        std::filesystem::create_directories(ConceptFolder());
    }

    const std::string& ContentFolder() const { return Folder.path(); }
    std::string EntryFolder() const { return Folder.file(std::string(kAtlasHistoricalEntryFolder)); }
    std::string ConceptFolder() const { return Folder.file(std::string(kAtlasGameplayConceptFolder)); }

    void WriteEntry(const std::string& Name, std::string_view Text) const {
        Write(EntryFolder() + "/" + Name, Text);
    }
    void WriteConcept(const std::string& Name, std::string_view Text) const {
        Write(ConceptFolder() + "/" + Name, Text);
    }

    // Binary mode keeps line endings and other bytes exactly as given. Writing to the same path
    // again replaces the earlier text.
    static void Write(const std::string& Path, std::string_view Text) {
        std::ofstream File(Path, std::ios::binary);
        File.write(Text.data(), static_cast<std::streamsize>(Text.size()));
    }

private:
    platform::test::TemporaryFolder Folder;
};

} // namespace tavro::saga::test
