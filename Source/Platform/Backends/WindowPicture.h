#pragma once

#include "Platform/Scene/Texture.h"

namespace tavro::platform {

// The picture the current OpenGL context's back buffer holds, of the given size in pixels, rows from the
// top: read after a frame is drawn and before it is shown.
Texture readBackBufferPicture(int width, int height);

} // namespace tavro::platform
