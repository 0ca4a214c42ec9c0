/*
 * Drives the pan and zoom state of the tech tree with plain numbers and no widget. Content size
 * and fit request are set first, and Tick then supplies the window size and applies the fit. Later
 * ticks repeat a pending fit or focus until a move such as a wheel notch or PanToX ends it. A
 * content point shows at its coordinate times the zoom less the pan, and the checks rebuild
 * expected positions from that.
 */
#include "TavroSaga/Research/TavroTechTreePanZoom.h"

#include <gtest/gtest.h>

namespace tavro::saga::test {
namespace {

using FRect = FTavroTechTreePanZoom::FRect;

// The margin of 20 applies above and below, so a window 720 high gives (720 - 40) / 810, about
// 0.84.
FTavroTechTreePanZoom TreeView(double Width, double Height) {
    FTavroTechTreePanZoom View;
    View.SetContentSize(9536, 862);
    View.SetFitRequest(810, 20);
    View.Tick(Width, Height);
    return View;
}

TEST(TechTreePanZoom, FitAndWheelAndMagnifyKeepTheZoomLimits) {
    struct Case {
        const char* Name;
        double Height;
        float Zoom;
    };
    // A height of 4000 asks for 3960 / 810, about 4.9, and a height of 100 for 60 / 810, about
    // 0.07, so both end at a limit.
    const Case Fits[] = {
        {"the usual window fits the tree less the margins", 720, 680.0f / 810},
        {"a very tall window stops at the upper limit", 4000, FTavroTechTreePanZoom::kMaxZoom},
        {"a tiny window stops at the lower limit", 100, FTavroTechTreePanZoom::kMinZoom},
    };
    for (const Case& Each : Fits) {
        EXPECT_FLOAT_EQ(TreeView(1280, Each.Height).Zoom(), Each.Zoom) << Each.Name;
    }
    FTavroTechTreePanZoom View = TreeView(1280, 720);
    // The second argument makes the wheel zoom when true and scroll when false.
    for (int Notch = 0; Notch < 40; ++Notch) {
        View.Wheel(1, true, 100, 100);
    }
    EXPECT_FLOAT_EQ(View.Zoom(), FTavroTechTreePanZoom::kMaxZoom);
    for (int Notch = 0; Notch < 40; ++Notch) {
        View.Wheel(-1, true, 100, 100);
    }
    EXPECT_FLOAT_EQ(View.Zoom(), FTavroTechTreePanZoom::kMinZoom);
    View.GestureMagnify(50, 10, 10);
    EXPECT_FLOAT_EQ(View.Zoom(), FTavroTechTreePanZoom::kMaxZoom);
    View.GestureMagnify(-0.99, 10, 10);
    EXPECT_FLOAT_EQ(View.Zoom(), FTavroTechTreePanZoom::kMinZoom);
}

TEST(TechTreePanZoom, PanStaysInsideTheContent) {
    // Content smaller than the window in both directions has no room to pan, so the jump and the
    // scroll must both end at 0.
    FTavroTechTreePanZoom Narrow;
    Narrow.SetContentSize(500, 300);
    Narrow.Tick(1280, 720);
    Narrow.PanToX(300);
    Narrow.GestureScroll(-400, -400);
    EXPECT_EQ(Narrow.PanX(), 0) << "narrower than the view: pinned to the left";
    EXPECT_EQ(Narrow.PanY(), 0);

    FTavroTechTreePanZoom View = TreeView(1280, 720);
    View.PanToX(1e9);
    // The content's right edge stops at the window's: at this zoom the largest pan is about 8005.5
    // - 1280 = 6725.5.
    EXPECT_DOUBLE_EQ(View.PanX(), View.Zoom() * 9536.0 - 1280);
    View.Wheel(3, false, 0, 0);
    EXPECT_EQ(View.PanY(), 0) << "wheel up at the top stays at the top";
}

TEST(TechTreePanZoom, AFarRightSelectionEndsSixteenInside) {
    FTavroTechTreePanZoom View = TreeView(1280, 720);
    View.SetFocusRectangle({9232, 314, 9456, 380});
    // The edge at 9456 lands at window x 1264 with a pan of about 6674. That is below the largest
    // pan, so the clamp does not eat into the margin.
    EXPECT_NEAR(View.Zoom() * 9456 - View.PanX(), 1280 - 16, 1e-3);
    // A rectangle wider than the view ends with its right edge in view.
    View.SetFocusRectangle({0, 0, 9000, 10});
    EXPECT_NEAR(View.Zoom() * 9000 - View.PanX(), 1280 - 16, 1e-3);
}

TEST(TechTreePanZoom, PendingFitAndFocusLastUntilThePlayerMoves) {
    FTavroTechTreePanZoom Fitted = TreeView(1280, 720);
    Fitted.Tick(1280, 900);
    EXPECT_FLOAT_EQ(Fitted.Zoom(), 860.0f / 810) << "a resize fits again";

    FTavroTechTreePanZoom Moved = TreeView(1280, 720);
    // This notch scrolls and leaves the zoom alone, yet it still ends the pending fit.
    Moved.Wheel(-1, false, 0, 0);
    EXPECT_FALSE(Moved.IsFitPending());
    Moved.Tick(1280, 900);
    EXPECT_FLOAT_EQ(Moved.Zoom(), 680.0f / 810) << "after a wheel notch a resize only clamps";

    FTavroTechTreePanZoom Focused = TreeView(1280, 720);
    Focused.SetFocusRectangle({9232, 314, 9456, 380});
    Focused.Tick(1000, 720);
    EXPECT_NEAR(Focused.Zoom() * 9456 - Focused.PanX(), 1000 - 16, 1e-3) << "the focus follows the resize";
    Focused.PanToX(0);
    EXPECT_FALSE(Focused.IsFocusPending());
}

TEST(TechTreePanZoom, ZoomingKeepsThePointUnderTheCursor) {
    struct Case {
        const char* Name;
        bool bWheel;
        double Amount;
    };
    const Case Cases[] = {{"ctrl wheel in", true, 2}, {"ctrl wheel out", true, -1}, {"magnify", false, 0.3}};
    for (const Case& Each : Cases) {
        FTavroTechTreePanZoom View = TreeView(1280, 720);
        // Zooming in first gives the content room to scroll down, and the next two calls move it
        // off the top and left edges. At an edge the clamp could change the pan and shift the
        // point under the cursor.
        View.Wheel(5, true, 0, 0);
        View.Wheel(-1, false, 0, 0);
        View.PanToX(2000);
        ASSERT_GT(View.PanY(), 0);
        const double AtX = 640, AtY = 300;
        const double PlaneX = (AtX + View.PanX()) / View.Zoom();
        const double PlaneY = (AtY + View.PanY()) / View.Zoom();
        if (Each.bWheel) {
            View.Wheel(Each.Amount, true, AtX, AtY);
        } else {
            View.GestureMagnify(Each.Amount, AtX, AtY);
        }
        EXPECT_NEAR(PlaneX * View.Zoom() - View.PanX(), AtX, 1e-3) << Each.Name;
        EXPECT_NEAR(PlaneY * View.Zoom() - View.PanY(), AtY, 1e-3) << Each.Name;
    }
}

} // namespace
} // namespace tavro::saga::test
