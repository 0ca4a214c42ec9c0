#pragma once

#include "TavroSaga/Session/TavroSaveListing.h"

#include "Platform/Base/BackgroundTasks.h"

#include <optional>
#include <string>
#include <vector>

namespace tavro::saga {

// The save folder listed off the frame: the game thread asks, a worker reads the rows, and the game thread
// takes them once they land. One listing runs at a time; a request meanwhile lists again once it lands, so
// the rows taken are never older than the last request.
class FTavroSaveFolderListing {
public:
    // None: the process's pool. An executor without threads lists at once, on the caller's thread.
    explicit FTavroSaveFolderListing(platform::TaskExecutor* Executor = nullptr);

    void Request(const std::string& Folder);
    // The rows of the last request once they have landed, taken once; none before, or when it failed.
    std::optional<std::vector<FTavroSaveListEntry>> TakeLanded();
    // A request whose rows have not been taken yet.
    bool IsPending() const;

private:
    void Start(const std::string& Folder);

    platform::TaskExecutor& Executor;
    platform::TaskFuture<std::vector<FTavroSaveListEntry>> Running;
    std::optional<std::string> RequestedMeanwhile;
};

} // namespace tavro::saga
