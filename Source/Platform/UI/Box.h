/*
 * Declares a widget that stands between its parent and one child to dictate the size the parent
 * sees. Exact sizes are attributes, read again at each measurement, while the bounds are plain
 * numbers fixed at construction. An exact size on an axis makes the bounds on that axis
 * irrelevant. The two axes are set independently, so a box may fix its width and leave its height
 * to the content.
 */
#pragma once

#include "Platform/UI/Widget.h"

#include <optional>

namespace tavro::platform {

// One child whose desired size the box overrides: an exact width or height, or bounds on them. The
// overrides are attributes so that a bound size follows the game.
class Box : public Widget {
public:
    // Setters return the same object for chaining. Nothing is checked against the other settings
    // here; conflicts are settled when the size is computed.
    struct Arguments {
        Arguments& content(std::shared_ptr<Widget> value) {
            content_ = std::move(value);
            return *this;
        }
        Arguments& width(Attribute<float> value) {
            width_ = std::move(value);
            return *this;
        }
        Arguments& height(Attribute<float> value) {
            height_ = std::move(value);
            return *this;
        }
        Arguments& minWidth(float value) {
            minWidth_ = value;
            return *this;
        }
        Arguments& minHeight(float value) {
            minHeight_ = value;
            return *this;
        }
        Arguments& maxWidth(float value) {
            maxWidth_ = value;
            return *this;
        }
        Arguments& maxHeight(float value) {
            maxHeight_ = value;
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
        std::shared_ptr<Widget> content_;
        // Empty means the content and the bounds decide. That differs from an attribute yielding
        // 0, which asks for a width of exactly 0.
        std::optional<Attribute<float>> width_;
        std::optional<Attribute<float>> height_;
        // The bounds apply to the size with padding included: content 30 wide with 5 on either
        // side measures 40, and a minimum of 50 raises that to 50.
        std::optional<float> minWidth_;
        std::optional<float> minHeight_;
        std::optional<float> maxWidth_;
        std::optional<float> maxHeight_;
        UiMargin padding_;
        HorizontalAlignment horizontal_ = HorizontalAlignment::Fill;
        VerticalAlignment vertical_ = VerticalAlignment::Fill;
    };
    explicit Box(Arguments arguments);
    bool takesPointer() const override { return false; }

    // Replaces the child and keeps the sizes, padding and alignment, which belong to the box.
    void setContent(std::shared_ptr<Widget> content) { arguments_.content_ = std::move(content); }
    const std::shared_ptr<Widget>& content() const { return arguments_.content_; }

    void arrangeChildren(const LayoutContext& context, const WidgetGeometry& geometry,
                         std::vector<ArrangedChild>& out) const override;

protected:
    UiVec2 computeDesiredSize(const LayoutContext& context, float widthLimit) const override;

private:
    Arguments arguments_;
};

} // namespace tavro::platform
