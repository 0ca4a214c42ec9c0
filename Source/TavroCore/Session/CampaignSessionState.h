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
// state they stand for.
struct CampaignSessionState {
    std::uint64_t seed = 0;
    std::uint64_t eventWindowCapacity = 0;
    EntityId playerPolity = 0;
    // The snapshot of the state for the player and the hash of the bytes, made when first asked: a command
    // that nobody looks at or saves pays for neither. The state never changes once made, so neither goes
    // stale.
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
    mutable std::vector<std::uint8_t> spareBytes;
    // Likewise the tile records of a snapshot the reader gave up, for the next snapshot built, with what
    // they were made from when that is known: the build then rewrites only the tiles that changed.
    mutable presentation_v8::ReusedTiles spareTiles;
    // What the tile records of the snapshot last built were made from, and where they lie: a reader that
    // gives back those very records hands their basis on with them.
    mutable std::optional<presentation_v8::TileBasis> snapshotBasis;
    mutable const presentation_v8::PresentationTile* snapshotTiles = nullptr;
    // The state the bytes stand for: the state a submission made, or else the decode of the bytes with
    // every check.
    mutable std::shared_ptr<DecodedSessionState> decoded;

    // The canonical bytes (state version 43). A submission's bytes are written from its state when first
    // asked (a hash, a save, a replay check), so a command nobody saves or hashes pays for no encoding.
    const std::vector<std::uint8_t>& stateBytes() const;
    // Bytes from outside the session's own submissions: their state is decoded, with every check, when
    // first asked, and nothing made from the state held before them stays.
    void setStateBytes(std::vector<std::uint8_t> bytes);
    // Whether the bytes are written yet.
    bool holdsStateBytes() const { return bytes_.has_value(); }
    // The state of a submission, whose bytes are written from it when first asked.
    void setState(std::shared_ptr<DecodedSessionState> state);
    // The memory of the bytes, for a session that is about to go: it holds no bytes after this.
    std::vector<std::uint8_t> releaseBytes() {
        std::vector<std::uint8_t> memory = bytes_ ? std::move(*bytes_) : std::vector<std::uint8_t>{};
        bytes_.reset();
        return memory;
    }

    std::uint64_t stateHash() const {
        if (!stateHashOnce) {
            stateHashOnce = fnv1a64(stateBytes());
        }
        return *stateHashOnce;
    }

    std::span<const presentation_v9::PresentationEvent> retainedEvents() const {
        return std::span(eventWindow).subspan(eventWindowStart);
    }

private:
    mutable std::optional<std::vector<std::uint8_t>> bytes_;
};

} // namespace tavro
