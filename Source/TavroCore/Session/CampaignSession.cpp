/*
 * Creates a campaign from a seed, moves it between sessions and reads it as a hash, a snapshot or
 * warfare feedback. The data sits in the state the session owns: these methods check that one is
 * held, and those that may throw turn exceptions into a status. A new campaign is built aside and
 * installed last, so a failed creation keeps the old one. Replaced campaigns leave their buffers
 * to the successor.
 */
#include "Session/CampaignSession.h"

#include "Session/CampaignSessionState.h"
#include "Session/SessionQueryAccess.h"
#include "State/SimulationState.h"

namespace tavro {
namespace {

// The replaced campaign's bytes become the successor's spare buffer.
void recycleInto(CampaignSessionState& successor, CampaignSessionState& replaced) {
    std::vector<std::uint8_t> memory = replaced.releaseBytes();
    // Only the roomier of the two buffers is kept; the other is freed.
    if (memory.capacity() > successor.spareBytes.capacity()) {
        successor.spareBytes = std::move(memory);
    }
}

} // namespace

// Defaulted here, where CampaignSessionState is complete, because the unique_ptr needs that to
// delete it.
CampaignSession::CampaignSession() = default;
CampaignSession::~CampaignSession() = default;
CampaignSession::CampaignSession(CampaignSession&& other) noexcept = default;

CampaignSession& CampaignSession::operator=(CampaignSession&& other) noexcept {
    if (this != &other) {
        // The old bytes must be taken before the move below destroys their state.
        if (state_ && other.state_) {
            recycleInto(*other.state_, *state_);
        }
        state_ = std::move(other.state_);
    }
    return *this;
}

std::uint8_t CampaignSession::create(std::uint64_t seed, std::uint64_t eventWindow) {
    // Zero wraps round, so one comparison guards both ends: 0 becomes the largest value and is
    // refused, 4096 becomes 4095 and passes, 4097 becomes 4096 and is refused.
    if (eventWindow - 1 > kMostEventWindow - 1) {
        return kSessionBadArgument;
    }
    try {
        const SimulationState fresh(seed);
        auto created = std::make_unique<CampaignSessionState>();
        created->seed = seed;
        created->eventWindowCapacity = eventWindow;
        created->setStateBytes(fresh.writeCanonical());
        presentation_v9::PresentationSnapshot snapshot;
        if (presentation_v9::buildPresentationSnapshot(fresh, 0, snapshot) !=
            PresentationBuildStatus::Built) {
            return kSessionFailed;
        }
        // Must follow setStateBytes, which drops the held snapshot.
        created->snapshot = std::move(snapshot);
        state_ = std::move(created);
        return kSessionDone;
    } catch (...) {
        return kSessionFailed;
    }
}

std::uint8_t CampaignSession::stateHash(std::uint64_t& out) const {
    if (!state_) {
        return kSessionNoCampaign;
    }
    // The bytes of a submission are written on this first ask, which may run out of memory.
    try {
        out = state_->stateHash();
        return kSessionDone;
    } catch (...) {
        return kSessionFailed;
    }
}

std::uint8_t CampaignSession::copyPresentationSnapshot(presentation_v9::PresentationSnapshot& out) const {
    if (!state_) {
        return kSessionNoCampaign;
    }
    try {
        // Copied aside first, so a copy that throws leaves the caller's record untouched.
        presentation_v9::PresentationSnapshot copy = heldSnapshot(*state_);
        out = std::move(copy);
        return kSessionDone;
    } catch (...) {
        return kSessionFailed;
    }
}

std::uint8_t CampaignSession::takePresentationSnapshot(presentation_v9::PresentationSnapshot& out) const {
    if (!state_) {
        return kSessionNoCampaign;
    }
    try {
        heldSnapshot(*state_);
        out = std::move(*state_->snapshot);
        // A moved-from optional still counts as filled; without the reset the next reader would
        // get a hollow snapshot.
        state_->snapshot.reset();
        return kSessionDone;
    } catch (...) {
        return kSessionFailed;
    }
}

void CampaignSession::reuseMemoryOf(CampaignSession replaced,
                                    presentation_v9::PresentationSnapshot shown) noexcept {
    if (!state_) {
        return;
    }
    if (replaced.state_) {
        recycleInto(*state_, *replaced.state_);
    }
    if (shown.tiles.capacity() <= state_->spareTiles.tiles.capacity()) {
        return;
    }
    // The records are the very ones the replaced campaign built, so what they were made from goes with them.
    std::optional<presentation_v8::TileBasis> basis;
    // An empty vector may have null data, matching a snapshotTiles never set, so emptiness is
    // ruled out first. The addresses must be compared before the tiles are moved below.
    if (replaced.state_ && replaced.state_->snapshotBasis && !shown.tiles.empty() &&
        replaced.state_->snapshotTiles == shown.tiles.data()) {
        basis = std::move(replaced.state_->snapshotBasis);
    }
    state_->spareTiles = presentation_v8::ReusedTiles{std::move(shown.tiles), std::move(basis)};
}

std::uint8_t CampaignSession::warfareFeedback(WarfareFeedback& out) const {
    if (!state_) {
        return kSessionNoCampaign;
    }
    out = state_->warfareFeedback;
    return kSessionDone;
}

void armPostApplyFailureForTesting(CampaignSession& session) {
    // The submission that meets the flag clears it, so one arming fails one submission.
    if (session.state_) {
        session.state_->injectPostApplyFailure = 1;
    }
}

} // namespace tavro
