/*
 * Checks where a hover hint is put for a given cursor, viewport, shell size and optional command
 * card. A table covers the edges, scaling and the card, and a second test covers a viewport of
 * zero size.
 */
#include "TavroSaga/Shell/TavroHoverHintPlacement.h"

#include <gtest/gtest.h>

namespace tavro::saga {
namespace {

TEST(HoverHintPlacement, BesideTheCursorAndAwayFromTheEdges) {
    struct Case {
        const char* name;
        platform::Vector2 cursor;
        platform::UiVec2 shell;
        std::optional<float> card;
        float left;
        float top;
    };
    const platform::Vector2 viewport{1280, 720};
    // On open ground the hint sits 18 right of and 20 below the cursor. Near the right edge it
    // flips left, 1000 to 688; the same flip from 200 would be negative, so it stops at 0.
    // Doubling the shell doubles the cursor first: 400 becomes 800, then 818.
    const Case cases[] = {
        {"open ground", {400, 300}, {1280, 720}, std::nullopt, 418, 320},
        {"near the right edge", {1000, 300}, {1280, 720}, std::nullopt, 688, 320},
        {"right against the left edge", {200, 300}, {300, 720}, std::nullopt, 0, 320},
        {"near the bottom", {400, 600}, {1280, 720}, std::nullopt, 418, 416},
        {"a corner", {1200, 700}, {1280, 720}, std::nullopt, 888, 516},
        {"a resized window keeps the place", {400, 300}, {2560, 1440}, std::nullopt, 818, 620},
        {"an unlaid shell uses the viewport", {400, 300}, {0, 0}, std::nullopt, 418, 320},
        {"over a command card", {800, 500}, {1280, 720}, 200.0f, 596, 520},
        {"above a command card", {800, 100}, {1280, 720}, 200.0f, 818, 120},
        {"left of the card column", {400, 500}, {1280, 720}, 200.0f, 418, 520},
        {"a shell too narrow for the card", {300, 500}, {350, 720}, 200.0f, 0, 520},
    };
    for (const Case& c : cases) {
        const platform::UiMargin placed = PlaceHoverHint({c.cursor, viewport, c.shell, c.card});
        EXPECT_FLOAT_EQ(placed.left, c.left) << c.name;
        EXPECT_FLOAT_EQ(placed.top, c.top) << c.name;
        EXPECT_EQ(placed.right, 0) << c.name;
        EXPECT_EQ(placed.bottom, 0) << c.name;
    }
}

// Zero cannot serve as a divisor, so the cursor counts as shell units: 100 gives 118 and 120.
TEST(HoverHintPlacement, NoStoredViewportLeavesTheCursorUnscaled) {
    const platform::UiMargin placed = PlaceHoverHint({{100, 100}, {0, 0}, {800, 600}, std::nullopt});
    EXPECT_FLOAT_EQ(placed.left, 118);
    EXPECT_FLOAT_EQ(placed.top, 120);
}

} // namespace
} // namespace tavro::saga
