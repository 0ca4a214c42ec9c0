#pragma once

#include "Platform/UI/Brush.h"
#include "Platform/UI/Widget.h"

#include <functional>

namespace tavro::platform {

struct CheckBoxStyle {
    Brush box = Brush::roundedBox(UiColour::white(), 2);
    Brush boxHovered = Brush::roundedBox(UiColour::white(), 2);
    UiColour markColour{0, 0, 0, 1};
    float side = 16;
    float labelGap = 6;
};

// A box with a check mark and an optional label beside it. Clicking (on release) or Space while focused
// asks to toggle: the new state goes to the handler; the checked state is an attribute, so a bound box
// shows what the game holds.
class CheckBox : public Widget {
public:
    struct Arguments {
        Arguments& checked(Attribute<bool> value) {
            checked_ = std::move(value);
            return *this;
        }
        Arguments& onCheckChanged(std::function<void(bool)> value) {
            onCheckChanged_ = std::move(value);
            return *this;
        }
        Arguments& label(std::shared_ptr<Widget> value) {
            label_ = std::move(value);
            return *this;
        }
        Arguments& style(CheckBoxStyle value) {
            style_ = std::move(value);
            return *this;
        }
        Attribute<bool> checked_ = false;
        std::function<void(bool)> onCheckChanged_;
        std::shared_ptr<Widget> label_;
        CheckBoxStyle style_;
    };
    explicit CheckBox(Arguments arguments);

    bool isChecked() const { return arguments_.checked_.get(); }

    bool supportsKeyboardFocus() const override { return true; }
    void arrangeChildren(const LayoutContext& context, const WidgetGeometry& geometry,
                         std::vector<ArrangedChild>& out) const override;
    Reply onMouseButtonDown(const WidgetGeometry& geometry, const PointerEvent& event) override;
    Reply onMouseButtonUp(const WidgetGeometry& geometry, const PointerEvent& event) override;
    void onMouseCaptureLost() override;
    Reply onKeyDown(const WidgetGeometry& geometry, const KeyEvent& event) override;

protected:
    UiVec2 computeDesiredSize(const LayoutContext& context, float widthLimit) const override;
    int onPaint(PaintContext& context, const WidgetGeometry& geometry, int layer) const override;

private:
    void toggle();

    Arguments arguments_;
    bool pressed_ = false;
};

} // namespace tavro::platform
