#pragma once

#include "Platform/UI/Brush.h"
#include "Platform/UI/Widget.h"

#include <functional>
#include <string>

namespace tavro::platform {

// The look of a button in each of its states, and its sounds (cue names, empty for none).
struct ButtonStyle {
    Brush normal;
    Brush hovered;
    Brush pressed;
    Brush disabled;
    UiColour normalForeground;
    UiColour hoveredForeground;
    UiColour pressedForeground;
    UiColour disabledForeground;
    UiMargin normalPadding;
    UiMargin pressedPadding;
    std::string hoveredSound;
    std::string pressedSound;
};

// A clickable child. The left button presses it and captures the pointer; the click comes on release
// over the button. Enter or Space click it while it has the keyboard focus. A disabled button takes no
// input (its tooltip still shows).
class Button : public Widget {
public:
    struct Arguments {
        Arguments& content(std::shared_ptr<Widget> value) {
            content_ = std::move(value);
            return *this;
        }
        Arguments& style(ButtonStyle value) {
            style_ = std::move(value);
            return *this;
        }
        Arguments& contentPadding(UiMargin value) {
            contentPadding_ = value;
            return *this;
        }
        Arguments& horizontalAlignment(HorizontalAlignment value) {
            horizontal_ = value;
            return *this;
        }
        Arguments& verticalAlignment(VerticalAlignment value) {
            vertical_ = value;
            return *this;
        }
        Arguments& onClicked(std::function<void()> value) {
            onClicked_ = std::move(value);
            return *this;
        }
        Arguments& focusable(bool value) {
            focusable_ = value;
            return *this;
        }
        std::shared_ptr<Widget> content_;
        ButtonStyle style_;
        UiMargin contentPadding_;
        HorizontalAlignment horizontal_ = HorizontalAlignment::Fill;
        VerticalAlignment vertical_ = VerticalAlignment::Fill;
        std::function<void()> onClicked_;
        bool focusable_ = true;
    };
    explicit Button(Arguments arguments);

    bool isPressed() const { return pressed_; }
    const ButtonStyle& style() const { return arguments_.style_; }
    void setContent(std::shared_ptr<Widget> content) { arguments_.content_ = std::move(content); }

    void arrangeChildren(const LayoutContext& context, const WidgetGeometry& geometry,
                         std::vector<ArrangedChild>& out) const override;
    bool supportsKeyboardFocus() const override { return arguments_.focusable_; }

    Reply onMouseButtonDown(const WidgetGeometry& geometry, const PointerEvent& event) override;
    Reply onMouseButtonUp(const WidgetGeometry& geometry, const PointerEvent& event) override;
    void onMouseEnter(const WidgetGeometry& geometry, const PointerEvent& event) override;
    void onMouseCaptureLost() override;
    Reply onKeyDown(const WidgetGeometry& geometry, const KeyEvent& event) override;

protected:
    UiVec2 computeDesiredSize(const LayoutContext& context, float widthLimit) const override;
    int onPaint(PaintContext& context, const WidgetGeometry& geometry, int layer) const override;
    void adjustChildStyle(InheritedStyle& style) const override;

private:
    enum class Look : std::uint8_t { Normal, Hovered, Pressed, Disabled };
    UiMargin padding() const;
    void click();

    Arguments arguments_;
    bool pressed_ = false;
    mutable Look look_ = Look::Normal; // as last painted, for the children's foreground
};

} // namespace tavro::platform
