#include "Platform/World/Pawn.h"

#include "Platform/World/PlayerController.h"

namespace tavro::platform {

Pawn::~Pawn() {
    // A pawn that goes first leaves its controller without one.
    if (controller_ != nullptr) {
        controller_->pawn_ = nullptr;
    }
}

} // namespace tavro::platform
