/*
 * Holds one task future and at most one remembered folder, so a burst of requests costs one
 * further listing, not one each. Request and TakeLanded share both fields without a lock and
 * belong on the same thread.
 */
#include "TavroSaga/Session/TavroSaveFolderListing.h"

#include <utility>

namespace tavro::saga {

FTavroSaveFolderListing::FTavroSaveFolderListing(platform::TaskExecutor* Executor)
    : Executor(Executor != nullptr ? *Executor : platform::backgroundTasks()) {}

void FTavroSaveFolderListing::Request(const std::string& Folder) {
    if (Running.valid() && !Running.isReady()) {
        // Overwrites an earlier waiting folder; the latest one wins.
        RequestedMeanwhile = Folder;
        return;
    }
    Start(Folder);
}

std::optional<std::vector<FTavroSaveListEntry>> FTavroSaveFolderListing::TakeLanded() {
    if (!Running.valid() || !Running.isReady()) {
        return std::nullopt;
    }
    platform::Outcome<std::vector<FTavroSaveListEntry>> Landed = Running.take();
    Running = {};
    if (RequestedMeanwhile) {
        // These rows may predate what was asked since; the newer listing replaces them.
        Start(*std::exchange(RequestedMeanwhile, std::nullopt));
        // An executor that runs tasks at once has the new rows ready here; otherwise this returns
        // nothing. The remembered folder is already cleared, so the call goes one level deep.
        return TakeLanded();
    }
    if (!Landed.ok()) {
        return std::nullopt;
    }
    return std::move(Landed).value();
}

bool FTavroSaveFolderListing::IsPending() const {
    return Running.valid();
}

void FTavroSaveFolderListing::Start(const std::string& Folder) {
    // The folder is captured by copy because the task can outlive the caller's string.
    Running = platform::submitTask(Executor, [Folder] { return ListCampaignSaves(Folder); });
}

} // namespace tavro::saga
