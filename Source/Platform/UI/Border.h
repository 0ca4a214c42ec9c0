/*
 * Declares a widget configured once through a chain of setters and then driven by its layout and
 * paint overrides. The constructor takes the whole set of arguments, and the overrides read from
 * that stored copy. Content can be swapped later through the widget; the other settings have no
 * setter outside the arguments.
 */
#pragma once

#include "Platform/UI/Brush.h"
#include "Platform/UI/Widget.h"

#include <optional>

namespace tavro::platform {

// One child on a background brush, with padding and the child's alignment. It may set the foreground
// colour its content inherits.
class Border : public Widget {
public:
    // Each setter returns the same object, so calls chain and the result is passed to the
    // constructor. Setting a value twice keeps the later one.
    struct Arguments {
        Arguments& content(std::shared_ptr<Widget> value) {
            content_ = std::move(value);
            return *this;
        }
        Arguments& background(Attribute<Brush> value) {
            background_ = std::move(value);
            return *this;
        }
        // Multiplies the background brush's own tint.
        Arguments& backgroundColour(Attribute<UiColour> value) {
            backgroundColour_ = std::move(value);
            return *this;
        }
        Arguments& padding(UiMargin value) {
            padding_ = value;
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
        Arguments& foreground(Attribute<UiColour> value) {
            foreground_ = std::move(value);
            return *this;
        }
        std::shared_ptr<Widget> content_;
        Attribute<Brush> background_ = Brush::none();
        // White is the neutral factor: the brush keeps its own tint unless a colour is set.
        Attribute<UiColour> backgroundColour_ = UiColour::white();
        UiMargin padding_;
        HorizontalAlignment horizontal_ = HorizontalAlignment::Fill;
        VerticalAlignment vertical_ = VerticalAlignment::Fill;
        // Optional around the attribute, so that "no colour given" differs from any colour an
        // attribute could yield.
        std::optional<Attribute<UiColour>> foreground_;
    };
    explicit Border(Arguments arguments);

    void setContent(std::shared_ptr<Widget> content) { arguments_.content_ = std::move(content); }
    // Refers to the held pointer itself, so a kept reference shows the new content after
    // setContent; copy the pointer to hold on to the old one.
    const std::shared_ptr<Widget>& content() const { return arguments_.content_; }

    void arrangeChildren(const LayoutContext& context, const WidgetGeometry& geometry,
                         std::vector<ArrangedChild>& out) const override;

protected:
    UiVec2 computeDesiredSize(const LayoutContext& context, float widthLimit) const override;
    int onPaint(PaintContext& context, const WidgetGeometry& geometry, int layer) const override;
    void adjustChildStyle(InheritedStyle& style) const override;

private:
    Arguments arguments_;
};

} // namespace tavro::platform
