/*
 * Paints the notice strip by itself, finds its buttons by hit testing and clicks on them to see
 * which dismissal each one asks for. The strip reads its rows through callbacks, so the test
 * changes what is shown by changing its own list and painting again.
 */
#include "Support/InterfaceTestSupport.h"

#include "TavroSaga/Interface/TavroUiTheme.h"
#include "TavroSaga/Realm/TavroNoticeStrip.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/DrawList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavro::saga {
namespace {

// The strip alone over a plain list of notices: a row shows while it holds one, and a click on it asks to
// dismiss that row; the first button asks to dismiss them all.
TEST(NoticeStrip, EachButtonDismissesItsOwnRowAndTheFirstDismissesAll) {
    std::vector<std::string> Notices{"Envoy arrived", "City founded"};
    std::vector<std::int32_t> Dismissed;
    int DismissedAll = 0;
    // The strip is given the addresses of the style and the brush, so both are declared before it
    // and outlive it.
    platform::ButtonStyle Style;
    platform::Brush Brush;
    auto Strip = platform::makeWidget<STavroNoticeStrip>(
        STavroNoticeStrip::FArguments()
            .RowShown([&](std::int32_t Row) { return Row < static_cast<std::int32_t>(Notices.size()); })
            .RowText([&](std::int32_t Row) { return Notices.at(Row); })
            .RowIconKind([](std::int32_t) { return std::uint8_t{3}; })
            .RowColour([](std::int32_t) { return TavroUiTheme::Cream; })
            .OnDismiss([&](std::int32_t Row) { Dismissed.push_back(Row); })
            .OnDismissAll([&] { ++DismissedAll; })
            .ButtonStyle(&Style)
            .ToolTipBrush(&Brush));
    testing::PaintFixture Paint(Strip, {640, 200});
    Paint.paint();
    const auto Buttons = [&] {
        std::vector<platform::UiRect> Rects;
        const platform::UiVec2 Size = Strip->desiredSize({Paint.font});
        // Walks along the middle of the strip one unit at a time. A button is hit at many
        // neighbouring points, so its rectangle is kept only when it differs from the last one
        // kept; the result runs from left to right.
        for (float X = 1; X < Size.x; X += 1) {
            const auto Hits = Paint.host.hitTest({X, Size.y / 2});
            for (const auto& Hit : Hits) {
                if (dynamic_cast<const platform::Button*>(Hit.widget.get()) != nullptr &&
                    (Rects.empty() || Rects.back() != Hit.geometry.windowRect())) {
                    Rects.push_back(Hit.geometry.windowRect());
                }
            }
        }
        return Rects;
    };
    const std::vector<platform::UiRect> Shown = Buttons();
    ASSERT_EQ(Shown.size(), 3u) << "dismiss all and the two notices";
    const auto Click = [&](const platform::UiRect& Rect) {
        const auto At = testing::PointerAt(Rect.left + Rect.width / 2, Rect.top + Rect.height / 2,
                                           platform::Key::MouseLeft);
        Paint.host.pointerPressed(At);
        Paint.host.pointerReleased(At);
    };
    // Index 0 is the button that dismisses all, so index 2 is the second notice, row 1.
    Click(Shown[2]);
    Click(Shown[0]);
    EXPECT_EQ(Dismissed, std::vector<std::int32_t>{1});
    EXPECT_EQ(DismissedAll, 1);

    Notices.push_back("Supply losses");
    // The list grew behind the callback, and no setter is called on the strip: painting again is
    // enough for the fourth button.
    Paint.paint();
    EXPECT_EQ(Buttons().size(), 4u) << "a third notice takes a row of its own";
}

} // namespace
} // namespace tavro::saga
