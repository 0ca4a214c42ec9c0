/*
 * Checks the parts that depend on the machine: identifiers, the clock, the user's folders and the
 * opening of links. The clock and the folders can each be overridden for the whole process, so a
 * test that installs an override clears it again before it ends. Links go through a launcher that
 * records its arguments, which shows what would be started without starting it.
 */
#include "Platform/Base/Guid.h"
#include "Platform/Base/UrlOpener.h"
#include "Platform/Base/UserFolders.h"
#include "Platform/Base/UtcClock.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace tavro::platform {
namespace {

TEST(Guid, ThirtyTwoLowerCaseDigitsThatDoNotRepeat) {
    const Guid a = newGuid().value();
    const Guid b = newGuid().value();
    EXPECT_NE(a, b);
    EXPECT_FALSE(a.isZero());
    const std::string hex = a.toLowerHex();
    ASSERT_EQ(hex.size(), 32u);
    EXPECT_EQ(hex.find_first_not_of("0123456789abcdef"), std::string::npos);
    // The bytes left alone read as zero. Byte 0 is printed first, and 0x01 keeps its leading zero
    // as "01", which is how 16 bytes always give 32 digits.
    Guid fixed;
    fixed.bytes[0] = 0xAB;
    fixed.bytes[15] = 0x01;
    EXPECT_EQ(fixed.toLowerHex(), "ab000000000000000000000000000001");
}

TEST(UtcClock, TicksAndCalendarFieldsOfKnownMoments) {
    EXPECT_EQ((UtcTime{0, 0}.ticksSince1601()), 116444736000000000);
    EXPECT_EQ(UtcTime::fromTicksSince1601(116444736000000000), (UtcTime{0, 0}));
    // One tick more becomes 100 nanoseconds, the length of a tick.
    EXPECT_EQ(UtcTime::fromTicksSince1601(116444736000000001), (UtcTime{0, 100}));
    EXPECT_EQ(UtcTime::fromTicksSince1601(0).secondsSinceEpoch, -11644473600);

    // 3661 seconds are one hour, one minute and one second, so each clock field must read 1.
    const UtcDateTime date = toDateTime(UtcTime{1797638400 + 3661, 0}); // 2026-12-19 01:01:01
    EXPECT_EQ(date.year, 2026);
    EXPECT_EQ(date.month, 12);
    EXPECT_EQ(date.day, 19);
    EXPECT_EQ(date.hour, 1);
    EXPECT_EQ(date.minute, 1);
    EXPECT_EQ(date.second, 1);
    const UtcDateTime leap = toDateTime(UtcTime{951782400, 0}); // 2000-02-29
    EXPECT_EQ(leap.month, 2);
    EXPECT_EQ(leap.day, 29);
    // A moment before 1970 has to round down to the earlier day: -1 is 23:59:59 on the last day of
    // 1969. Division that truncates toward zero would stay on day 0 with a negative second.
    const UtcDateTime before = toDateTime(UtcTime{-1, 0});
    EXPECT_EQ(before.year, 1969);
    EXPECT_EQ(before.second, 59);
}

TEST(UtcClock, ATestClockReplacesTheSystemOne) {
    const FixedUtcClock fixed(UtcTime{1234, 5});
    setUtcClockForTesting(&fixed);
    EXPECT_EQ(utcClock().now(), (UtcTime{1234, 5}));
    // The override holds the address of a local, so it must be cleared before that local is
    // destroyed. Null brings the system clock back.
    setUtcClockForTesting(nullptr);
    EXPECT_GT(utcClock().now().secondsSinceEpoch, 1700000000);
}

TEST(UserFolders, FollowTheXdgVariablesAndFallBackUnderHome) {
    ::setenv("HOME", "/home/player", 1);
    ::setenv("XDG_DATA_HOME", "/data", 1);
    ::unsetenv("XDG_CONFIG_HOME");
    UserFolders folders = UserFolders::fromEnvironment();
    EXPECT_EQ(folders.data, "/data");
    EXPECT_EQ(folders.config, "/home/player/.config");
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    // A relative path in the variable counts as if it were unset, so the folder under HOME is
    // used.
    EXPECT_EQ(UserFolders::fromEnvironment().data, "/home/player/.local/share");
    ::unsetenv("XDG_DATA_HOME");

    setUserFoldersForTesting(UserFolders{"/tmp/d", "/tmp/c"});
    EXPECT_EQ(userFolders().data, "/tmp/d");
    setUserFoldersForTesting(std::nullopt);
    // One slash ends up between the parts even if the first already has it. An absolute second
    // part replaces the first, and an empty first part adds no slash, so "b" stays relative.
    EXPECT_EQ(joinPath("/a/", "b"), "/a/b");
    EXPECT_EQ(joinPath("/a", "b/c"), "/a/b/c");
    EXPECT_EQ(joinPath("/a", "/abs"), "/abs");
    EXPECT_EQ(joinPath("", "b"), "b");
}

class RecordingLauncher final : public ProgramLauncher {
public:
    Status launch(const std::vector<std::string>& arguments) override {
        launched.push_back(arguments);
        return {};
    }
    std::vector<std::vector<std::string>> launched;
};

TEST(UrlOpener, OnlyHttpAndHttpsLinksReachTheLauncherAsOneArgument) {
    struct Case {
        const char* url;
        bool openable;
    };
    // The refused links fail on the scheme, on a missing host, or on a space, line break or
    // non-ASCII byte somewhere in the text.
    const Case cases[] = {
        {"https://example.org/atlas?entry=hoplite#top", true},
        {"HTTP://example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--help", false},
        {"https://example.org/$(reboot)", true}, // handed over as one argument, never to a shell
        {"-https://example.org", false},
        {"https://exa\xC3\xA9mple.org", false},
    };
    for (const Case& c : cases) {
        // A new launcher for each case keeps the count of launches from carrying over.
        RecordingLauncher launcher;
        const Status status = openUrl(launcher, c.url);
        EXPECT_EQ(status.ok(), c.openable) << c.url;
        if (c.openable) {
            ASSERT_EQ(launcher.launched.size(), 1u);
            EXPECT_EQ(launcher.launched[0], (std::vector<std::string>{"xdg-open", c.url}));
        } else {
            EXPECT_TRUE(launcher.launched.empty());
        }
    }
    // Every character here is acceptable, so the length of 3014 is what gets the link refused.
    EXPECT_FALSE(isOpenableUrl(std::string("https://a.org/") + std::string(3000, 'x')));
}

TEST(UrlOpener, TheSystemLauncherReportsAMissingProgram) {
    SystemProgramLauncher launcher;
    EXPECT_FALSE(launcher.launch({"/nonexistent/tavro-no-such-program"}));
    // An empty list names no program, which must come back as a failure too.
    EXPECT_FALSE(launcher.launch({}));
}

} // namespace
} // namespace tavro::platform
