#pragma once

#include "Foundation/EntityId.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace tavro::saga {

struct FTavroUnitIntroduction {
    std::uint16_t Code = 0;
    std::uint64_t Turn = 0;
    std::uint8_t Kind = 0;
    std::int32_t IdCount = 0;
    std::vector<tavro::EntityId> Ids;
};

// The unit codes the player has met and the introductions still to show.
// Pending: queueing and seeding the introductions fill this record.
struct FTavroUnitIntroductions {
    std::uint8_t bPresent = 0;
    std::vector<std::uint16_t> KnownCodes;
    std::vector<FTavroUnitIntroduction> Pending;
    std::unordered_map<tavro::EntityId, std::uint16_t> KnownUnitCodes;
};

} // namespace tavro::saga
