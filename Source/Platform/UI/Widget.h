#pragma once

#include "Platform/UI/Attribute.h"
#include "Platform/UI/DrawList.h"
#include "Platform/UI/FontSetting.h"
#include "Platform/UI/UiColour.h"
#include "Platform/UI/UiEvents.h"
#include "Platform/UI/UiGeometry.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace tavro::platform {

class ToolTip;

enum class Visibility : std::uint8_t {
    Visible,              // painted, takes room, takes the pointer
    Collapsed,            // not painted, takes no room
    Hidden,               // not painted, keeps its room
    HitTestInvisible,     // painted; neither it nor its children take the pointer
    SelfHitTestInvisible, // painted; its children take the pointer, it does not
};

bool takesRoom(Visibility visibility);
bool isPainted(Visibility visibility);

inline constexpr float kNoWidthLimit = std::numeric_limits<float>::infinity();

// One layout pass: the fonts to measure with and a number that tells passes apart, so that a widget
// measures itself once per pass for a given width limit.
struct LayoutContext {
    const TextMeasurer& text;
    std::uint64_t pass = 0;
};

// What parents hand down while painting: the tint that multiplies every colour, the foreground colour
// for text that follows its parent, and whether an ancestor is disabled.
struct InheritedStyle {
    UiColour tint;
    UiColour foreground;
    UiColour subduedForeground{1, 1, 1, 0.6f};
    bool enabled = true;

    UiColour resolve(const WidgetColour& colour) const;
};

struct PaintContext {
    DrawList& drawList;
    LayoutContext layout;
    UiRect clip;
    InheritedStyle style;
};

struct ArrangedChild {
    std::shared_ptr<Widget> widget;
    WidgetGeometry geometry;
};

// The base of every widget: a visibility, an enabled flag and a tint (each a value or a getter), an
// optional tooltip and a tag. A widget reports its desired size, arranges its children in the space it
// is given, paints into a draw list and answers input. Input handlers answer unhandled unless a widget
// overrides them.
class Widget : public std::enable_shared_from_this<Widget> {
public:
    // What every widget can be given besides its own arguments; setters chain.
    struct Options {
        Options& visibility(Attribute<Visibility> value) {
            visibility_ = std::move(value);
            return *this;
        }
        Options& enabled(Attribute<bool> value) {
            enabled_ = std::move(value);
            return *this;
        }
        Options& tint(Attribute<UiColour> value) {
            tint_ = std::move(value);
            return *this;
        }
        Options& toolTip(std::shared_ptr<ToolTip> value) {
            toolTip_ = std::move(value);
            return *this;
        }
        Options& tag(std::string value) {
            tag_ = std::move(value);
            return *this;
        }
        Attribute<Visibility> visibility_ = Visibility::Visible;
        Attribute<bool> enabled_ = true;
        Attribute<UiColour> tint_ = UiColour::white();
        std::shared_ptr<ToolTip> toolTip_;
        std::string tag_;
    };

    virtual ~Widget();

    Visibility visibility() const { return visibility_.get(); }
    void setVisibility(Attribute<Visibility> visibility) { visibility_ = std::move(visibility); }
    // The widget's own flag; a disabled ancestor disables it too.
    bool isEnabledSelf() const { return enabled_.get(); }
    void setEnabled(Attribute<bool> enabled) { enabled_ = std::move(enabled); }
    UiColour tint() const { return tint_.get(); }
    void setTint(Attribute<UiColour> tint) { tint_ = std::move(tint); }
    const std::shared_ptr<ToolTip>& toolTip() const { return toolTip_; }
    void setToolTip(std::shared_ptr<ToolTip> toolTip) { toolTip_ = std::move(toolTip); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    void applyOptions(Options options);

    // Zero while collapsed. `widthLimit` is the widest the parent can give (wrapping text reads it).
    UiVec2 desiredSize(const LayoutContext& context, float widthLimit = kNoWidthLimit) const;
    // The children that take room, with their places inside `geometry`, in painting order.
    virtual void arrangeChildren(const LayoutContext& context, const WidgetGeometry& geometry,
                                 std::vector<ArrangedChild>& out) const;
    // Whether painting and hit tests of the children stop at this widget's edges.
    virtual bool clipsChildren() const { return false; }
    // Whether the widget itself stands in the pointer's way when visible. Pure layout (boxes, rows,
    // overlays) and plain text or images do not, so they never keep a click from the map; panels,
    // controls and custom widgets do.
    virtual bool takesPointer() const { return true; }

    // Paints the widget unless it is collapsed or hidden; answers the highest layer used.
    int paint(PaintContext& parent, const WidgetGeometry& geometry, int layer) const;

    // Called every frame for widgets that take room.
    virtual void tick(const WidgetGeometry& geometry, float deltaSeconds);

    virtual bool supportsKeyboardFocus() const { return false; }
    bool isHovered() const { return hovered_; }
    bool hasKeyboardFocus() const { return focused_; }

    // Input. Preview handlers run from the root towards the widget under the pointer (or the focused
    // widget); the others run back from that widget towards the root until one handles the event.
    virtual Reply onPreviewMouseButtonDown(const WidgetGeometry& geometry, const PointerEvent& event);
    virtual Reply onMouseButtonDown(const WidgetGeometry& geometry, const PointerEvent& event);
    virtual Reply onMouseButtonUp(const WidgetGeometry& geometry, const PointerEvent& event);
    virtual Reply onMouseMove(const WidgetGeometry& geometry, const PointerEvent& event);
    virtual Reply onMouseWheel(const WidgetGeometry& geometry, const PointerEvent& event);
    // Routed as the wheel is, to the widgets under the gesture's position.
    virtual Reply onTouchGesture(const WidgetGeometry& geometry, const PointerEvent& event);
    virtual void onMouseEnter(const WidgetGeometry& geometry, const PointerEvent& event);
    virtual void onMouseLeave(const PointerEvent& event);
    virtual void onMouseCaptureLost();
    virtual Reply onPreviewKeyDown(const WidgetGeometry& geometry, const KeyEvent& event);
    virtual Reply onKeyDown(const WidgetGeometry& geometry, const KeyEvent& event);
    virtual Reply onKeyUp(const WidgetGeometry& geometry, const KeyEvent& event);
    virtual Reply onCharacter(const WidgetGeometry& geometry, const CharacterEvent& event);
    virtual void onFocusReceived(FocusChange cause);
    virtual void onFocusLost(FocusChange cause);

protected:
    virtual UiVec2 computeDesiredSize(const LayoutContext& context, float widthLimit) const = 0;
    // Draws the widget itself; by default paints the arranged children, each from `layer`.
    virtual int onPaint(PaintContext& context, const WidgetGeometry& geometry, int layer) const;
    // Lets a widget change what its children inherit (a button's foreground colour, for one).
    virtual void adjustChildStyle(InheritedStyle& style) const;
    // Paints the arranged children, each from `layer`, and answers the highest layer used.
    int paintChildren(PaintContext& context, const WidgetGeometry& geometry, int layer) const;

private:
    friend class WidgetHost;

    Attribute<Visibility> visibility_ = Visibility::Visible;
    Attribute<bool> enabled_ = true;
    Attribute<UiColour> tint_ = UiColour::white();
    std::shared_ptr<ToolTip> toolTip_;
    std::string tag_;
    bool hovered_ = false;
    bool focused_ = false;

    mutable std::uint64_t measuredPass_ = 0;
    mutable float measuredLimit_ = 0;
    mutable UiVec2 measuredSize_;
};

// Builds a widget from its arguments and the options every widget has. Arguments, like the options, are
// filled through chained setters: makeWidget<TextBlock>(TextBlock::Arguments().text("READY")).
template <typename W>
std::shared_ptr<W> makeWidget(typename W::Arguments arguments, Widget::Options options = {}) {
    auto widget = std::make_shared<W>(std::move(arguments));
    widget->applyOptions(std::move(options));
    return widget;
}

} // namespace tavro::platform
