/*
 * Drives whole frames through Play.Frame() and reads from the journal and the controller's fields
 * what each one did. The first three tests cover work put off to a later frame: a map refresh and
 * a follow-up for a unit, which wait for the animation, and in the follow-up's case for an
 * unblocked map too. The others feed mouse input between frames and check when a press becomes a
 * click, an order or a drag. A press and the movement after it need separate frames, because the
 * press records the ground that the drag then holds on to.
 */
#include "ControllerFakes.h"

#include <gtest/gtest.h>

namespace tavro::saga::testing {
namespace {

TEST(PlayerControllerTick, AFrameRunsItsStepsInOrder) {
    FControllerWorld Play;
    ATavroPlayerController& Controller = *Play.Controller;
    Controller.UnitIntroductions.Pending.push_back(FTavroUnitIntroduction{4, 0, 3, 1, {9}});
    Controller.bRefreshAfterAnimation = true;
    Controller.PendingFollowUp = 41;
    // The follow-up belongs to a turn; the current one lets it pass that check in the second
    // frame.
    Controller.PendingFollowUpTurn = Controller.GetCampaignSession()->GetPresentation().turn;
    Controller.SelectedParty = 0;
    Play.Log.clear();
    Play.Frame();
    // The card it opened blocks the map, so the follow-up waits for the next frame without it.
    EXPECT_EQ(Play.Log, (Journal{"soundscape", "complete load", "mastered art",
                                 "shell introduce 4 queued 0 first", "turn prompts", "refresh 0",
                                 "map refresh 0 mode 0", "map selection 4,-9 1", "hover"}));
    EXPECT_TRUE(Controller.bIntroductionCardOpen);
    EXPECT_FALSE(Controller.bRefreshAfterAnimation);
    EXPECT_EQ(Controller.PendingFollowUp, 41u);

    // The card's entry leaves the queue only when it is dismissed.
    Controller.bIntroductionCardOpen = false;
    // Left pending, the entry could open the card again and block the follow-up once more.
    Controller.UnitIntroductions.Pending.clear();
    Play.Log.clear();
    Play.Frame();
    // The first frame spent the refresh flag, so no refresh lines come back, and the follow-up
    // runs ahead of the hover step.
    EXPECT_EQ(Play.Log, (Journal{"soundscape", "complete load", "mastered art", "turn prompts",
                                 "follow-up 41", "hover"}));
    EXPECT_EQ(Controller.PendingFollowUp, 0u);
}

TEST(PlayerControllerTick, TheRefreshAndTheFollowUpWaitForTheAnimation) {
    FControllerWorld Play;
    ATavroPlayerController& Controller = *Play.Controller;
    Controller.bRefreshAfterAnimation = true;
    Controller.PendingFollowUp = 41;
    Controller.SelectedParty = 0;
    Play.Map->bAnimating = true;
    Play.Log.clear();
    Play.Frame();
    // A running animation holds back the refresh and the follow-up alone; the sound, loading,
    // prompt and hover steps go on.
    EXPECT_EQ(Play.Log, (Journal{"soundscape", "complete load", "mastered art", "turn prompts", "hover"}));
    EXPECT_TRUE(Controller.bRefreshAfterAnimation);
    EXPECT_EQ(Controller.PendingFollowUp, 41u);
}

TEST(PlayerControllerTick, TheFollowUpGoesOnOnlyWhenNothingMovedMeanwhile) {
    struct Case {
        const char* Name;
        double CameraDrift;
        std::uint64_t TurnShift;
        tavro::EntityId OtherSelection;
        bool bBlocked;
        bool bFollows;
    };
    // A drift of 0.01 still follows and 0.011 does not, which pins the camera tolerance between
    // them. Each refused row changes one condition of the first.
    for (const Case& Each :
         {Case{"still", 0.0, 0, 0, false, true}, Case{"within tolerance", 0.01, 0, 0, false, true},
          Case{"camera moved", 0.011, 0, 0, false, false}, Case{"another turn", 0.0, 1, 0, false, false},
          Case{"another unit", 0.0, 0, 99, false, false}, Case{"map blocked", 0.0, 0, 0, true, false}}) {
        FControllerWorld Play;
        ATavroPlayerController& Controller = *Play.Controller;
        Controller.SelectedParty = 0;
        // A 0 in the table means that unit 41, the one to be followed up, is still selected.
        Controller.SelectedUnit = Each.OtherSelection == 0 ? 41 : Each.OtherSelection;
        Controller.PendingFollowUp = 41;
        Controller.PendingFollowUpTurn =
            Controller.GetCampaignSession()->GetPresentation().turn + Each.TurnShift;
        // The first test leaves this unset, and its follow-up runs without a recorded camera. Here
        // the recorded position counts.
        Controller.PendingFollowUpHadPawn = true;
        const platform::Vector3 Camera = Play.Pawn->worldPosition();
        // The recorded position is shifted instead of the pawn, so the distance is exact and no
        // camera movement enters the frame.
        Controller.PendingFollowUpCamera = Camera + platform::Vector3{0.0, Each.CameraDrift, 0.0};
        Controller.bAtlasOpen = Each.bBlocked;
        Play.Log.clear();
        Play.Frame();
        const bool bFollowed = std::find(Play.Log.begin(), Play.Log.end(), "follow-up 41") != Play.Log.end();
        EXPECT_EQ(bFollowed, Each.bFollows) << Each.Name;
        // A blocked map keeps the follow-up for later; every other check spends it.
        EXPECT_EQ(Controller.PendingFollowUp, Each.bBlocked ? 41u : 0u) << Each.Name;
    }
}

// The screen's centre looks at the ground; a press there and a move of some pixels.
struct DragCase {
    double Pixels;
    bool bDrags;
};

TEST(PlayerControllerTick, APressBecomesADragAtEightPixels) {
    // The limit itself counts as a drag: 7 pixels stay a press and 8 do not.
    for (const DragCase& Each : {DragCase{7.0, false}, DragCase{8.0, true}}) {
        for (const platform::Key Button : {platform::Key::MouseLeft, platform::Key::MouseRight}) {
            FControllerWorld Play;
            const platform::Vector3 Before = Play.Pawn->worldPosition();
            Play.Input.mouseMove(640, 360);
            Play.Input.buttonDown(Button);
            // This frame takes in the press at the centre; the next one measures the movement from
            // there.
            Play.Frame();
            ASSERT_TRUE(Play.Controller->bSelectPressed || Play.Controller->bDragPressed);
            Play.Input.mouseMove(640, 360 + Each.Pixels);
            Play.Frame();
            EXPECT_EQ(Play.Controller->bDragging, Each.bDrags) << Each.Pixels;
            EXPECT_EQ(Play.Pawn->worldPosition() != Before, Each.bDrags) << Each.Pixels;
            // Cleared so that only lines written on release can count as a click or an order.
            Play.Log.clear();
            Play.Input.buttonUp(Button);
            Play.Frame();
            // The two buttons act differently on release, so either kind of line counts as having
            // acted.
            const bool bActed = std::find_if(Play.Log.begin(), Play.Log.end(), [](const std::string& Line) {
                                    return Line.starts_with("click") || Line == "order at hex";
                                }) != Play.Log.end();
            // A press that became a drag neither clicks nor orders on release.
            EXPECT_EQ(bActed, !Each.bDrags) << Each.Pixels;
            EXPECT_FALSE(Play.Controller->bDragging);
        }
    }
}

TEST(PlayerControllerTick, TheDragKeepsTheGrabbedGroundUnderTheCursor) {
    FControllerWorld Play;
    Play.Input.mouseMove(640, 360);
    Play.Input.buttonDown(platform::Key::MouseLeft);
    Play.Frame();
    const platform::Vector3 Grabbed = Play.Controller->SelectPressPoint;
    Play.Input.mouseMove(700, 420);
    Play.Frame();
    // Deprojected after the frame, so the camera is already where the drag has put it. Had it
    // stayed behind, the cursor's new place would meet other ground than the point grabbed.
    platform::Vector3 UnderCursor;
    ASSERT_TRUE(Play.Controller->DeprojectCursorToMap(UnderCursor));
    EXPECT_TRUE(UnderCursor.nearlyEquals(Grabbed, 1e-6)) << UnderCursor.x << ", " << UnderCursor.y;
}

TEST(PlayerControllerTick, ABlockedMapDropsAPressThatWouldDrag) {
    FControllerWorld Play;
    const platform::Vector3 Before = Play.Pawn->worldPosition();
    Play.Input.mouseMove(640, 360);
    Play.Input.buttonDown(platform::Key::MouseLeft);
    Play.Frame();
    Play.Controller->bTreasuryOpen = true;
    // 40 pixels are far beyond the limit of 8, so nothing but the open treasury can stop this
    // drag.
    Play.Input.mouseMove(640, 400);
    Play.Frame();
    // The press is dropped and not merely paused, so closing the treasury with the button still
    // down leaves nothing to drag from.
    EXPECT_FALSE(Play.Controller->bSelectPressed);
    EXPECT_FALSE(Play.Controller->bDragging);
    EXPECT_EQ(Play.Pawn->worldPosition(), Before);
}

} // namespace
} // namespace tavro::saga::testing
