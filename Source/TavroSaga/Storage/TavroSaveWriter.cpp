/*
 * Runs writes on a one-thread pool and counts the unfinished ones under a mutex, so that a waiter
 * can sleep until none is left.
 */
#include "TavroSaga/Storage/TavroSaveWriter.h"

#include <memory>

namespace tavro::saga {

std::future<void> FTavroSaveWriter::Submit(std::function<void()> Write) {
    // Shared, because the pool's jobs are copyable and a task is not.
    auto Task = std::make_shared<std::packaged_task<void()>>(std::move(Write));
    std::future<void> Done = Task->get_future();
    {
        const std::lock_guard Lock(Guard);
        // Counted before queuing, so the job's decrement cannot come first and a waiter cannot
        // miss this write.
        ++Unfinished;
    }
    // The packaged task catches what the write throws, so the count still falls.
    Worker.execute([this, Task] {
        (*Task)();
        {
            const std::lock_guard Lock(Guard);
            --Unfinished;
        }
        Idle.notify_all();
    });
    return Done;
}

void FTavroSaveWriter::WaitUntilIdle() {
    std::unique_lock Lock(Guard);
    Idle.wait(Lock, [this] { return Unfinished == 0; });
}

FTavroSaveWriter& SaveWriter() {
    static FTavroSaveWriter Writer;
    return Writer;
}

} // namespace tavro::saga
