#pragma once

#include "Platform/UI/UiGeometry.h"
#include "Platform/World/Vectors.h"

#include <optional>

namespace tavro::saga {

// Where the map's hover hint stands: the cursor position and the viewport size the controller gave with
// the hint, the shell's size now, and the command card's desired height while it shows.
struct FTavroHoverHintPlacement {
    platform::Vector2 CursorPosition;
    platform::Vector2 ViewportSize;
    platform::UiVec2 ShellSize;
    std::optional<float> CommandCardHeight;
};

// The hint's top-left corner in the shell's units, as the slot's left and top padding: beside the cursor,
// flipped away from the right and bottom edges, and kept left of the command card.
platform::UiMargin PlaceHoverHint(const FTavroHoverHintPlacement& Placement);

} // namespace tavro::saga
