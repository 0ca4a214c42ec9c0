#pragma once

#include "Commands/Command.h"
#include "Foundation/Fnv1a64.h"
#include "Presentation/PresentationEventsV9.h"
#include "Presentation/PresentationSnapshotV9.h"
#include "Session/PersistentHistory.h"
#include "Session/SessionRecords.h"
#include "State/TurnRecords.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace tavro {

struct DecodedSessionState;

// Everything a session holds. The canonical bytes are the one source of truth: every operation reads the
// state decoded from them.
struct CampaignSessionState {
    std::uint64_t seed = 0;
    std::uint64_t eventWindowCapacity = 0;
    std::vector<std::uint8_t> stateBytes;
    EntityId playerPolity = 0;
    // The snapshot of the state for the player and the hash of stateBytes, made when first asked: a command
    // that nobody looks at or saves pays for neither. stateBytes are written once, when the state is made,
    // so neither goes stale.
    mutable std::optional<presentation_v9::PresentationSnapshot> snapshot;
    mutable std::optional<std::uint64_t> stateHashOnce;
    PersistentHistory<Command> commands;
    PersistentHistory<TurnBoundary> boundaries;
    // The retained events, oldest first, from eventWindowStart on. The events before it have expired; they
    // are dropped in bulk once they outnumber the window, so that sliding the window moves each event
    // about once.
    std::vector<presentation_v9::PresentationEvent> eventWindow;
    std::size_t eventWindowStart = 0;
    std::uint64_t oldestEventSequence = 0;
    std::uint64_t nextEventSequence = 0;
    WarfareFeedback warfareFeedback;
    std::map<EntityId, RetainedSettlementRecord> retainedSettlements;
    std::uint8_t injectPostApplyFailure = 0;
    // The bytes of a replaced predecessor, kept for their capacity: the next encoding writes into them, so
    // a large map is not allocated and faulted afresh on every command.
    std::vector<std::uint8_t> spareBytes;
    // Likewise the tile records of a snapshot the reader gave up, for the next snapshot built.
    mutable std::vector<presentation_v8::PresentationTile> spareTiles;
    // The state of stateBytes with the bytes it stands for: the state the session wrote them from, or else
    // their last decode with every check. The queries and the next submission read it in place of a decode
    // while stateBytes are exactly those bytes.
    mutable std::shared_ptr<DecodedSessionState> decoded;
    // Open held readings, and whether one of their queries already found decoded to stand for stateBytes.
    mutable std::uint32_t readings = 0;
    mutable bool decodeChecked = false;

    std::uint64_t stateHash() const {
        if (!stateHashOnce) {
            stateHashOnce = fnv1a64(stateBytes);
        }
        return *stateHashOnce;
    }

    std::span<const presentation_v9::PresentationEvent> retainedEvents() const {
        return std::span(eventWindow).subspan(eventWindowStart);
    }
};

} // namespace tavro
