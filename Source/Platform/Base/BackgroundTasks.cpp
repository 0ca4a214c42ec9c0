#include "Platform/Base/BackgroundTasks.h"

namespace tavro::platform {

TaskPool::TaskPool(std::size_t threadCount) {
    workers_.reserve(threadCount);
    for (std::size_t i = 0; i < threadCount; ++i) {
        try {
            workers_.emplace_back([this] { workLoop(); });
        } catch (const std::system_error&) {
            // Fewer threads than asked: the pool works with those it has, or inline with none.
            break;
        }
    }
}

TaskPool::~TaskPool() {
    {
        const std::lock_guard lock(guard_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) {
        worker.join();
    }
}

void TaskPool::execute(std::function<void()> job) {
    if (workers_.empty()) {
        job();
    } else {
        enqueue(std::move(job));
    }
}

void TaskPool::enqueue(std::function<void()> job) {
    {
        const std::lock_guard lock(guard_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

// Workers finish every queued job before they stop, so no future is left waiting for ever.
void TaskPool::workLoop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(guard_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (jobs_.empty()) {
                return;
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job();
    }
}

TaskPool& backgroundTasks() {
    static TaskPool pool(std::thread::hardware_concurrency() == 0 ? 0 : 2);
    return pool;
}

} // namespace tavro::platform
