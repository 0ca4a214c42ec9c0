/*
 * Checks how DescribeAttackRefusal turns a refused verdict into a sentence: one rejection reason
 * has fixed wording of its own, and another passes the core's message through.
 */
#include "TavroSaga/Session/TavroCampaignSession.h"

#include "Rules/AttackRejections.h"

#include <gtest/gtest.h>

#include <string>

namespace tavro::saga {
namespace {

// Wraps reason and message as a refused verdict, so the rows need no running campaign.
tavro::CommandVerdict refused(std::uint32_t reason, const std::string& message) {
    return tavro::CommandVerdict::refused(tavro::CommandRejection{reason, message});
}

TEST(PreviewsRefusal, BrokenWallsIgnoreTheCoreWording) {
    const struct {
        const char* name;
        tavro::CommandVerdict verdict;
        std::string expected;
    } cases[] = {
        {"walls down, with a core message",
         refused(tavro::kRejectCaptureNeedsMelee, "ranged units cannot capture"),
         "City defenses are already broken; finish with a melee ground unit."},
        {"walls down, without a message", refused(tavro::kRejectCaptureNeedsMelee, ""),
         "City defenses are already broken; finish with a melee ground unit."},
        {"another refusal keeps the core's message", refused(26, "unit 9 does not exist"),
         "unit 9 does not exist"},
    };
    // Pins the code behind kRejectCaptureNeedsMelee to 40, so a renumbering shows up here.
    EXPECT_EQ(cases[0].verdict.code, 40);
    for (const auto& c : cases) {
        EXPECT_EQ(FTavroCampaignSession::DescribeAttackRefusal(c.verdict), c.expected) << c.name;
    }
}

} // namespace
} // namespace tavro::saga
