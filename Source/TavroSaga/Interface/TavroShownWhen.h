#pragma once

#include "Platform/UI/Widget.h"

namespace tavro::saga {

// Visible, or collapsed so that it takes no room.
constexpr platform::Visibility ShownWhen(bool bShown) {
    return bShown ? platform::Visibility::Visible : platform::Visibility::Collapsed;
}

} // namespace tavro::saga
