/*
 * Checks how a process is started, steered and ended: its command line, its flags, its fatal
 * errors and its console. The flags and the fatal error hook are shared by the whole process, so
 * the tests put them back when done. Command lines and console registries are plain local objects
 * and need no such care.
 */
#include "Platform/Base/CommandLine.h"
#include "Platform/Base/ConsoleRegistry.h"
#include "Platform/Base/FatalError.h"
#include "Platform/Base/ProcessFlags.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tavro::platform {
namespace {

TEST(CommandLine, SwitchesInAnyCaseAndValuesThatReportPresence) {
    const CommandLine line({"-unattended", "NOSTUDIOINTRO", "TavroSaveDirectory=", "-Map=\"Eastern Sea\"",
                            "-Seed=909", "Flag=on"});
    EXPECT_TRUE(line.hasSwitch("Unattended"));
    EXPECT_TRUE(line.hasSwitch("NoStudioIntro"));
    EXPECT_FALSE(line.hasSwitch("TavroVisualQa"));
    // An argument with an equals sign is a value and does not count as a switch.
    EXPECT_FALSE(line.hasSwitch("Flag"));

    // Presence and content are separate answers: "TavroSaveDirectory=" is present with an empty
    // value, while a bare switch such as "-unattended" has no value at all.
    ASSERT_TRUE(line.value("TavroSaveDirectory").has_value());
    EXPECT_EQ(*line.value("tavrosavedirectory"), "");
    EXPECT_EQ(line.value("Map"), "Eastern Sea");
    EXPECT_EQ(line.value("seed"), "909");
    EXPECT_FALSE(line.value("Unattended").has_value());
    // The whole name has to match; "Se" must not find "Seed".
    EXPECT_FALSE(line.value("Se").has_value());
}

TEST(CommandLine, FromMainSkipsTheProgramName) {
    const char* argv[] = {"TavroSaga", "-Unattended"};
    const CommandLine line = CommandLine::fromMain(2, argv);
    EXPECT_EQ(line.arguments(), std::vector<std::string>{"-Unattended"});
}

TEST(ProcessFlags, TheUnattendedFlagFollowsTheSwitchAndTheTestSetter) {
    ProcessFlags::start(CommandLine({"-Unattended"}));
    EXPECT_TRUE(ProcessFlags::isUnattended());
    // A second start replaces what the first one set, so the switch does not linger.
    ProcessFlags::start(CommandLine(std::vector<std::string>{}));
    EXPECT_FALSE(ProcessFlags::isUnattended());
    ProcessFlags::setUnattendedForTesting(true);
    EXPECT_TRUE(ProcessFlags::isUnattended());
    ProcessFlags::setUnattendedForTesting(false);

    EXPECT_FALSE(ProcessFlags::quitRequested());
    ProcessFlags::requestQuit();
    EXPECT_TRUE(ProcessFlags::quitRequested());
    // The request would otherwise stay set for whatever runs next in this process.
    ProcessFlags::clearQuitRequest();
    EXPECT_FALSE(ProcessFlags::buildVersion().empty());
}

TEST(FatalError, AThrowingHookSeesTheMessageAndTheCallNeverReturns) {
    struct Fatal : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    // The setter hands back the hook it replaces, which is kept so that it can be restored at the
    // end.
    FatalErrorHook previous =
        setFatalErrorHook([](std::string_view message) { throw Fatal(std::string(message)); });
    EXPECT_THROW(
        {
            try {
                fatalError("the campaign state is lost");
            } catch (const Fatal& fatal) {
                EXPECT_STREQ(fatal.what(), "the campaign state is lost");
                // The inner catch checks the text, then throws again because EXPECT_THROW has to
                // see the exception itself to check its type.
                throw;
            }
        },
        Fatal);
    setFatalErrorHook(std::move(previous));
}

// The exit happens in a child process, so the test run goes on. GoogleTest runs suites whose names
// end in "DeathTest" before the others, and the last argument is matched against what the child
// wrote to stderr.
TEST(FatalErrorDeathTest, WithoutAHookTheProcessExitsNonZero) {
    EXPECT_EXIT(fatalError("broken content"), ::testing::ExitedWithCode(1), "broken content");
}

TEST(ConsoleRegistry, VariablesAndCommandsByNameInAnyCase) {
    ConsoleRegistry registry;
    ASSERT_TRUE(registry.addVariable("Tavro.UnitAnimationRate", 1.0f, "Cosmetic animation review rate.",
                                     ConsoleFlags::Cheat));
    // Names differing only in case are the same name, so the second registration is refused.
    EXPECT_FALSE(registry.addVariable("tavro.unitanimationrate", 2.0f, ""));
    std::vector<std::string> seen;
    ASSERT_TRUE(registry.addCommand("TavroMoveTo", "", [&](std::span<const std::string> arguments) {
        // The span only views the arguments, so they are copied to outlast the call.
        seen.assign(arguments.begin(), arguments.end());
    }));

    ASSERT_TRUE(registry.execute("tavro.unitanimationrate 0.5"));
    EXPECT_EQ(std::get<float>(registry.findVariable("Tavro.UnitAnimationRate")->value), 0.5f);
    EXPECT_FALSE(registry.execute("Tavro.UnitAnimationRate fast"));
    EXPECT_FALSE(registry.execute("Tavro.UnitAnimationRate 1 2"));
    // A refused line leaves the old value alone. 0.5 is exact in binary, so comparing for equality
    // is sound.
    EXPECT_EQ(std::get<float>(registry.findVariable("Tavro.UnitAnimationRate")->value), 0.5f);

    // Spaces around and between arguments are dropped, and "-4" arrives as an ordinary argument.
    ASSERT_TRUE(registry.execute("  tavromoveto  3 -4 "));
    EXPECT_EQ(seen, (std::vector<std::string>{"3", "-4"}));
    EXPECT_FALSE(registry.execute("NoSuchThing"));
    // A blank line asks for nothing and counts as success.
    EXPECT_TRUE(registry.execute("   "));
}

} // namespace
} // namespace tavro::platform
