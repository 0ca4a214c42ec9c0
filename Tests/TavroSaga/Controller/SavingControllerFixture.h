#pragma once

#include "ControllerFakes.h"

#include "TavroSaga/Support/SaveFolderScope.h"

#include "Session/SaveOperations.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

namespace tavro::saga::testing {

// The controller with its own saves and turn; only the soundscape stays out.
class FSavingController : public ATavroPlayerController {
public:
    FSavingController(FTavroControllerServices Services, Journal&)
        : ATavroPlayerController(std::move(Services)) {}

    void UpdateSoundscape(float) override {}
};

// The same with named saves written off the frame, as in the game's window.
class FWindowSavingController : public FSavingController {
public:
    FWindowSavingController(FTavroControllerServices Services, Journal& Log)
        : FSavingController(InTheWindow(std::move(Services)), Log) {}

private:
    static FTavroControllerServices InTheWindow(FTavroControllerServices Services) {
        Services.bWriteNamedSavesInBackground = true;
        return Services;
    }
};

using FSavingWorld = TControllerWorld<FSavingController>;

// The metadata of a save file as the core's probe reads it; none when the file is missing or refused.
inline std::optional<tavro::SaveMetadata> ProbeFile(const std::string& Path) {
    const std::vector<std::uint8_t> Bytes = test::FSaveFolderScope::Read(Path);
    tavro::SaveMetadata Metadata;
    if (Bytes.empty() || tavro::probeSave(Bytes, Metadata).code != 0) {
        return std::nullopt;
    }
    return Metadata;
}

// The state hash a save file loads to through the core's verified load; none when the load refuses it.
inline std::optional<std::uint64_t> LoadedStateHash(const std::string& Path) {
    const std::vector<std::uint8_t> Bytes = test::FSaveFolderScope::Read(Path);
    tavro::CampaignSession Loaded;
    tavro::SaveMetadata Metadata;
    std::vector<std::uint8_t> Payload;
    const tavro::SessionStatus Status = Loaded.loadVerifiedSave(Bytes, Metadata, Payload, nullptr, nullptr);
    std::uint64_t Hash = 0;
    if (Status.code != 0 || Loaded.stateHash(Hash) != tavro::kSessionDone) {
        ADD_FAILURE() << Path << ": " << Status.text();
        return std::nullopt;
    }
    return Hash;
}

inline std::uint64_t HolderStateHash(const FTavroCampaignSession& Holder) {
    std::uint64_t Hash = 0;
    EXPECT_EQ(Holder.GetCampaignState()->Session.stateHash(Hash), tavro::kSessionDone);
    return Hash;
}

} // namespace tavro::saga::testing
