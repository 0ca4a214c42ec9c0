/*
 * Turns wheel and touch input into changes of one pan-and-zoom state, View, which the canvas reads
 * back through bound functions. Input handlers convert positions to local units first and never
 * touch the canvas. Each tick passes the current window size to View, so a resize needs no
 * separate call.
 */
#include "TavroSaga/Research/TavroTechTreeViewport.h"

#include "Platform/UI/Canvas.h"

namespace tavro::saga {

STavroTechTreeViewport::STavroTechTreeViewport(FArguments Arguments) {
    // Set before the canvas exists, so its bindings never read a View without the content size.
    View.SetContentSize(Arguments.ContentSize_.x, Arguments.ContentSize_.y);
    // The canvas shows a plane point at (p - pan) x zoom, so it takes the zoomed pan divided by the zoom.
    setContent(platform::makeWidget<platform::Canvas>(
        platform::Canvas::Arguments()
            .slot(platform::Canvas::Slot(std::move(Arguments.Content_))
                      .position(platform::UiVec2{})
                      .size(Arguments.ContentSize_))
            .zoom([this] { return View.Zoom(); })
            .pan([this] {
                // At zoom 1.5 a PanX of 300 becomes 200, and plane point 200 lands on the left
                // edge. Zoom must not be zero.
                return platform::UiVec2{static_cast<float>(View.PanX() / View.Zoom()),
                                        static_cast<float>(View.PanY() / View.Zoom())};
            })));
}

void STavroTechTreeViewport::tick(const platform::WidgetGeometry& geometry, float) {
    View.Tick(geometry.size.x, geometry.size.y);
}

platform::Reply STavroTechTreeViewport::onMouseWheel(const platform::WidgetGeometry& geometry,
                                                     const platform::PointerEvent& event) {
    const platform::UiVec2 Cursor = geometry.toLocal(event.position);
    // Ctrl and Command count alike.
    View.Wheel(event.wheelDelta, event.modifiers.hasCtrl() || event.modifiers.hasCmd(), Cursor.x, Cursor.y);
    return platform::Reply::handled();
}

platform::Reply STavroTechTreeViewport::onTouchGesture(const platform::WidgetGeometry& geometry,
                                                       const platform::PointerEvent& event) {
    switch (event.gesture) {
    case platform::TouchGesture::Scroll:
        // Screen distance to local units: 30 at scale 1.5 is 20.
        View.GestureScroll(event.delta.x / geometry.scale, event.delta.y / geometry.scale);
        return platform::Reply::handled();
    case platform::TouchGesture::Magnify: {
        const platform::UiVec2 At = geometry.toLocal(event.position);
        View.GestureMagnify(event.magnifyDelta, At.x, At.y);
        return platform::Reply::handled();
    }
    default:
        return platform::Reply::unhandled();
    }
}

} // namespace tavro::saga
