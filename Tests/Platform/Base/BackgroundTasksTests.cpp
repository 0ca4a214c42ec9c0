/*
 * Checks how a task's result travels from a TaskPool to the TaskFuture that submit returns.
 * Atomics shared with the worker hold it at a known point, and the tests poll isReady, yielding
 * between looks, before they take the result.
 */
#include "Platform/Base/BackgroundTasks.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace tavro::platform {
namespace {

TEST(BackgroundTasks, APolledTaskBecomesReadyAndItsResultIsTakenOnce) {
    TaskPool pool(2);
    // Keeps the worker in its loop, so the two checks before the release cannot race with the task
    // finishing.
    std::atomic<bool> release{false};
    TaskFuture<int> future = pool.submit([&release] {
        while (!release) {
            std::this_thread::yield();
        }
        return 42;
    });
    EXPECT_FALSE(future.isReady());
    // Taking too early fails but does not use up the future: the later take still gets 42.
    EXPECT_FALSE(future.take());
    release = true;
    while (!future.isReady()) {
        std::this_thread::yield();
    }
    Outcome<int> taken = future.take();
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken.value(), 42);
    EXPECT_FALSE(future.isReady());
    EXPECT_FALSE(future.take());
}

TEST(BackgroundTasks, TheWorkerSeesTheCancelFlag) {
    TaskPool pool(1);
    CancelFlag cancel;
    std::atomic<bool> started{false};
    // The flag is captured by copy, so this passes only if copies share one cancelled state.
    TaskFuture<bool> future = pool.submit([cancel, &started] {
        started = true;
        while (!cancel.isCancelled()) {
            std::this_thread::yield();
        }
        return true;
    });
    // Waits until the task is running, so the cancel reaches it in mid-loop.
    while (!started) {
        std::this_thread::yield();
    }
    cancel.cancel();
    while (!future.isReady()) {
        std::this_thread::yield();
    }
    EXPECT_TRUE(future.take().value());
}

TEST(BackgroundTasks, WithNoThreadsTheTaskRunsInlineAndAThrowIsAFailure) {
    TaskPool pool(0);
    const std::thread::id caller = std::this_thread::get_id();
    TaskFuture<bool> sameThread = pool.submit([caller] { return std::this_thread::get_id() == caller; });
    ASSERT_TRUE(sameThread.isReady());
    EXPECT_TRUE(sameThread.take().value());

    TaskFuture<int> throwing = pool.submit([]() -> int { throw std::runtime_error("bad save"); });
    Outcome<int> outcome = throwing.take();
    ASSERT_FALSE(outcome);
    EXPECT_NE(outcome.failure().message.find("bad save"), std::string::npos);
    EXPECT_FALSE(TaskFuture<int>().take());
}

TEST(BackgroundTasks, QueuedTasksFinishBeforeThePoolStops) {
    std::vector<TaskFuture<int>> futures;
    {
        // The inner scope destroys the pool before the results are read; the takes below do not
        // poll, so all 20 tasks must have run by then.
        TaskPool pool(1);
        for (int i = 0; i < 20; ++i) {
            futures.push_back(pool.submit([i] { return i * i; }));
        }
    }
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(futures[static_cast<std::size_t>(i)].take().value(), i * i);
    }
}

} // namespace
} // namespace tavro::platform
