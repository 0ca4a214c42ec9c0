#pragma once

#include "Platform/UI/Brush.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/EditableText.h"
#include "Platform/UI/TextBlock.h"
#include "Platform/UI/UiColour.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tavro::saga {

// What the Atlas workspace wears, taken from the palette once when it is built: a theme switch shows in the
// new workspace the shell builds then.
struct FTavroAtlasWorkspaceStyle {
    platform::ButtonStyle ParchmentButton;
    // Ink on the panel's fill: results, status filters, views and the narration actions.
    platform::ButtonStyle ToggleButton;
    platform::TextBoxStyle SearchBox;
    platform::Brush TopicsPanel;
    platform::Brush ResultsPanel;
    platform::Brush PagePanel;
    platform::Brush AccentRule;
    platform::UiColour PageFill;
};

FTavroAtlasWorkspaceStyle MakeAtlasWorkspaceStyle();

} // namespace tavro::saga
