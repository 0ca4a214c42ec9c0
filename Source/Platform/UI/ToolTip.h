#pragma once

#include "Platform/UI/Brush.h"
#include "Platform/UI/Widget.h"

namespace tavro::platform {

// What shows next to the pointer while a widget is hovered, disabled widgets included: content on a
// background brush with padding. An empty tooltip is not shown; by default it is empty without content,
// and a subclass may answer from its own state (a bound text that is empty).
class ToolTip : public Widget {
public:
    struct Arguments {
        Arguments& content(std::shared_ptr<Widget> value) {
            content_ = std::move(value);
            return *this;
        }
        Arguments& background(Attribute<Brush> value) {
            background_ = std::move(value);
            return *this;
        }
        Arguments& padding(UiMargin value) {
            padding_ = value;
            return *this;
        }
        std::shared_ptr<Widget> content_;
        Attribute<Brush> background_ = Brush::none();
        UiMargin padding_;
    };
    explicit ToolTip(Arguments arguments);

    virtual bool isEmpty() const;
    const std::shared_ptr<Widget>& content() const { return content_; }

    void arrangeChildren(const LayoutContext& context, const WidgetGeometry& geometry,
                         std::vector<ArrangedChild>& out) const override;

protected:
    UiVec2 computeDesiredSize(const LayoutContext& context, float widthLimit) const override;
    int onPaint(PaintContext& context, const WidgetGeometry& geometry, int layer) const override;

private:
    std::shared_ptr<Widget> content_;
    Attribute<Brush> background_;
    UiMargin padding_;
};

} // namespace tavro::platform
