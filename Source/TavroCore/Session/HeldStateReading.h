#pragma once

namespace tavro {

class CampaignSession;

// For a caller that asks a session many queries in a row and gives it no command meanwhile: the first
// query checks the held decode against the held bytes, and the queries after it trust that check while
// the reading lives. The session must outlive the reading.
class HeldStateReading {
public:
    explicit HeldStateReading(const CampaignSession& session);
    ~HeldStateReading();
    HeldStateReading(const HeldStateReading&) = delete;
    HeldStateReading& operator=(const HeldStateReading&) = delete;

private:
    const CampaignSession& session_;
    const void* held_; // the state the reading began on: a command since replaced it, and ended its trust
};

} // namespace tavro
