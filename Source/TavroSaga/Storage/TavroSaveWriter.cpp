#include "TavroSaga/Storage/TavroSaveWriter.h"

namespace tavro::saga {

FTavroSaveWriter::FTavroSaveWriter() : Worker([this] { WorkLoop(); }) {}

FTavroSaveWriter::~FTavroSaveWriter() {
    {
        const std::lock_guard Lock(Guard);
        bStopping = true;
    }
    Wake.notify_all();
    Worker.join();
}

std::future<void> FTavroSaveWriter::Submit(std::function<void()> Write) {
    std::packaged_task<void()> Task(std::move(Write));
    std::future<void> Done = Task.get_future();
    {
        const std::lock_guard Lock(Guard);
        Writes.push_back(std::move(Task));
    }
    Wake.notify_one();
    return Done;
}

void FTavroSaveWriter::WaitUntilIdle() {
    std::unique_lock Lock(Guard);
    Idle.wait(Lock, [this] { return Writes.empty() && !bWriting; });
}

// Every queued write runs before the worker stops.
void FTavroSaveWriter::WorkLoop() {
    for (;;) {
        std::packaged_task<void()> Task;
        {
            std::unique_lock Lock(Guard);
            Wake.wait(Lock, [this] { return bStopping || !Writes.empty(); });
            if (Writes.empty()) {
                return;
            }
            Task = std::move(Writes.front());
            Writes.pop_front();
            bWriting = true;
        }
        Task();
        {
            const std::lock_guard Lock(Guard);
            bWriting = false;
        }
        Idle.notify_all();
    }
}

FTavroSaveWriter& SaveWriter() {
    static FTavroSaveWriter Writer;
    return Writer;
}

} // namespace tavro::saga
