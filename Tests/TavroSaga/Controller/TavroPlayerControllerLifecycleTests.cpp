/*
 * Follows the controller from begin play through a new campaign to end play, and also checks its
 * replay progress, ambience sample and view footprint. Building an FControllerWorld already runs
 * begin play, so the journal starts out with the start-up steps, and tests of a later step clear
 * it first. The unattended flag belongs to the process and shapes the shell that start-up creates,
 * so it has to be set before the world is built.
 */
#include "ControllerFakes.h"

#include "TavroSaga/Controller/TavroMapPlane.h"
#include "TavroSaga/Geometry/HexLayout.h"

#include "Platform/Base/ProcessFlags.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tavro::saga::testing {
namespace {

// Lifts the plane centre of a hex to a ground point at height 0, so that it can be multiplied with
// the three-dimensional pan direction.
platform::Vector3 CentreOf(tavro::HexCoord Hex) {
    const MapPlaneVector Centre = HexCentreOnPlane(Hex);
    return {Centre.x, Centre.y, 0.0};
}

// Keeps, in their order, the lines that do not begin with Prefix. With "map" it drops the likes of
// "map refresh" and "map selection", so a test can fix the order of the remaining steps without
// fixing the map's.
std::vector<std::string> Without(const Journal& Log, std::string_view Prefix) {
    std::vector<std::string> Kept;
    std::copy_if(Log.begin(), Log.end(), std::back_inserter(Kept),
                 [&](const std::string& Line) { return !Line.starts_with(Prefix); });
    return Kept;
}

TEST(PlayerControllerLifecycle, BeginPlayStartsTheDefaultCampaignAndAddsOneShell) {
    platform::ProcessFlags::setUnattendedForTesting(true);
    FControllerWorld Play;
    ASSERT_NE(Play.Controller, nullptr);
    ASSERT_NE(Play.Pawn, nullptr);
    const presentation_v9::PresentationSnapshot& Snapshot =
        Play.Controller->GetCampaignSession()->GetPresentation();
    // front() needs at least one element, and the expected journal below is built from that
    // party's hex.
    ASSERT_FALSE(Snapshot.explorers.empty());
    const presentation_v9::PresentationExplorer& Party = Snapshot.explorers.front();
    const std::string PartyHex = std::to_string(Party.location.q) + "," + std::to_string(Party.location.r);

    // Unattended: the shell shows no menu and no studio intro.
    EXPECT_EQ(Play.Log, (Journal{"spawn map", "refresh 1", "map refresh 1 mode 0", "mastered art",
                                 "select hex " + PartyHex, "map selection " + PartyHex + " 1", "create shell",
                                 "viewport add shell 100"}));
    EXPECT_EQ(Play.Controller->AtlasStatusText, "12 Atlas records loaded from the base pack.");
    EXPECT_EQ(Play.Controller->SelectedParty, Party.id);
    // The start-up campaign runs without counting as started; a successful StartDefaultCampaign
    // sets this flag.
    EXPECT_FALSE(Play.Controller->bCampaignStarted);

    // Seed 909, radius 14: the world of the start-up campaign.
    EXPECT_EQ(Snapshot.mapRadius, 14);
    EXPECT_EQ(Play.Controller->GetCampaignSession()->GetMatchRules(),
              (tavro::MatchRules{3, 150, 1, 1, 1, 22}));
    // A hexagonal map of radius r has 3r(r + 1) + 1 tiles, here 3 x 14 x 15 + 1 = 631.
    EXPECT_EQ(Snapshot.tiles.size(), 3u * 14 * 15 + 1);

    // The camera stands over the party.
    const platform::Vector3 Over = Play.Pawn->worldPosition();
    // A step in q moves x by 100 times the square root of 3, and a step in r moves x by half of
    // that and y by 150. Neighbouring centres are therefore equally far apart: the square root of
    // 86.6 squared plus 150 squared is 173.2 again.
    EXPECT_NEAR(Over.x, Party.location.q * 173.20508075688772 + Party.location.r * 86.60254037844386, 1e-9);
    EXPECT_NEAR(Over.y, Party.location.r * 150.0, 1e-9);

    // A second call makes no second shell and adds none.
    Play.Log.clear();
    Play.Controller->CreateGameShell(true);
    EXPECT_TRUE(Play.Log.empty());
    // Put back because the flag outlives this world and would change the shell in tests that run
    // later.
    platform::ProcessFlags::setUnattendedForTesting(false);
}

TEST(PlayerControllerLifecycle, TheStudioIntroPlaysOncePerProcess) {
    struct Case {
        bool bNotUnattended, bUnattended, bSwitch, bPlayedBefore;
        bool bPlays;
    };
    // The first row is the one that plays. Each of the others changes a single input of it, so
    // every input is shown to stop the intro by itself.
    for (const Case& Each : {Case{true, false, false, false, true}, Case{true, false, false, true, false},
                             Case{false, false, false, false, false}, Case{true, true, false, false, false},
                             Case{true, false, true, false, false}}) {
        bool bPlayed = Each.bPlayedBefore;
        EXPECT_EQ(ATavroPlayerController::ShouldPlayStudioIntro(Each.bNotUnattended, Each.bUnattended,
                                                                Each.bSwitch, bPlayed),
                  Each.bPlays);
        // The call writes through bPlayed. An intro that is held back does not use up the one
        // play: the flag turns true only when the intro runs and otherwise keeps its value.
        EXPECT_EQ(bPlayed, Each.bPlayedBefore || Each.bPlays);
    }

    // Two plays in one process: whatever came before, the second shell never gets the intro.
    platform::ProcessFlags::setUnattendedForTesting(false);
    { FControllerWorld First; }
    // The first world is gone by now, so the memory of a played intro has to outlive the
    // controller that played it.
    FControllerWorld Second;
    // find compares whole lines, so a shell created with the menu and anything more would not
    // match.
    EXPECT_NE(std::find(Second.Log.begin(), Second.Log.end(), "create shell menu"), Second.Log.end());
}

TEST(PlayerControllerLifecycle, AFailedAtlasLoadIsSaidAndPlayGoesOn) {
    FControllerWorld Play;
    auto Atlas = std::make_shared<FFixedAtlas>(false, 0, "historical entries: missing file");
    FTavroControllerServices Services;
    Services.Atlas = Atlas;
    // The services are handed over at spawn because the controller loads the atlas during its
    // begin play: the status text is already there when spawnActor returns.
    ATavroPlayerController& Controller =
        Play.World.spawnActor<ATavroPlayerController>(platform::Transform::identity(), Services);
    EXPECT_EQ(Controller.AtlasStatusText, "Atlas unavailable: historical entries: missing file");
    EXPECT_EQ(Controller.GetAtlas()->GetRecordCount(), 0);
    EXPECT_TRUE(Controller.GetCampaignSession()->IsCampaignRunning());
}

TEST(PlayerControllerLifecycle, EndPlayTakesTheShellOffTheViewport) {
    FControllerWorld Play;
    Play.Log.clear();
    Play.World.endPlay(platform::PlayEndCause::Quitting);
    // The pending assault is cancelled while the shell is still on the viewport. The map's lines
    // are filtered out, so their place among these steps is left open.
    EXPECT_EQ(Without(Play.Log, "map"), (Journal{"shell cancel assault", "viewport remove shell"}));
    EXPECT_EQ(Play.Controller->Shell, nullptr);
}

TEST(PlayerControllerLifecycle, AStartedCampaignResetsTheInterfaceAndCountsAsStarted) {
    FControllerWorld Play;
    ATavroPlayerController& Controller = *Play.Controller;
    // These fields are all moved off their defaults first, so the expectations below show a reset
    // and not a value that was never touched.
    Controller.bAtlasOpen = Controller.bTreasuryOpen = true;
    Controller.bMatchResultShown = true;
    Controller.SelectedUnit = 77;
    Controller.TargetingMode = ETavroTargetingMode::Attack;
    Controller.SetAsideThisTurn.insert(5);
    Controller.ResearchPlan = {3, 4};
    Controller.PausedSavePayload = {1, 2, 3};
    Play.Log.clear();

    const tavro::MatchRules Rules{3, 150, 1, 1, 1, 22};
    ASSERT_TRUE(Controller.StartDefaultCampaign(2, 2, 1, Rules));

    EXPECT_TRUE(Controller.bCampaignStarted);
    EXPECT_FALSE(Controller.bAtlasOpen || Controller.bTreasuryOpen || Controller.bMatchResultShown);
    EXPECT_EQ(Controller.SelectedUnit, 0u);
    EXPECT_EQ(Controller.TargetingMode, ETavroTargetingMode::None);
    EXPECT_TRUE(Controller.SetAsideThisTurn.empty());
    EXPECT_TRUE(Controller.ResearchPlan.empty());
    EXPECT_TRUE(Controller.PausedSavePayload.empty());
    // The old selection is not merely cleared: the first party of the new campaign becomes the
    // selected one.
    EXPECT_EQ(Controller.SelectedParty,
              Controller.GetCampaignSession()->GetPresentation().explorers.front().id);
    // The old map and shell state is reset before the new campaign is drawn. Only these four
    // opening lines and the closing "autosave" are compared, so the steps between them may change
    // without failing the test.
    const Journal Expected{"map reset", "shell reset", "refresh 1", "map refresh 1 mode 0"};
    EXPECT_TRUE(std::equal(Expected.begin(), Expected.end(), Play.Log.begin())) << Play.Log.front();
    EXPECT_EQ(Play.Log.back(), "autosave");

    // Every new campaign has seed 909: the same setup gives the same world.
    const std::vector<presentation_v9::PresentationTile> FirstWorld =
        Controller.GetCampaignSession()->GetPresentation().tiles;
    // FirstWorld is a copy, so the second start cannot alter what its own tiles are compared with.
    ASSERT_TRUE(Controller.StartDefaultCampaign(2, 2, 1, Rules));
    EXPECT_EQ(Controller.GetCampaignSession()->GetPresentation().tiles, FirstWorld);

    // A refused start changes nothing but the holder's status.
    Controller.bCampaignStarted = false;
    Play.Log.clear();
    // The third argument is 1 in the accepted starts and 0 here. The empty journal shows that the
    // refusal comes before the map and shell are reset, so a running campaign survives a bad
    // choice.
    EXPECT_FALSE(Controller.StartDefaultCampaign(2, 2, 0, Rules));
    EXPECT_FALSE(Controller.bCampaignStarted);
    EXPECT_TRUE(Play.Log.empty());
    EXPECT_EQ(Controller.GetCampaignSession()->GetStatusText(), "Campaign world-map selection is invalid.");
}

TEST(PlayerControllerLifecycle, ReplayProgressDividesByAtLeastOneStep) {
    FControllerWorld Play;
    // With no pending load there are no steps to count, and the progress is 0.
    EXPECT_EQ(Play.Controller->GetReplayVerificationProgress(), 0.0f);
    Play.Controller->PendingLoad = std::make_shared<FTavroPendingLoad>();
    struct Case {
        std::uint64_t Completed, Total;
        float Progress;
    };
    // A total of 0 is divided as 1: 0 of 0 gives 0, and 3 of 0 gives 3, which is held to 1.
    // Likewise 9 of 4 is 2.25 and is held to 1, so the result stays between 0 and 1.
    for (const Case& Each : {Case{0, 0, 0.0f}, Case{3, 0, 1.0f}, Case{1, 4, 0.25f}, Case{9, 4, 1.0f}}) {
        Play.Controller->PendingLoad->CompletedSteps = Each.Completed;
        Play.Controller->PendingLoad->TotalSteps = Each.Total;
        EXPECT_EQ(Play.Controller->GetReplayVerificationProgress(), Each.Progress);
    }
}

TEST(PlayerControllerLifecycle, AnUnexploredMapSoundsOfNothing) {
    FControllerWorld Play;
    // Taken as a copy, so that hiding its tiles leaves the session's own presentation intact for
    // the comparison at the end.
    presentation_v9::PresentationSnapshot Snapshot = Play.Controller->GetCampaignSession()->GetPresentation();
    for (presentation_v9::PresentationTile& Tile : Snapshot.tiles) {
        Tile.visibility = 0;
    }
    ASSERT_FALSE(Snapshot.settlements.empty() && Snapshot.explorers.empty());
    const tavro::HexCoord Centre = Snapshot.explorers.front().location;
    const FTavroAmbienceSample Sample = Play.Controller->CollectNearbyTiles(Snapshot, Centre, 1.0f);
    EXPECT_EQ(Sample.Zoom, 1.0f);
    EXPECT_EQ(Sample.OpenWaterShare + Sample.CoastShare + Sample.WoodedShare + Sample.OpenLandShare +
                  Sample.RiverShare + Sample.SettlementNearness,
              0.0f);
    EXPECT_FALSE(Sample.bNearestSettlementCoastal);
    // The same view as the player sees it hears something.
    const FTavroAmbienceSample Known = Play.Controller->CollectNearbyTiles(
        Play.Controller->GetCampaignSession()->GetPresentation(), Centre, 1.0f);
    // Water and open land are added because the test does not depend on which of them lies around
    // the party.
    EXPECT_GT(Known.OpenWaterShare + Known.OpenLandShare, 0.0f);
}

TEST(PlayerControllerLifecycle, TheFootprintIsEmptyWhenACornerSeesTheSky) {
    FControllerWorld Play;
    const std::vector<tavro::HexCoord> Footprint = Play.Controller->GetViewFootprint();
    ASSERT_EQ(Footprint.size(), 4u);
    // The top of the screen looks farther along the camera's heading than its bottom.
    const auto Ahead = [](tavro::HexCoord Hex) {
        // The projection on the forward pan direction orders hexes by how far ahead they lie.
        return CentreOf(Hex).dot(PanDirection(ETavroPanAxis::Forward));
    };
    // Entries 0 and 1 are the top corners of the screen, 2 and 3 the bottom ones; callers depend
    // on this order.
    EXPECT_GT(Ahead(Footprint[0]), Ahead(Footprint[3]));
    EXPECT_GT(Ahead(Footprint[1]), Ahead(Footprint[2]));

    // Tilted nearly level, the top corners look above the horizon.
    Play.Pawn->SpringArm->setLocalOrientation(platform::Orientation{-5.0, -35.0, 0.0});
    // At 5 degrees below level the rays through the top corners rise and never meet the ground.
    // The whole footprint is then empty, so there is no list of two corners to handle.
    EXPECT_TRUE(Play.Controller->GetViewFootprint().empty());

    // The steep pitch comes back first, so that the empty result below is owed to the viewport of
    // width 0 and not to the horizon.
    Play.Pawn->SpringArm->setLocalOrientation(platform::Orientation{-58.0, -35.0, 0.0});
    Play.World.viewport().setSize({0, 720});
    EXPECT_TRUE(Play.Controller->GetViewFootprint().empty());
}

} // namespace
} // namespace tavro::saga::testing
