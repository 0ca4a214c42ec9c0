/*
 * Turns window input into calls on a tree of widgets and paints that tree, working out the layout
 * again for each pass instead of storing it. Pointer events go to the captor if there is one and
 * otherwise along the path from hitTest; key events follow pathTo from the focused widget.
 * Handlers answer with a Reply, and applyReply turns it into capture and focus changes. Focus,
 * capture, hover and tooltip owner are weak pointers, so each use locks them and copes with a
 * widget that has died. Painting, ticking and pathTo go through the layers bottom up, while hit
 * testing goes top down.
 */
#include "Platform/UI/WidgetHost.h"

#include "Platform/UI/ToolTip.h"

#include <algorithm>
#include <cmath>

namespace tavro::platform {
namespace {

// Where the tooltip sits from the pointer, in layout units.
constexpr UiVec2 kToolTipOffset{12, 18};

// Shared traversal behind tick, pathTo and navigateFocus. During a visit, `path` runs from the
// layer's root to the current widget, which is its last entry. After a stop the entries stay on
// the path, so a caller must start each walk with an empty one.
struct Walker {
    const LayoutContext& context;

    // Depth first, in painting order; `visit` answers false to stop.
    template <typename Visit>
    bool walk(const std::shared_ptr<Widget>& widget, const WidgetGeometry& geometry, const UiRect& clip,
              bool enabled, std::vector<WidgetHost::PathEntry>& path, Visit& visit) const {
        // An unpainted widget drops its whole subtree, but answering true lets the walk go on with
        // its siblings.
        if (!isPainted(widget->visibility())) {
            return true;
        }
        // Enabled state accumulates downwards: one disabled ancestor makes every entry below it
        // disabled, whatever those widgets say of themselves. Routing relies on this when it
        // checks only the last entry or stops at the first disabled one.
        const bool selfEnabled = enabled && widget->isEnabledSelf();
        path.push_back({widget, geometry, selfEnabled});
        // The visit comes before the children are arranged, so a change a widget makes in its own
        // tick already counts when its children are laid out in the same walk.
        if (!visit(path, clip)) {
            return false;
        }
        std::vector<ArrangedChild> children;
        widget->arrangeChildren(context, geometry, children);
        const UiRect innerClip = widget->clipsChildren() ? intersect(clip, geometry.windowRect()) : clip;
        for (const ArrangedChild& child : children) {
            if (!walk(child.widget, child.geometry, innerClip, selfEnabled, path, visit)) {
                return false;
            }
        }
        path.pop_back();
        return true;
    }
};

// Appends to `path` the widgets under `point` that take the pointer, root first, and answers
// whether there were any. The point, the clip and the window rectangles are all in window pixels.
bool hitTestWidget(const LayoutContext& context, const std::shared_ptr<Widget>& widget,
                   const WidgetGeometry& geometry, const UiRect& clip, bool enabled, UiVec2 point,
                   std::vector<WidgetHost::PathEntry>& path) {
    const Visibility visibility = widget->visibility();
    if (!isPainted(visibility) || visibility == Visibility::HitTestInvisible) {
        return false;
    }
    // The clip can only narrow on the way down, so a point outside it cannot hit anything in this
    // subtree.
    if (!clip.contains(point)) {
        return false;
    }
    const bool selfEnabled = enabled && widget->isEnabledSelf();
    // A visibility other than Visible that got past the first test keeps the widget itself out of
    // the path, yet its children are still tried below.
    const bool selfHit =
        visibility == Visibility::Visible && widget->takesPointer() && geometry.windowRect().contains(point);
    std::vector<ArrangedChild> children;
    widget->arrangeChildren(context, geometry, children);
    const UiRect innerClip = widget->clipsChildren() ? intersect(clip, geometry.windowRect()) : clip;
    // Remembers where this widget belongs in the path, because a child that is hit will already
    // have appended its own entries when the parent has to be put in before them.
    const std::size_t mark = path.size();
    if (selfHit) {
        path.push_back({widget, geometry, selfEnabled});
    }
    // The last painted child is on top.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        // The first child to answer true ends the search, so siblings painted beneath it are not
        // asked even where they overlap the point.
        if (hitTestWidget(context, child->widget, child->geometry, innerClip, selfEnabled, point, path)) {
            if (!selfHit && visibility == Visibility::Visible && widget->takesPointer()) {
                // A child outside its parent's rectangle still reaches the parent.
                path.insert(path.begin() + static_cast<std::ptrdiff_t>(mark),
                            {widget, geometry, selfEnabled});
            }
            return true;
        }
    }
    if (selfHit) {
        return true;
    }
    path.resize(mark);
    return false;
}

UiVec2 centreOf(const WidgetGeometry& geometry) {
    const UiRect rect = geometry.windowRect();
    return {rect.left + rect.width / 2, rect.top + rect.height / 2};
}

} // namespace

WidgetHost::WidgetHost(const TextMeasurer& text) : text_(text) {}

// Keeps layers_ sorted by Z order, which painting and hit testing depend on. upper_bound places a
// new layer after those of equal order: adding 10 to layers 0, 10, 20 gives 0, 10, 10, 20 with the
// new one third, so it paints over the older 10.
void WidgetHost::addLayer(std::shared_ptr<Widget> widget, int zOrder) {
    auto at = std::upper_bound(layers_.begin(), layers_.end(), zOrder,
                               [](int z, const Layer& layer) { return z < layer.zOrder; });
    layers_.insert(at, {std::move(widget), zOrder});
}

void WidgetHost::removeLayer(const std::shared_ptr<Widget>& widget) {
    std::erase_if(layers_, [&](const Layer& layer) { return layer.widget == widget; });
}

void WidgetHost::setViewportSize(UiVec2 pixels) {
    viewport_ = pixels;
}

// Zero, negative, infinite and NaN scales fall back to 1, since layerGeometry divides by this
// value. NaN fails the first comparison.
void WidgetHost::setScale(float scale) {
    scale_ = scale > 0 && std::isfinite(scale) ? scale : 1;
}

LayoutContext WidgetHost::layoutContext() const {
    // Every walk is a pass of its own: what a getter answers may have changed since the last one.
    return {text_, ++pass_};
}

// Each layer fills the viewport. A window 1920 pixels wide at scale 1.5 gives a layer 1280 layout
// units wide.
WidgetGeometry WidgetHost::layerGeometry() const {
    return {{0, 0}, {viewport_.x / scale_, viewport_.y / scale_}, scale_};
}

void WidgetHost::paint(DrawList& out) {
    const UiRect window{0, 0, viewport_.x, viewport_.y};
    PaintContext context{out, layoutContext(), window, {}};
    // Each layer starts one above the highest draw layer used so far: the first gets 1, and if it
    // answers 4 the next gets 5. Taking the maximum keeps the number from falling when a layer
    // answers less than it was given.
    int highest = 0;
    for (const Layer& layer : layers_) {
        highest = std::max(highest, layer.widget->paint(context, layerGeometry(), highest + 1));
    }
    if (const std::shared_ptr<ToolTip> toolTip = shownToolTip()) {
        const WidgetGeometry full = layerGeometry();
        const UiVec2 size = toolTip->desiredSize(context.layout, full.size.x);
        const UiVec2 pointer = full.toLocal(pointer_);
        UiVec2 at = pointer + kToolTipOffset;
        // Pulls the tooltip back inside the viewport. With a viewport 800 wide and a tooltip 200
        // wide, a pointer at 700 gives 712, cut to 600. The outer maximum is applied last, so a
        // tooltip larger than the viewport keeps its left and top edges in view and overflows at
        // the right or bottom.
        at.x = std::max(0.0f, std::min(at.x, full.size.x - size.x));
        at.y = std::max(0.0f, std::min(at.y, full.size.y - size.y));
        toolTip->paint(context, full.child(at, size), highest + 1);
    }
}

void WidgetHost::tick(float deltaSeconds) {
    const LayoutContext context = layoutContext();
    Walker walker{context};
    // Disabled widgets tick as well; only unpainted subtrees are left out.
    auto visit = [&](std::vector<PathEntry>& path, const UiRect&) {
        path.back().widget->tick(path.back().geometry, deltaSeconds);
        return true;
    };
    const UiRect window{0, 0, viewport_.x, viewport_.y};
    // Walks a copy, because a widget's tick may add or remove layers and that would invalidate
    // iterators into layers_. The copy also keeps removed layers alive until the loop ends; a
    // layer added meanwhile first ticks on the next call.
    for (const Layer& layer : std::vector<Layer>(layers_)) {
        std::vector<PathEntry> path;
        walker.walk(layer.widget, layerGeometry(), window, true, path, visit);
    }
}

std::vector<WidgetHost::PathEntry> WidgetHost::hitTest(UiVec2 point) const {
    const LayoutContext context = layoutContext();
    const UiRect window{0, 0, viewport_.x, viewport_.y};
    // The topmost layer with a hit supplies the whole path, and the layers under it are not asked.
    for (auto layer = layers_.rbegin(); layer != layers_.rend(); ++layer) {
        std::vector<PathEntry> path;
        if (hitTestWidget(context, layer->widget, layerGeometry(), window, true, point, path)) {
            return path;
        }
    }
    return {};
}

// Finds the widget by walking the layers until its address turns up, so each call costs a layout
// of everything visited before it. Clipping is not considered: a widget scrolled out of its
// parent's view still has a path.
std::vector<WidgetHost::PathEntry> WidgetHost::pathTo(const Widget& widget) const {
    const LayoutContext context = layoutContext();
    Walker walker{context};
    std::vector<PathEntry> found;
    auto visit = [&](std::vector<PathEntry>& path, const UiRect&) {
        if (path.back().widget.get() == &widget) {
            // Copied here because `path` belongs to the loop below and is gone once the walk
            // stops.
            found = path;
            return false;
        }
        return true;
    };
    const UiRect window{0, 0, viewport_.x, viewport_.y};
    for (const Layer& layer : layers_) {
        std::vector<PathEntry> path;
        if (!walker.walk(layer.widget, layerGeometry(), window, true, path, visit)) {
            break;
        }
    }
    return found;
}

std::shared_ptr<ToolTip> WidgetHost::shownToolTip() const {
    const std::shared_ptr<Widget> owner = toolTipOwner_.lock();
    // While a widget holds the capture, as during a drag, no tooltip shows.
    if (!owner || capture_.lock()) {
        return nullptr;
    }
    const std::shared_ptr<ToolTip>& toolTip = owner->toolTip();
    if (!toolTip || toolTip->isEmpty()) {
        return nullptr;
    }
    // A page closed or collapsed by a key takes its tooltip along, though the pointer has not moved.
    return pathTo(*owner).empty() ? nullptr : toolTip;
}

// Compares the new path with hovered_ and tells only the widgets that changed. Moving from one
// button to another in the same panel sends a leave to the first and an enter to the second, and
// nothing to the panel. Every leave goes out before the first enter. Enabled state is not looked
// at, so disabled widgets are hovered too.
void WidgetHost::updateHover(const PointerEvent& event, const std::vector<PathEntry>& path) {
    std::vector<std::shared_ptr<Widget>> now;
    for (const PathEntry& entry : path) {
        now.push_back(entry.widget);
    }
    for (const std::weak_ptr<Widget>& weak : hovered_) {
        const std::shared_ptr<Widget> widget = weak.lock();
        if (widget && std::find(now.begin(), now.end(), widget) == now.end()) {
            widget->hovered_ = false;
            widget->onMouseLeave(event);
        }
    }
    hovered_.clear();
    for (const PathEntry& entry : path) {
        // The flag on the widget tells whether it was already hovered, so a widget that stays
        // under the pointer is not entered again on each move.
        if (!entry.widget->hovered_) {
            entry.widget->hovered_ = true;
            entry.widget->onMouseEnter(entry.geometry, event);
        }
        hovered_.push_back(entry.widget);
    }
    // The deepest widget with a tooltip owns it, enabled or not.
    toolTipOwner_.reset();
    for (auto entry = path.rbegin(); entry != path.rend(); ++entry) {
        if (entry->widget->toolTip()) {
            toolTipOwner_ = entry->widget;
            break;
        }
    }
}

// The order matters: release comes first, then capture, then focus. A release counts only when it
// comes from the captor, and a captor asking for the capture again is not told it lost it.
void WidgetHost::applyReply(const Reply& reply, const std::shared_ptr<Widget>& from) {
    if (reply.releasesMouse() && capture_.lock() == from) {
        loseCapture();
    }
    if (reply.capturesMouse() && capture_.lock() != from) {
        loseCapture();
        capture_ = from;
    }
    if (reply.focusRequest()) {
        setFocus(reply.focusRequest(), FocusChange::Explicit);
    }
}

void WidgetHost::loseCapture() {
    if (const std::shared_ptr<Widget> captured = capture_.lock()) {
        // Cleared before the widget is told, so capturedWidget() already answers null inside its
        // handler.
        capture_.reset();
        captured->onMouseCaptureLost();
    }
    capture_.reset();
}

void WidgetHost::windowDeactivated() {
    loseCapture();
}

void WidgetHost::pointerLeftWindow() {
    PointerEvent event;
    event.position = pointer_;
    // An empty path makes every hovered widget leave and clears the tooltip owner. The capture is
    // kept, so a drag can go on outside the window.
    updateHover(event, {});
}

bool WidgetHost::routePointer(PointerPhase phase, const PointerEvent& event) {
    auto deliver = [&](const PathEntry& entry) {
        switch (phase) {
        case PointerPhase::Pressed:
            return entry.widget->onMouseButtonDown(entry.geometry, event);
        case PointerPhase::Released:
            return entry.widget->onMouseButtonUp(entry.geometry, event);
        case PointerPhase::Moved:
            return entry.widget->onMouseMove(entry.geometry, event);
        case PointerPhase::Gesture:
            return entry.widget->onTouchGesture(entry.geometry, event);
        default:
            return entry.widget->onMouseWheel(entry.geometry, event);
        }
    };

    // The captor receives the event wherever the pointer is, and the answer is true even if it
    // does not handle it. A captured press also skips the preview pass and the focus change
    // further down.
    if (const std::shared_ptr<Widget> captured = capture_.lock()) {
        const std::vector<PathEntry> path = pathTo(*captured);
        if (path.empty() || !path.back().enabled) {
            // After this the same event goes on to ordinary hit testing, so it is not lost along
            // with the captor.
            loseCapture(); // hidden, collapsed, disabled or gone
        } else {
            const Reply reply = deliver(path.back());
            applyReply(reply, captured);
            return true;
        }
    }

    const std::vector<PathEntry> path = hitTest(event.position);
    if (phase == PointerPhase::Pressed) {
        // The preview runs from the layer down, giving a container the first say over a press on
        // its contents. Handling it here leaves the focus alone unless the reply asks for it.
        // Everything below a disabled entry is disabled too, so the loop can end there.
        for (const PathEntry& entry : path) {
            if (!entry.enabled) {
                break;
            }
            const Reply reply = entry.widget->onPreviewMouseButtonDown(entry.geometry, event);
            if (reply.isHandled()) {
                applyReply(reply, entry.widget);
                return true;
            }
        }
        // A press moves the keyboard focus to the deepest focusable widget under it; a press on the map or
        // on nothing that takes the focus leaves the keys to the game.
        std::shared_ptr<Widget> focusable;
        // Later entries are deeper, so the last match wins.
        for (const PathEntry& entry : path) {
            if (entry.enabled && entry.widget->supportsKeyboardFocus()) {
                focusable = entry.widget;
            }
        }
        if (focusable) {
            setFocus(focusable, FocusChange::Pointer);
        } else {
            clearFocus(FocusChange::Pointer);
        }
    }
    if (path.empty()) {
        if (unhandledPointer_) {
            unhandledPointer_(phase, event);
        }
        return false;
    }
    // The event bubbles from the deepest widget up until one handles it. The path holds shared
    // pointers, so its widgets stay alive even if a handler removes them from the tree.
    for (auto entry = path.rbegin(); entry != path.rend(); ++entry) {
        if (!entry->enabled) {
            continue; // disabled widgets take no input; their enabled ancestors still may
        }
        const Reply reply = deliver(*entry);
        if (reply.isHandled()) {
            applyReply(reply, entry->widget);
            break;
        }
    }
    // A widget that takes the pointer stands between it and the map, handled or not.
    return true;
}

bool WidgetHost::pointerMoved(const PointerEvent& event) {
    pointer_ = event.position;
    // Hover is settled before the move is delivered, so a move handler sees the current hovered
    // state. It follows what lies under the pointer even while another widget has the capture.
    updateHover(event, hitTest(event.position));
    return routePointer(PointerPhase::Moved, event);
}

bool WidgetHost::pointerPressed(const PointerEvent& event) {
    pointer_ = event.position;
    return routePointer(PointerPhase::Pressed, event);
}

bool WidgetHost::pointerReleased(const PointerEvent& event) {
    pointer_ = event.position;
    return routePointer(PointerPhase::Released, event);
}

bool WidgetHost::wheelTurned(const PointerEvent& event) {
    return routePointer(PointerPhase::Wheel, event);
}

bool WidgetHost::touchGestured(const PointerEvent& event) {
    return routePointer(PointerPhase::Gesture, event);
}

// Setting the focus to the widget that already has it notifies nobody. Otherwise the old widget is
// told first, while focusedWidget() still answers it, and then the new one.
void WidgetHost::setFocus(const std::shared_ptr<Widget>& widget, FocusChange cause) {
    const std::shared_ptr<Widget> previous = focus_.lock();
    if (previous == widget) {
        return;
    }
    if (previous) {
        previous->focused_ = false;
        previous->onFocusLost(cause);
    }
    focus_ = widget;
    if (widget) {
        widget->focused_ = true;
        widget->onFocusReceived(cause);
    }
}

void WidgetHost::clearFocus(FocusChange cause) {
    setFocus(nullptr, cause);
}

bool WidgetHost::keyPressed(const KeyEvent& event) {
    const std::shared_ptr<Widget> focused = focus_.lock();
    // Recorded before any handler runs, since a handler may move the focus and characterTyped
    // needs to know where it stood.
    keyDownFocus_ = focused;
    textAwaitsKeyDown_ = false;
    // A chord with Control, Command or Alt types nothing.
    const bool typesText =
        !event.modifiers.hasCtrl() && !event.modifiers.hasCmd() && !event.modifiers.hasAlt();
    if (!focused) {
        return false;
    }
    const std::vector<PathEntry> path = pathTo(*focused);
    // A widget that was hidden or disabled while focused is only noticed here, at the next key
    // press. It loses the focus, and the false answer passes the key on to the game.
    if (path.empty() || !path.back().enabled) {
        clearFocus(FocusChange::WidgetGone);
        return false;
    }
    // Keys go down the path as previews, then back up as ordinary key events. The last entry was
    // enabled, so all its ancestors are as well and need no check.
    for (const PathEntry& entry : path) {
        const Reply reply = entry.widget->onPreviewKeyDown(entry.geometry, event);
        if (reply.isHandled()) {
            textAwaitsKeyDown_ = typesText;
            applyReply(reply, entry.widget);
            return true;
        }
    }
    for (auto entry = path.rbegin(); entry != path.rend(); ++entry) {
        const Reply reply = entry->widget->onKeyDown(entry->geometry, event);
        if (reply.isHandled()) {
            textAwaitsKeyDown_ = typesText;
            applyReply(reply, entry->widget);
            return true;
        }
    }
    // Reached only when no widget wanted the key, so a text field that handles the arrow keys
    // keeps them for itself.
    return navigateFocus(event);
}

bool WidgetHost::keyReleased(const KeyEvent& event) {
    const std::shared_ptr<Widget> focused = focus_.lock();
    if (!focused) {
        return false;
    }
    const std::vector<PathEntry> path = pathTo(*focused);
    // The enabled state is not checked, so a widget disabled since the press still receives the
    // release. If the focused widget is no longer laid out the path is empty and the answer is
    // false.
    for (auto entry = path.rbegin(); entry != path.rend(); ++entry) {
        const Reply reply = entry->widget->onKeyUp(entry->geometry, event);
        if (reply.isHandled()) {
            applyReply(reply, entry->widget);
            return true;
        }
    }
    return false;
}

bool WidgetHost::characterTyped(const CharacterEvent& event) {
    const std::shared_ptr<Widget> focused = focus_.lock();
    // Suppose a list handles a key press by moving the focus to a search field: the character from
    // that press is dropped here instead of landing in the field. Both members are cleared right
    // after, so at most one character is dropped per press.
    const bool pressMovedFocus = textAwaitsKeyDown_ && keyDownFocus_.lock() != focused;
    textAwaitsKeyDown_ = false;
    keyDownFocus_.reset();
    if (!focused || pressMovedFocus) {
        return false;
    }
    const std::vector<PathEntry> path = pathTo(*focused);
    for (auto entry = path.rbegin(); entry != path.rend(); ++entry) {
        if (!entry->enabled) {
            continue;
        }
        const Reply reply = entry->widget->onCharacter(entry->geometry, event);
        if (reply.isHandled()) {
            applyReply(reply, entry->widget);
            return true;
        }
    }
    return false;
}

// Moves the focus by Tab in painting order across all layers, or by arrow to a widget in that
// direction. It needs a focused widget among the candidates to start from; without one it answers
// false.
bool WidgetHost::navigateFocus(const KeyEvent& event) {
    const bool tab = event.key == Key::Tab;
    const bool arrow =
        event.key == Key::Left || event.key == Key::Right || event.key == Key::Up || event.key == Key::Down;
    if (!tab && !arrow) {
        return false;
    }
    const std::shared_ptr<Widget> focused = focus_.lock();
    std::vector<PathEntry> focusables;
    const LayoutContext context = layoutContext();
    Walker walker{context};
    auto visit = [&](std::vector<PathEntry>& path, const UiRect&) {
        const PathEntry& entry = path.back();
        if (entry.enabled && entry.widget->supportsKeyboardFocus() &&
            entry.widget->visibility() != Visibility::Hidden) {
            focusables.push_back(entry);
        }
        return true;
    };
    const UiRect window{0, 0, viewport_.x, viewport_.y};
    for (const Layer& layer : layers_) {
        std::vector<PathEntry> path;
        walker.walk(layer.widget, layerGeometry(), window, true, path, visit);
    }
    auto current = std::find_if(focusables.begin(), focusables.end(),
                                [&](const PathEntry& entry) { return entry.widget == focused; });
    if (focusables.empty() || current == focusables.end()) {
        return false;
    }
    std::shared_ptr<Widget> next;
    if (tab) {
        const std::ptrdiff_t count = static_cast<std::ptrdiff_t>(focusables.size());
        const std::ptrdiff_t index = current - focusables.begin();
        // Stepping back is done as count - 1 forward, which keeps the remainder from going
        // negative. With four widgets, Shift+Tab from index 0 gives (0 + 3) % 4 = 3, and Tab from
        // index 3 wraps to 0.
        const std::ptrdiff_t step = event.modifiers.hasShift() ? count - 1 : 1;
        next = focusables[static_cast<std::size_t>((index + step) % count)].widget;
    } else {
        const UiVec2 from = centreOf(current->geometry);
        const UiVec2 direction = event.key == Key::Left    ? UiVec2{-1, 0}
                                 : event.key == Key::Right ? UiVec2{1, 0}
                                 : event.key == Key::Up    ? UiVec2{0, -1}
                                                           : UiVec2{0, 1};
        float best = kNoWidthLimit;
        for (const PathEntry& candidate : focusables) {
            if (candidate.widget == focused) {
                continue;
            }
            // The offset between centres is split into a part along the arrow and a part across
            // it; whatever is level with or behind the start is skipped. For Right, a widget
            // offset by (40, 30) costs 40 + 2 * 30 = 100 and one at (90, 0) costs 90, so the
            // farther one wins. On equal cost the one painted earlier is kept.
            const UiVec2 offset = centreOf(candidate.geometry) - from;
            const float along = offset.x * direction.x + offset.y * direction.y;
            if (along <= 0) {
                continue;
            }
            const float across = std::abs(offset.x * direction.y - offset.y * direction.x);
            // Straight ahead wins over nearer but off to the side.
            const float cost = along + 2 * across;
            if (cost < best) {
                best = cost;
                next = candidate.widget;
            }
        }
    }
    // With a single focusable widget Tab comes back to it, and an arrow may find nothing ahead.
    // Both answer false, leaving the key to the game.
    if (!next || next == focused) {
        return false;
    }
    setFocus(next, FocusChange::Navigation);
    return true;
}

} // namespace tavro::platform
