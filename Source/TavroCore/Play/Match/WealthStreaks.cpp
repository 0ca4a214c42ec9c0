/*
 * Keeps each polity's count of consecutive turn ends with a treasury at or above the wealth
 * victory balance.
 */
#include "Rules/Victory.h"
#include "State/SimulationState.h"

#include <algorithm>

namespace tavro {

// Capping at the target matters because meetsWealth tests for equality, which a longer streak
// would miss.
void SimulationState::advanceWealthStreaks() {
    for (WealthStreak& streak : wealthStreaks()) {
        streak.wealthTurns = treasuryBalance(streak.polity) >= kWealthVictoryBalance
                                 ? std::min<std::uint8_t>(streak.wealthTurns + 1, kWealthStreakTarget)
                                 : 0;
    }
}

// Only clears streaks and never lengthens them, so calling it does not count as a turn.
void SimulationState::resetLapsedWealthStreaks() {
    for (WealthStreak& streak : wealthStreaks()) {
        if (treasuryBalance(streak.polity) < kWealthVictoryBalance) {
            streak.wealthTurns = 0;
        }
    }
}

} // namespace tavro
