/*
 * Checks the queue that runs save writes on a single worker thread. Submit hands over a job and
 * returns a future that carries its end or its exception, WaitUntilIdle blocks until the queue is
 * empty, and the destructor finishes what is still queued.
 */
#include "TavroSaga/Storage/TavroSaveWriter.h"

#include <gtest/gtest.h>

#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

namespace tavro::saga {
namespace {

TEST(SaveWriter, RunsEveryWriteOffTheCallersThreadOneAfterAnotherInOrder) {
    FTavroSaveWriter Writer;
    std::vector<int> Order;
    std::vector<std::thread::id> Threads;
    for (int Each = 0; Each < 5; ++Each) {
        // Each is copied because the loop moves on before the job runs. The vectors need no lock:
        // one worker fills them, and the test reads them only after WaitUntilIdle.
        Writer.Submit([&, Each] {
            Order.push_back(Each);
            Threads.push_back(std::this_thread::get_id());
        });
    }
    Writer.WaitUntilIdle();
    EXPECT_EQ(Order, (std::vector<int>{0, 1, 2, 3, 4}));
    ASSERT_EQ(Threads.size(), 5u);
    for (const std::thread::id Thread : Threads) {
        EXPECT_NE(Thread, std::this_thread::get_id());
        EXPECT_EQ(Thread, Threads.front()) << "one worker";
    }
}

TEST(SaveWriter, AWriteThatThrowsSaysSoAndTheNextStillRuns) {
    FTavroSaveWriter Writer;
    std::future<void> Failed = Writer.Submit([] { throw std::runtime_error("disk gone"); });
    bool bRan = false;
    Writer.Submit([&] { bRan = true; }).wait();
    EXPECT_THROW(Failed.get(), std::runtime_error);
    EXPECT_TRUE(bRan);
}

TEST(SaveWriter, ALeavingWriterFinishesEveryQueuedWrite) {
    std::promise<void> Gate;
    std::shared_future<void> Opened = Gate.get_future().share();
    int Written = 0;
    {
        FTavroSaveWriter Writer;
        // Keeps the worker busy so that the three counting jobs queue up behind it. The gate must
        // open before the writer leaves scope, or its destructor would wait forever.
        Writer.Submit([Opened] { Opened.wait(); });
        for (int Each = 0; Each < 3; ++Each) {
            Writer.Submit([&] { ++Written; });
        }
        Gate.set_value();
    }
    EXPECT_EQ(Written, 3);
}

} // namespace
} // namespace tavro::saga
