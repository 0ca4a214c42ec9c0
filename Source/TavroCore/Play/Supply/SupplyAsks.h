#pragma once

#include "Foundation/EntityId.h"
#include "Play/Supply/SupplyInputs.h"
#include "Play/Supply/SupplyView.h"

#include <optional>

namespace tavro {

class RouteContext;

// What asks for one unit's supply after another share: the inputs the view was laid out from, the view,
// and one ring search. Each ask compares the state's inputs with the view's and lays it out again only when
// they differ, so asks may span orders that change the state. A lent route context must have been made for
// the asked state's world.
struct SupplyAsks {
    explicit SupplyAsks(RouteContext* terrain = nullptr) : terrain(terrain) {}

    RouteContext* terrain;
    const SimulationState* state = nullptr;
    const KnownTileSet* known = nullptr; // the view reads the polity's discovered tiles in place
    std::optional<SupplyInputs> inputs;
    std::optional<SupplyView> view;
    std::optional<RingSearch> search;
};

} // namespace tavro
