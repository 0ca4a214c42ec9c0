#pragma once

#include "TavroSaga/Storage/TavroSaveWriter.h"

#include "Platform/Base/FileSystem.h"
#include "Platform/Base/ProcessFlags.h"
#include "Platform/Base/TemporaryFolder.h"
#include "Platform/Base/UserFolders.h"

#include "Foundation/Fnv1a64.h"
#include "Session/SaveFile.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace tavro::saga::test {

// A run whose saves and user folders lie in a temporary folder of their own: the command line names the
// save folder (which also lets an unattended run save), and the user's data folder points beside it.
// Everything is restored at the end.
class FSaveFolderScope {
public:
    explicit FSaveFolderScope(bool bNameSaveFolder = true) {
        platform::setUserFoldersForTesting(platform::UserFolders{Root.file("data"), Root.file("config")});
        platform::ProcessFlags::start(bNameSaveFolder
                                          ? platform::CommandLine({"-TavroSaveDirectory=" + Folder()})
                                          : platform::CommandLine());
    }
    explicit FSaveFolderScope(std::vector<std::string> Arguments) {
        platform::setUserFoldersForTesting(platform::UserFolders{Root.file("data"), Root.file("config")});
        platform::ProcessFlags::start(platform::CommandLine(std::move(Arguments)));
    }
    ~FSaveFolderScope() {
        // No write may land in the folder after it is gone, or under a file system a test has restored.
        SaveWriter().WaitUntilIdle();
        platform::ProcessFlags::start(platform::CommandLine());
        platform::ProcessFlags::setUnattendedForTesting(false);
        platform::setUserFoldersForTesting(std::nullopt);
        platform::setFileSystemForTesting(nullptr);
    }
    FSaveFolderScope(const FSaveFolderScope&) = delete;
    FSaveFolderScope& operator=(const FSaveFolderScope&) = delete;

    std::string Folder() const { return Root.file("saves"); }
    std::string RootFolder() const { return Root.path(); }
    std::string PathOf(std::string_view Identifier) const {
        return Folder() + "/" + std::string(Identifier) + ".tavrosave";
    }

    // The folder's file names once the writes queued so far have finished, sorted; empty when the folder
    // does not exist.
    std::vector<std::string> FileNames() const {
        SaveWriter().WaitUntilIdle();
        std::vector<std::string> Names;
        std::error_code Ignored;
        for (const auto& Entry : std::filesystem::directory_iterator(Folder(), Ignored)) {
            Names.push_back(Entry.path().filename().string());
        }
        std::sort(Names.begin(), Names.end());
        return Names;
    }

    void Put(std::string_view Identifier, const std::vector<std::uint8_t>& Bytes) const {
        PutFile(PathOf(Identifier), Bytes);
    }
    static void PutFile(const std::string& Path, const std::vector<std::uint8_t>& Bytes) {
        std::filesystem::create_directories(std::filesystem::path(Path).parent_path());
        std::ofstream Out(Path, std::ios::binary | std::ios::trunc);
        Out.write(reinterpret_cast<const char*>(Bytes.data()), static_cast<std::streamsize>(Bytes.size()));
    }
    // Once the writes queued so far have finished.
    static std::vector<std::uint8_t> Read(const std::string& Path) {
        SaveWriter().WaitUntilIdle();
        std::ifstream In(Path, std::ios::binary);
        return {std::istreambuf_iterator<char>(In), {}};
    }

private:
    platform::test::TemporaryFolder Root;
};

// A save image the core's probe accepts, without a campaign behind it: framing, metadata and hashes are
// right; the blocks are tagged so that two images differ.
inline std::vector<std::uint8_t> MakeProbeCleanImage(std::uint8_t Tag, std::uint64_t CreationTime = 1000,
                                                     tavro::MatchRules Rules = {3, 150, 1, 1, 1, 22}) {
    tavro::SaveMetadata Metadata;
    Metadata.name = "Test campaign";
    Metadata.title = "Tavro Saga / test";
    Metadata.creationTime = CreationTime;
    Metadata.seed = 909;
    Metadata.turn = Tag;
    Metadata.player = 1;
    Metadata.civilization = 1;
    Metadata.difficulty = 2;
    Metadata.worldMap = 1;
    Metadata.rules = Rules;
    const std::vector<std::uint8_t> State{43, 0, 0, 0, Tag, Tag, Tag};
    const std::vector<std::uint8_t> Replay{1, 0, 0, 0, Tag};
    Metadata.stateHash = tavro::fnv1a64(State);
    std::vector<std::uint8_t> Image;
    tavro::writeSave(Metadata, State, Replay, std::vector<std::uint8_t>(64, Tag), Image);
    return Image;
}

// A clean image cut short inside its blocks: the header still reads, and the listing refuses it from the
// header and the file's size ("Save is truncated or exceeds the supported size.").
inline std::vector<std::uint8_t> MakeTruncatedImage(std::uint8_t Tag, std::uint64_t CreationTime = 1000) {
    std::vector<std::uint8_t> Image = MakeProbeCleanImage(Tag, CreationTime);
    Image.resize(Image.size() - 90);
    return Image;
}

} // namespace tavro::saga::test
