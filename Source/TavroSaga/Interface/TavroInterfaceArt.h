#pragma once

#include "Platform/UI/Brush.h"

#include <memory>
#include <string_view>

namespace tavro::saga {

// The game ships no art: the interface's textures (the two parchment scrolls, the studio logo, the four
// backdrops, the two rival leaders' portraits and the unit portraits) are painted here in code; none for any
// other path.
std::shared_ptr<const platform::UiImage> MakeStandInInterfaceArt(std::string_view Path);

} // namespace tavro::saga
