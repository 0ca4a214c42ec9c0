#pragma once

#include "Foundation/EntityId.h"
#include "Rules/CommandRejection.h"

#include <optional>

namespace tavro {

// What applying a command did: a rejection leaves the state unchanged; only a founding creates an entity.
struct CommandOutcome {
    std::optional<CommandRejection> rejection;
    EntityId createdEntity = 0;

    friend bool operator==(const CommandOutcome&, const CommandOutcome&) = default;
};

} // namespace tavro
