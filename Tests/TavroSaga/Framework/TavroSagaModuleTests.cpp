#include "TavroSaga/Framework/TavroConsoleEntries.h"
#include "TavroSaga/Framework/TavroSagaModule.h"

#include "Platform/Base/FatalError.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace tavro::saga {
namespace {

// A type of its own lets the catch below take only what the hook raised; another runtime error
// would still fail the test.
struct FatalRaised : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Swaps the process-wide hook for the object's lifetime and puts the previous one back, even when
// an exception leaves the scope.
class ThrowingFatalHook {
public:
    ThrowingFatalHook()
        : Previous(platform::setFatalErrorHook(
              [](std::string_view Message) { throw FatalRaised(std::string(Message)); })) {}
    ~ThrowingFatalHook() { platform::setFatalErrorHook(std::move(Previous)); }

private:
    platform::FatalErrorHook Previous;
};

// What start-up raised: the fatal error's message, or empty when the module came up.
std::string StartUp(FTavroCoreBoundary Boundary) {
    // Declared before the module, so the throwing hook is in place for the module's construction,
    // start-up and destruction.
    ThrowingFatalHook Hook;
    FTavroSagaModule Module(std::move(Boundary));
    try {
        // The hook throws from inside this call, so start-up ends at the first fatal error and its
        // message becomes the result.
        Module.StartupModule();
    } catch (const FatalRaised& Raised) {
        return Raised.what();
    }
    return {};
}

TEST(SagaModule, TheRealCoreComesUpWithoutAFatalError) {
    EXPECT_EQ(StartUp(FTavroCoreBoundary::Core()), "");
}

// The first two cases fail while creating the session, so the hash must not be asked for. The last
// two create it and fail on the hash. All four end in the same sentence.
TEST(SagaModule, AFailingCoreStopsStartUpWithItsSentence) {
    struct Case {
        std::uint8_t CreateStatus;
        std::uint8_t HashStatus;
        bool bHashAsked;
    };
    for (const Case& Each : {Case{tavro::kSessionFailed, tavro::kSessionDone, false},
                             Case{tavro::kSessionBadArgument, tavro::kSessionDone, false},
                             Case{tavro::kSessionDone, tavro::kSessionNoCampaign, true},
                             Case{tavro::kSessionDone, tavro::kSessionFailed, true}}) {
        // Both are fresh for each case, and the callbacks write to them by reference, so they can
        // be read after start-up has failed.
        bool bHashAsked = false;
        std::uint64_t WindowAsked = 0;
        const FTavroCoreBoundary Failing{[&](tavro::CampaignSession&, std::uint64_t, std::uint64_t Window) {
                                             WindowAsked = Window;
                                             return Each.CreateStatus;
                                         },
                                         [&](const tavro::CampaignSession&, std::uint64_t&) {
                                             bHashAsked = true;
                                             return Each.HashStatus;
                                         }};
        EXPECT_EQ(StartUp(Failing), "TavroCore session boundary startup smoke failed.");
        // The value starts at 0, so 4096 also proves that the create callback was called.
        EXPECT_EQ(WindowAsked, 4096u);
        EXPECT_EQ(bHashAsked, Each.bHashAsked);
    }
}

TEST(ConsoleEntries, TheAnimationRateAndTheHexCommandsAreRegisteredOnce) {
    platform::ConsoleRegistry Registry;
    ASSERT_TRUE(RegisterTavroConsoleEntries(Registry));
    const platform::ConsoleVariable* Rate = Registry.findVariable("Tavro.UnitAnimationRate");
    ASSERT_NE(Rate, nullptr);
    EXPECT_EQ(std::get<float>(Rate->value), 1.0f);
    EXPECT_EQ(Rate->flags, platform::ConsoleFlags::Cheat);
    EXPECT_EQ(Rate->help, "Cosmetic animation review rate. Does not change simulation or movement budgets.");
    // A second registration in the same registry is refused and reported as false.
    EXPECT_FALSE(RegisterTavroConsoleEntries(Registry));

    // The hex commands run and change nothing.
    EXPECT_TRUE(Registry.execute("TavroSelectHex 3 -2").ok());
    EXPECT_TRUE(Registry.execute("TavroMoveTo 0 0").ok());
    EXPECT_TRUE(Registry.execute("TavroViewHex -7 1").ok());
    // Looked up again after the commands, to show that the rate still has its default.
    EXPECT_EQ(std::get<float>(Registry.findVariable("Tavro.UnitAnimationRate")->value), 1.0f);
}

// Exactly two arguments are required, and both must parse as whole 32-bit numbers.
TEST(ConsoleEntries, TheHexCommandsReadTwoSigned32BitIntegers) {
    struct Case {
        std::vector<std::string> Arguments;
        bool bRead;
        std::int32_t Q;
        std::int32_t R;
    };
    // Both ends of the range are accepted. 2147483648 is one past the maximum and is refused, not
    // wrapped to a negative number.
    for (const Case& Each :
         {Case{{"3", "-2"}, true, 3, -2}, Case{{"-2147483648", "2147483647"}, true, INT32_MIN, INT32_MAX},
          Case{{"3"}, false, 0, 0}, Case{{"3", "-2", "1"}, false, 0, 0},
          Case{{"3", "2147483648"}, false, 0, 0}, Case{{"x", "1"}, false, 0, 0}}) {
        const std::optional<FTavroHexArguments> Hex = ReadHexArguments(Each.Arguments);
        // Stops on a mismatch; the refused cases have no coordinates to compare, so the values are
        // read only when present.
        ASSERT_EQ(Hex.has_value(), Each.bRead);
        if (Hex) {
            EXPECT_EQ(Hex->Q, Each.Q);
            EXPECT_EQ(Hex->R, Each.R);
        }
    }
}

} // namespace
} // namespace tavro::saga
