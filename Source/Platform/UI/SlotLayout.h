#pragma once

#include "Platform/UI/Widget.h"

#include <memory>

namespace tavro::platform {

// The content's desired size with the padding around it (zero content for none).
UiVec2 desiredWithPadding(const std::shared_ptr<Widget>& content, const LayoutContext& context,
                          float widthLimit, const UiMargin& padding);

// Places content in an area (local units of the parent, from `offset`, `area` wide and high) after the
// padding, aligned on both axes; nothing when there is no content or it is collapsed.
void arrangeInSlot(const std::shared_ptr<Widget>& content, const LayoutContext& context,
                   const WidgetGeometry& parent, UiVec2 offset, UiVec2 area, const UiMargin& padding,
                   HorizontalAlignment horizontal, VerticalAlignment vertical,
                   std::vector<ArrangedChild>& out);

} // namespace tavro::platform
