#pragma once

#include "Platform/UI/DrawList.h"
#include "Platform/UI/FontSetting.h"
#include "Platform/UI/UiEvents.h"
#include "Platform/UI/Widget.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tavro::platform {

class ToolTip;

enum class PointerPhase : std::uint8_t { Pressed, Released, Moved, Wheel, Gesture };

// The interface of one window: the widgets laid over the viewport (each filling it, higher Z order on
// top), the application scale, and the routing of input to them. It owns the keyboard focus, the
// pointer capture, the hovered widgets and the shown tooltip. Pointer events over no widget that takes
// the pointer (and not captured) go to the unhandled-pointer handler: the map under the interface. A
// widget that takes the pointer keeps it from the map even when it does not handle it, so a click on a
// panel or a disabled button never reaches the tile beneath. Keys that no widget handles are answered
// false so the game's key bindings see them.
class WidgetHost {
public:
    explicit WidgetHost(const TextMeasurer& text);

    void addLayer(std::shared_ptr<Widget> widget, int zOrder);
    void removeLayer(const std::shared_ptr<Widget>& widget);

    // The window in pixels; layout units are pixels divided by the scale.
    void setViewportSize(UiVec2 pixels);
    UiVec2 viewportSize() const { return viewport_; }
    void setScale(float scale);
    float scale() const { return scale_; }
    const TextMeasurer& text() const { return text_; }

    // Lays out and paints every layer, then the shown tooltip above everything.
    void paint(DrawList& out);
    void tick(float deltaSeconds);

    // Each answers whether the interface took the event (false: it went to the map or nowhere).
    bool pointerMoved(const PointerEvent& event);
    bool pointerPressed(const PointerEvent& event);
    bool pointerReleased(const PointerEvent& event);
    bool wheelTurned(const PointerEvent& event);
    bool touchGestured(const PointerEvent& event);
    bool keyPressed(const KeyEvent& event);
    bool keyReleased(const KeyEvent& event);
    bool characterTyped(const CharacterEvent& event);
    // The window lost the system's focus: the capture ends.
    void windowDeactivated();
    // The pointer left the window: nothing is hovered and no tooltip shows.
    void pointerLeftWindow();
    // Where the pointer was last seen, in window pixels.
    UiVec2 pointerPosition() const { return pointer_; }

    using UnhandledPointerHandler = std::function<void(PointerPhase phase, const PointerEvent& event)>;
    void setUnhandledPointerHandler(UnhandledPointerHandler handler) {
        unhandledPointer_ = std::move(handler);
    }

    void setFocus(const std::shared_ptr<Widget>& widget, FocusChange cause = FocusChange::Explicit);
    void clearFocus(FocusChange cause = FocusChange::Explicit);
    std::shared_ptr<Widget> focusedWidget() const { return focus_.lock(); }
    std::shared_ptr<Widget> capturedWidget() const { return capture_.lock(); }
    // The hovered widget's tooltip, while that widget is still laid out.
    std::shared_ptr<ToolTip> shownToolTip() const;

    struct PathEntry {
        std::shared_ptr<Widget> widget;
        WidgetGeometry geometry;
        bool enabled = true;
    };
    // The widgets under a window point that take the pointer, from the layer down to the deepest.
    std::vector<PathEntry> hitTest(UiVec2 point) const;
    // The path from a layer down to the widget, as laid out now; empty when it is not shown.
    std::vector<PathEntry> pathTo(const Widget& widget) const;

private:
    struct Layer {
        std::shared_ptr<Widget> widget;
        int zOrder = 0;
    };
    LayoutContext layoutContext() const;
    WidgetGeometry layerGeometry() const;
    void updateHover(const PointerEvent& event, const std::vector<PathEntry>& path);
    bool routePointer(PointerPhase phase, const PointerEvent& event);
    void applyReply(const Reply& reply, const std::shared_ptr<Widget>& from);
    void loseCapture();
    bool navigateFocus(const KeyEvent& event);

    const TextMeasurer& text_;
    std::vector<Layer> layers_;
    UiVec2 viewport_;
    float scale_ = 1;
    mutable std::uint64_t pass_ = 0;
    std::weak_ptr<Widget> focus_;
    // Where focus stood when a widget took the last key down: the text that press types belongs there,
    // never to a field the press itself opened or focused.
    std::weak_ptr<Widget> keyDownFocus_;
    bool textAwaitsKeyDown_ = false;
    std::weak_ptr<Widget> capture_;
    std::vector<std::weak_ptr<Widget>> hovered_;
    std::weak_ptr<Widget> toolTipOwner_;
    UiVec2 pointer_;
    UnhandledPointerHandler unhandledPointer_;
};

} // namespace tavro::platform
