#include "Platform/Base/FileLock.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tavro::platform {
namespace {

using test::TemporaryFolder;

TEST(FileLock, AHeldLockRefusesAnotherOpenFileUntilItsHolderLetsGo) {
    TemporaryFolder folder;
    const std::string path = folder.file("game.lock");
    {
        Outcome<FileLock> first = FileLock::take(path);
        ASSERT_TRUE(first) << first.failure().message;
        const Outcome<FileLock> second = FileLock::take(path);
        ASSERT_FALSE(second);
        EXPECT_EQ(second.failure().systemError, EWOULDBLOCK);
        // Moved, the lock stays held.
        FileLock moved = std::move(first).value();
        EXPECT_FALSE(FileLock::take(path));
    }
    EXPECT_TRUE(FileLock::take(path));
    EXPECT_FALSE(FileLock::take(folder.file("missing/game.lock")));
}

// A holder killed outright leaves the file behind, and the lock free.
TEST(FileLock, AKilledHolderLeavesNoStaleLock) {
    TemporaryFolder folder;
    const std::string path = folder.file("game.lock");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Only calls that are safe after a fork: the lock as the game's holds it, then a wait to be killed.
        const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        const char held = descriptor >= 0 && ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 ? 'y' : 'n';
        (void)!::write(ready[1], &held, 1);
        for (;;) {
            ::pause();
        }
    }
    ::close(ready[1]);
    char held = 0;
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(held, 'y');
    const Outcome<FileLock> whileHeld = FileLock::take(path);
    ASSERT_FALSE(whileHeld);
    EXPECT_EQ(whileHeld.failure().systemError, EWOULDBLOCK);

    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(FileLock::take(path));
}

} // namespace
} // namespace tavro::platform
