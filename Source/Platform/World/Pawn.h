#pragma once

#include "Platform/World/Actor.h"
#include "Platform/World/InputBindings.h"

#include <memory>

namespace tavro::platform {

class PlayerController;

// An actor a player controller can possess. While possessed it has an input component of its own at the
// bottom of the controller's stack.
class Pawn : public Actor {
public:
    ~Pawn() override;

    PlayerController* controller() const { return controller_; }
    InputBindings* inputBindings() const { return bindings_.get(); }

protected:
    virtual void setupPlayerInput(InputBindings& bindings) { (void)bindings; }

private:
    friend class PlayerController;

    PlayerController* controller_ = nullptr;
    std::unique_ptr<InputBindings> bindings_;
};

} // namespace tavro::platform
