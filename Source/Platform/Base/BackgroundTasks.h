#pragma once

#include "Platform/Base/Failure.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>
#include <vector>

namespace tavro::platform {

// Set by the one who waits, read by the worker between steps of its work.
class CancelFlag {
public:
    CancelFlag() : cancelled_(std::make_shared<std::atomic<bool>>(false)) {}
    void cancel() const { cancelled_->store(true); }
    bool isCancelled() const { return cancelled_->load(); }

private:
    std::shared_ptr<std::atomic<bool>> cancelled_;
};

namespace detail {
template <typename Result> struct TaskSlot {
    std::mutex guard;
    std::optional<Outcome<Result>> result;
    bool taken = false;
};
} // namespace detail

// The result of a background task, polled from the game's thread and taken once.
template <typename Result> class TaskFuture {
public:
    TaskFuture() = default;
    explicit TaskFuture(std::shared_ptr<detail::TaskSlot<Result>> slot) : slot_(std::move(slot)) {}

    bool valid() const { return slot_ != nullptr; }
    bool isReady() const {
        if (!slot_) {
            return false;
        }
        const std::lock_guard lock(slot_->guard);
        return slot_->result.has_value() && !slot_->taken;
    }
    // The task's result, or what it threw as a failure; a second take, or one before it is ready, fails.
    Outcome<Result> take() {
        if (!slot_) {
            return Failure{0, "the task was never started"};
        }
        const std::lock_guard lock(slot_->guard);
        if (!slot_->result) {
            return Failure{0, "the task has not finished"};
        }
        if (slot_->taken) {
            return Failure{0, "the task's result was already taken"};
        }
        slot_->taken = true;
        return std::move(*slot_->result);
    }

private:
    std::shared_ptr<detail::TaskSlot<Result>> slot_;
};

// Where background work runs: the pool's threads, or a queue that a test drains by hand.
class TaskExecutor {
public:
    virtual ~TaskExecutor() = default;
    virtual void execute(std::function<void()> job) = 0;
};

// Runs the work on the executor; its result, or what it threw as a failure, waits in the future.
template <typename Work>
auto submitTask(TaskExecutor& executor, Work work) -> TaskFuture<std::invoke_result_t<Work&>> {
    using Result = std::invoke_result_t<Work&>;
    static_assert(!std::is_void_v<Result>, "a task returns a value");
    auto slot = std::make_shared<detail::TaskSlot<Result>>();
    // Shared, so that the job stays copyable whatever the work holds.
    auto shared = std::make_shared<Work>(std::move(work));
    executor.execute([slot, shared] {
        std::optional<Outcome<Result>> outcome;
        try {
            outcome.emplace((*shared)());
        } catch (const std::exception& error) {
            outcome.emplace(Failure{0, std::string("the task failed: ") + error.what()});
        } catch (...) {
            outcome.emplace(Failure{0, "the task failed"});
        }
        const std::lock_guard lock(slot->guard);
        slot->result = std::move(outcome);
    });
    return TaskFuture<Result>(std::move(slot));
}

// A small pool of worker threads. With no threads, a task runs at once on the caller's thread.
class TaskPool : public TaskExecutor {
public:
    explicit TaskPool(std::size_t threadCount);
    ~TaskPool() override;
    TaskPool(const TaskPool&) = delete;
    TaskPool& operator=(const TaskPool&) = delete;

    std::size_t threadCount() const { return workers_.size(); }

    template <typename Work> auto submit(Work work) -> TaskFuture<std::invoke_result_t<Work&>> {
        return submitTask(*this, std::move(work));
    }
    void execute(std::function<void()> job) override;

private:
    void enqueue(std::function<void()> job);
    void workLoop();

    std::mutex guard_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

// The process's pool: two workers, or none where the machine offers no threads.
TaskPool& backgroundTasks();

} // namespace tavro::platform
