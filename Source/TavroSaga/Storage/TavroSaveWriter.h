#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <thread>

namespace tavro::saga {

// Writes save files on a worker of its own, one write at a time in the order given, so that the frame
// never waits for the disk. Whoever reads or changes the save folder waits until it is idle first, so
// that nobody sees a rotation half done.
class FTavroSaveWriter {
public:
    FTavroSaveWriter();
    // Finishes every write still queued, so that no save is lost on exit.
    ~FTavroSaveWriter();
    FTavroSaveWriter(const FTavroSaveWriter&) = delete;
    FTavroSaveWriter& operator=(const FTavroSaveWriter&) = delete;

    // The future is ready once the write has run; what it threw comes back from get().
    std::future<void> Submit(std::function<void()> Write);
    // Returns once no write is queued or under way. Never call it from a write.
    void WaitUntilIdle();

private:
    void WorkLoop();

    std::mutex Guard;
    std::condition_variable Wake;
    std::condition_variable Idle;
    std::deque<std::packaged_task<void()>> Writes;
    bool bWriting = false;
    bool bStopping = false;
    std::thread Worker;
};

// The game's one save writer.
FTavroSaveWriter& SaveWriter();

} // namespace tavro::saga
