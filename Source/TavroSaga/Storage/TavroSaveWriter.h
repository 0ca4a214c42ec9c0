#pragma once

#include "Platform/Base/BackgroundTasks.h"

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <future>
#include <mutex>

namespace tavro::saga {

// Writes save files on a worker of its own, one write at a time in the order given, so that the frame
// never waits for the disk. Whoever reads or changes the save folder waits until it is idle first, so
// that nobody sees a rotation half done.
class FTavroSaveWriter {
public:
    FTavroSaveWriter() = default;
    FTavroSaveWriter(const FTavroSaveWriter&) = delete;
    FTavroSaveWriter& operator=(const FTavroSaveWriter&) = delete;

    // The future is ready once the write has run; what it threw comes back from get().
    std::future<void> Submit(std::function<void()> Write);
    // Returns once no write is queued or under way. Never call it from a write.
    void WaitUntilIdle();

private:
    std::mutex Guard;
    std::condition_variable Idle;
    std::size_t Unfinished = 0;
    // One thread keeps the writes in order. Last, so that it finishes every queued write, and so that no
    // save is lost on exit, while the count above still lives.
    platform::TaskPool Worker{1};
};

// The game's one save writer.
FTavroSaveWriter& SaveWriter();

} // namespace tavro::saga
