#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tavro::saga {

// The way to a target art: the kept plan, then what the target still needs and the target, front first;
// or, when an era gate blocks the way, the kept plan alone with the gate.
struct FTavroResearchPath {
    std::vector<std::string> Path;
    std::int32_t GateEra = 0;     // 0 when no gate blocks the way
    std::int32_t MissingArts = 0; // arts of the era before the gate still to master, 1..6
};

} // namespace tavro::saga
