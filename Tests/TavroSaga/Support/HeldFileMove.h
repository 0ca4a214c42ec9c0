#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace tavro::saga::test {

// Holds the first file move made off the test's own thread until the test releases it, so that a test can
// look at the game while a save is half written. A move on the test's thread is noted and never held, so a
// write that wrongly runs there fails the test instead of hanging it.
class FHeldFileMove {
public:
    void Hold() {
        std::unique_lock Lock(Guard);
        if (bReached) {
            return;
        }
        bReached = true;
        Mover = std::this_thread::get_id();
        Changed.notify_all();
        if (Mover != TestThread) {
            Changed.wait(Lock, [this] { return bReleased; });
        }
    }
    // The thread that made the held move; a default id when none came within a long while.
    std::thread::id AwaitMover() {
        std::unique_lock Lock(Guard);
        Changed.wait_for(Lock, std::chrono::seconds(30), [this] { return bReached; });
        return Mover;
    }
    void Release() {
        {
            const std::lock_guard Lock(Guard);
            bReleased = true;
        }
        Changed.notify_all();
    }
    ~FHeldFileMove() { Release(); }

private:
    std::mutex Guard;
    std::condition_variable Changed;
    bool bReached = false;
    bool bReleased = false;
    std::thread::id Mover;
    const std::thread::id TestThread = std::this_thread::get_id();
};

} // namespace tavro::saga::test
