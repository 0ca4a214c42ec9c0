#pragma once

#include "Platform/UI/Attribute.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/FontSetting.h"
#include "Platform/UI/TextBlock.h"
#include "Platform/UI/Widget.h"

#include <functional>
#include <memory>
#include <string>

namespace tavro::saga {

// The pieces the city screens share: their section headers, their parchment buttons and the framed page each
// lays over the dimmed map.
// A bold section title in ink, wrapping to its width.
std::shared_ptr<platform::TextBlock> MakeCitySectionHeader(std::string Text);
// A parchment button whose caption takes the button's own foreground.
std::shared_ptr<platform::Button> MakeCityButton(platform::Attribute<std::string> Caption,
                                                 platform::UiMargin Padding, std::function<void()> OnClicked,
                                                 platform::Widget::Options Options = {});
// The parchment page of a fixed size, centred over the dimmed map with the margin around it.
std::shared_ptr<platform::Widget> MakeCityScreenFrame(std::shared_ptr<platform::Widget> Page,
                                                      platform::UiVec2 Size, float PagePadding, float Margin);

} // namespace tavro::saga
