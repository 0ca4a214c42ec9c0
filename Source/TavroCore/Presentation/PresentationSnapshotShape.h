#pragma once

#include "Foundation/EntityId.h"

#include <cstdint>
#include <vector>

namespace tavro::presentation_detail {

// Every generation's snapshot has these eleven fields in this order; only the tile, settlement and unit
// records differ between generations.
template <typename Tile, typename Settlement, typename PopulationGroup, typename Explorer, typename Unit>
struct SnapshotShape {
    std::int32_t mapRadius = 0;
    std::vector<Tile> tiles;
    std::vector<Settlement> settlements;
    std::uint8_t populationsSeeded = 0;
    std::vector<PopulationGroup> populationGroups;
    EntityId playerPolity = 0;
    std::vector<Explorer> explorers;
    std::vector<Unit> units;
    std::uint64_t turn = 0;
    std::uint8_t skirmish = 0;
    std::uint8_t matchOutcome = 0;

    friend bool operator==(const SnapshotShape&, const SnapshotShape&) = default;
};

// The fields every generation carries over unchanged from the one below it.
template <typename To, typename From> void carryScalarsAndLists(To& to, From& from) {
    to.mapRadius = from.mapRadius;
    to.populationsSeeded = from.populationsSeeded;
    to.populationGroups = std::move(from.populationGroups);
    to.playerPolity = from.playerPolity;
    to.explorers = std::move(from.explorers);
    to.turn = from.turn;
    to.skirmish = from.skirmish;
    to.matchOutcome = from.matchOutcome;
}

} // namespace tavro::presentation_detail
