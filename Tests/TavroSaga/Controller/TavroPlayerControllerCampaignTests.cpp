#include "ControllerFakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace tavro::saga::testing {
namespace {

TEST(PlayerControllerCampaign, TheReplayButtonVerifiesOnlyWhileTheMapTakesInput) {
    FControllerWorld Play;
    ATavroPlayerController& Controller = *Play.Controller;
    FTavroCampaignSession& Holder = *Controller.GetCampaignSession();
    ASSERT_TRUE(Holder.EndTurn());
    const std::string Unverified = "Replay: NOT VERIFIED since the latest command";
    ASSERT_EQ(Holder.GetReplayStatusText(), Unverified);

    Controller.bAtlasOpen = true;
    EXPECT_TRUE(Controller.VerifyReplay()) << "blocked: nothing happens";
    EXPECT_EQ(Holder.GetReplayStatusText(), Unverified);

    Controller.bAtlasOpen = false;
    EXPECT_TRUE(Controller.VerifyReplay());
    EXPECT_EQ(Holder.GetReplayStatusText(), "Replay: MATCH · 3 commands · 1 turn boundaries");
}

TEST(PlayerControllerCampaign, TheProjectPreviewIsTheHoldersOrderCheck) {
    FControllerWorld Play;
    ATavroPlayerController& Controller = *Play.Controller;
    EXPECT_EQ(Controller.PreviewSettlementProject(99, 1), "City does not exist");
    std::unique_ptr<FTavroCampaignSession> Kept = std::move(Controller.Session);
    EXPECT_EQ(Controller.PreviewSettlementProject(99, 1), "The session is unavailable.");
    Controller.Session = std::move(Kept);
}

} // namespace
} // namespace tavro::saga::testing
