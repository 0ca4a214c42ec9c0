#pragma once

#include "State/EntityRecords.h"
#include "State/TreasuryRecords.h"

#include <cstdint>
#include <vector>

namespace tavro {

// kMostGoldOfOneKindPerSettlementTurn x a x the number of settlements.
// Saturates at 2^64 - 1.
std::uint64_t settlementScaledBound(const std::vector<Settlement>& settlements, std::uint64_t a);

constexpr bool isPlayableCivilization(std::uint8_t civilization) {
    return civilization == 1 || civilization == 2;
}

std::uint64_t countWayfaringSettlements(const std::vector<Settlement>& settlements, EntityId polity);

// Checks a stored state must pass; each throws SerializationError.

// Market gold at most settlementScaledBound(settlements, turn counter).
void checkMarketGoldHistory(const TreasuryAccount& account, const std::vector<Settlement>& settlements,
                            std::uint64_t turnCounter);
// Civilization 0 or playable, and set once populations are seeded.
void checkPolityCivilization(const Polity& polity, std::uint64_t index, bool populationsSeeded);
// A skirmish is fought by exactly two playable civilizations that differ.
void checkSkirmishCivilizations(const std::vector<Polity>& polities);
// An explorer's movement never exceeds 4 plus its owner's Wayfaring settlements.
void checkExplorerMovement(const Explorer& explorer, const std::vector<Settlement>& settlements);

} // namespace tavro
