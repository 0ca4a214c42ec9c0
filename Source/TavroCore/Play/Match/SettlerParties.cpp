/*
 * Counts a polity's explorers whose band id is not 0, which the match result reports for the
 * player.
 */
#include "Play/Match/SettlerParties.h"

#include <algorithm>

namespace tavro {

std::uint32_t countSettlerParties(std::span<const Explorer> explorers, EntityId polity) {
    return static_cast<std::uint32_t>(
        std::count_if(explorers.begin(), explorers.end(),
                      [&](const Explorer& e) { return e.ownerPolity == polity && e.band != 0; }));
}

} // namespace tavro
