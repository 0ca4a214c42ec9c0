/*
 * Checks that a draw list sorts its elements by layer and keeps the order of adding within a
 * layer.
 */
#include "Platform/UI/DrawList.h"

#include <gtest/gtest.h>

namespace tavro::platform {
namespace {

TEST(DrawListTest, DrawsByLayerThenInTheOrderAdded) {
    DrawList list;
    const UiRect clip{0, 0, 100, 100};
    list.addBox(2, clip, BoxShape{});
    list.addLine(1, clip, LineShape{});
    list.addText(2, clip, TextShape{});
    list.addGradient(0, clip, GradientShape{});
    // Elements 0 to 3 have the layers 2, 1, 2 and 0, so 3 and 1 come first; 0 and 2 share a layer
    // and stay in order.
    EXPECT_EQ(list.drawingOrder(), (std::vector<std::size_t>{3, 1, 0, 2}));
}

} // namespace
} // namespace tavro::platform
