/*
 * Sets the children's frame back from the boom by its length, keeping its orientation.
 */
#include "Platform/World/CameraBoom.h"

namespace tavro::platform {

Transform CameraBoom::childFrame() const {
    Transform frame = worldPlacement();
    frame.location = frame.location - frame.transformDirection({length_, 0.0, 0.0});
    return frame;
}

} // namespace tavro::platform
