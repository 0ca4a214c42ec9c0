#include "Play/Visibility/PolitySight.h"
#include "State/SimulationState.h"

#include <algorithm>

namespace tavro {
namespace {

// Whether the viewer sees anything the owner has on the map: explorers, then settlements, then units.
// The viewer's sight is marked once, since asking each record against every seer grows with the square
// of the towns.
bool seesAnythingOf(const SimulationState& state, EntityId viewer, EntityId owner) {
    const PolitySight sight(state, viewer);
    const auto seen = [&](const auto& record) {
        return record.ownerPolity == owner && sight.isVisible(record.location);
    };
    return std::any_of(state.explorers().begin(), state.explorers().end(), seen) ||
           std::any_of(state.settlements().begin(), state.settlements().end(), seen) ||
           std::any_of(state.units().begin(), state.units().end(), seen);
}

} // namespace

// Pairs are visited in polity order, so the events of one call come out in pair order.
void SimulationState::detectContacts() {
    const std::vector<Polity>& all = polities();
    for (std::size_t c = 0; c < all.size(); ++c) {
        for (std::size_t d = c + 1; d < all.size(); ++d) {
            const EntityId low = all[c].id;
            const EntityId high = all[d].id;
            if (havePolitiesMet(low, high)) {
                continue;
            }
            if (seesAnythingOf(*this, low, high) || seesAnythingOf(*this, high, low)) {
                recordContact(low, high);
            }
        }
    }
}

} // namespace tavro
