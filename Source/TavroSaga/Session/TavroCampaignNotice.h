#pragma once

#include "Foundation/EntityId.h"

#include <cstdint>
#include <string>

namespace tavro::saga {

// A notice waiting for the player. Event notices carry the event's sequence as their id, notices the holder
// makes itself a negative id.
struct FTavroCampaignNotice {
    std::int64_t Id = 0;
    std::string Title;
    std::string Body;
    tavro::EntityId Polity = 0;

    friend bool operator==(const FTavroCampaignNotice&, const FTavroCampaignNotice&) = default;
};

} // namespace tavro::saga
