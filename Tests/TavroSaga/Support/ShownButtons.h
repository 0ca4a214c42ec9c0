#pragma once

#include "Platform/UI/Button.h"
#include "Platform/UI/FixedMetricsFont.h"
#include "Platform/UI/TextBlock.h"
#include "Platform/UI/ToolTip.h"
#include "Platform/UI/Widget.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tavro::saga::testing {

// Every widget of a tree that takes room, laid out at the given size over the fixed-metrics font.
inline void WalkShown(const std::shared_ptr<platform::Widget>& Root, platform::UiVec2 Size,
                      const std::function<void(const std::shared_ptr<platform::Widget>&,
                                               const platform::WidgetGeometry&)>& Visit) {
    platform::FixedMetricsFont Font;
    const platform::LayoutContext Context{Font, 1};
    std::function<void(const std::shared_ptr<platform::Widget>&, const platform::WidgetGeometry&)> Step =
        [&](const std::shared_ptr<platform::Widget>& Widget, const platform::WidgetGeometry& Geometry) {
            if (!Widget || !platform::takesRoom(Widget->visibility())) {
                return;
            }
            Visit(Widget, Geometry);
            std::vector<platform::ArrangedChild> Children;
            Widget->arrangeChildren(Context, Geometry, Children);
            for (const platform::ArrangedChild& Child : Children) {
                Step(Child.widget, Child.geometry);
            }
        };
    Step(Root, platform::WidgetGeometry{{0, 0}, Size, 1});
}

// The first text of a tooltip: the title of a titled one.
inline std::string ToolTipTitle(const platform::ToolTip& Tip) {
    std::string Title;
    WalkShown(Tip.content(), {400, 400},
              [&](const std::shared_ptr<platform::Widget>& Widget, const platform::WidgetGeometry&) {
                  if (const auto* Text = dynamic_cast<const platform::TextBlock*>(Widget.get());
                      Text && Title.empty()) {
                      Title = Text->text();
                  }
              });
    return Title;
}

// The tooltip titles of the buttons a tree shows, in their order.
inline std::vector<std::string> ShownButtonTitles(const std::shared_ptr<platform::Widget>& Root,
                                                  platform::UiVec2 Size = {356, 400}) {
    std::vector<std::string> Titles;
    WalkShown(Root, Size,
              [&](const std::shared_ptr<platform::Widget>& Widget, const platform::WidgetGeometry&) {
                  if (dynamic_cast<const platform::Button*>(Widget.get()) != nullptr && Widget->toolTip()) {
                      Titles.push_back(ToolTipTitle(*Widget->toolTip()));
                  }
              });
    return Titles;
}

// Where a tree lays out the button whose tooltip has that title, in a window of the given size; an empty
// rectangle when it shows none.
inline platform::UiRect FindButton(const std::shared_ptr<platform::Widget>& Root, platform::UiVec2 Size,
                                   const std::string& Title) {
    platform::UiRect Found{};
    WalkShown(Root, Size,
              [&](const std::shared_ptr<platform::Widget>& Widget, const platform::WidgetGeometry& Geometry) {
                  if (dynamic_cast<const platform::Button*>(Widget.get()) != nullptr && Widget->toolTip() &&
                      ToolTipTitle(*Widget->toolTip()) == Title) {
                      Found = Geometry.windowRect();
                  }
              });
    return Found;
}

} // namespace tavro::saga::testing
