#pragma once

#include "Platform/World/Vectors.h"

#include <cstdint>
#include <string>

namespace tavro::saga {

// A unit walking on the map now: its id, the march loop of its kind and where its figure is.
struct FTavroMarchingUnit {
    std::uint64_t UnitId = 0;
    std::string Cue;
    platform::Vector3 Position;
};

} // namespace tavro::saga
