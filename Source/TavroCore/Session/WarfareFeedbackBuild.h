#pragma once

#include "Foundation/EntityId.h"
#include "Session/SessionRecords.h"
#include "State/DomainEvent.h"

#include <span>

namespace tavro {

// The player's isolation losses and occupation changes among one command's domain events.
WarfareFeedback buildWarfareFeedback(std::span<const DomainEvent> events, EntityId player,
                                     std::uint64_t commandNumber, std::uint64_t turn);

} // namespace tavro
