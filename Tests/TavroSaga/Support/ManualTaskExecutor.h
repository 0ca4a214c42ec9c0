#pragma once

#include "Platform/Base/BackgroundTasks.h"

#include <cstddef>
#include <deque>
#include <functional>

namespace tavro::saga::testing {

// Background work that waits until the test lets it run, on the test's own thread.
class FManualTaskExecutor : public platform::TaskExecutor {
public:
    void execute(std::function<void()> Job) override { Jobs.push_back(std::move(Job)); }
    // Runs every waiting job; answers how many ran.
    std::size_t RunAll() {
        std::size_t Count = 0;
        while (!Jobs.empty()) {
            std::function<void()> Job = std::move(Jobs.front());
            Jobs.pop_front();
            Job();
            ++Count;
        }
        return Count;
    }
    std::deque<std::function<void()>> Jobs;
};

} // namespace tavro::saga::testing
