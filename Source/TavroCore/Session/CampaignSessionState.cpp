/*
 * Switches a campaign between its two forms, canonical bytes and decoded state. Setting one drops
 * the other, along with the snapshot and hash made from it.
 */
#include "Session/CampaignSessionState.h"

#include "Session/SessionQueryAccess.h"

#include <stdexcept>

namespace tavro {

const std::vector<std::uint8_t>& CampaignSessionState::stateBytes() const {
    if (!bytes_) {
        if (!decoded) {
            throw std::logic_error("session holds neither its bytes nor their state");
        }
        // If the writing throws, bytes_ stays empty and the decoded state remains for another try.
        std::vector<std::uint8_t> written = std::move(spareBytes);
        decoded->state.writeCanonical(written);
        bytes_ = std::move(written);
    }
    return *bytes_;
}

void CampaignSessionState::setStateBytes(std::vector<std::uint8_t> bytes) {
    bytes_ = std::move(bytes);
    decoded.reset();
    snapshot.reset();
    stateHashOnce.reset();
}

void CampaignSessionState::setState(std::shared_ptr<DecodedSessionState> state) {
    decoded = std::move(state);
    bytes_.reset();
    snapshot.reset();
    stateHashOnce.reset();
}

} // namespace tavro
