/*
 * Counts the readings open on a session's held state and clears its decodeChecked flag when the
 * last one ends, so overlapping readings share one check.
 */
#include "Session/HeldStateReading.h"

#include "Session/CampaignSession.h"
#include "Session/CampaignSessionState.h"

namespace tavro {

HeldStateReading::HeldStateReading(const CampaignSession& session)
    : session_(session), held_(session.state()) {
    if (const CampaignSessionState* state = session.state()) {
        ++state->readings;
    }
}

HeldStateReading::~HeldStateReading() {
    const CampaignSessionState* state = session_.state();
    // A state that replaced the held one never counted this reading, so its counter must not be
    // lowered. The held pointer is only compared, never dereferenced, as its state may be gone.
    if (state == nullptr || state != held_ || state->readings == 0) {
        return;
    }
    if (--state->readings == 0) {
        state->decodeChecked = false;
    }
}

} // namespace tavro
