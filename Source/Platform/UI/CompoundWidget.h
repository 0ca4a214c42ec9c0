#pragma once

#include "Platform/UI/Widget.h"

namespace tavro::platform {

// The base of a widget made of other widgets: it holds one content widget (often a tree it builds
// itself) that fills it, and may be given new content at any time (a rebuild replaces the whole tree).
class CompoundWidget : public Widget {
public:
    void setContent(std::shared_ptr<Widget> content) { content_ = std::move(content); }
    const std::shared_ptr<Widget>& content() const { return content_; }

    void arrangeChildren(const LayoutContext& context, const WidgetGeometry& geometry,
                         std::vector<ArrangedChild>& out) const override;

protected:
    UiVec2 computeDesiredSize(const LayoutContext& context, float widthLimit) const override;

private:
    std::shared_ptr<Widget> content_;
};

} // namespace tavro::platform
