#pragma once

#include "Platform/UI/FixedMetricsFont.h"
#include "Platform/UI/Widget.h"
#include "Platform/UI/WidgetHost.h"

#include <memory>

namespace tavro::platform::testing {

// A host over the fixed-metrics font with a window of the given size at scale 1.
struct HostFixture {
    explicit HostFixture(UiVec2 window, float scale = 1) : host(font) {
        host.setViewportSize(window);
        host.setScale(scale);
    }
    // Where the widget is in the window as laid out now; empty (all zero) when it is not shown.
    UiRect windowRectOf(const Widget& widget) const {
        const auto path = host.pathTo(widget);
        return path.empty() ? UiRect{} : path.back().geometry.windowRect();
    }
    FixedMetricsFont font;
    WidgetHost host;
};

} // namespace tavro::platform::testing
