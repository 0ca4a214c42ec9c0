#pragma once

#include <cstdint>

namespace tavro::saga {

// What a ranged attack flies; the byte is the one the cue tables are keyed by.
enum class ETavroProjectileKind : std::uint8_t {
    None = 0,
    Arrow = 1,
    Javelin = 2,
    SlingStone = 3,
    SiegeBolt = 4,
    CatapultStone = 5,
};

} // namespace tavro::saga
