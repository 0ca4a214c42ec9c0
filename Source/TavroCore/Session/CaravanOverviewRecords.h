#pragma once

#include "Foundation/EntityId.h"
#include "State/SupplyRecords.h"

#include <cstdint>
#include <vector>

namespace tavro {

// A caravan the player may see on the map.
struct CaravanSighting {
    EntityId caravan = 0;
    EntityId owner = 0;
    std::uint64_t location = 0; // packed hex of the caravan's explorer

    friend bool operator==(const CaravanSighting&, const CaravanSighting&) = default;
};

struct CaravanOverview {
    std::vector<SupplyCaravanStatus> caravans; // the player's, in state order
    std::vector<SupplyCamp> camps;             // the player's, in state order
    std::vector<CaravanSighting> sightings;    // the player's and the foreign ones in sight

    friend bool operator==(const CaravanOverview&, const CaravanOverview&) = default;
};

} // namespace tavro
