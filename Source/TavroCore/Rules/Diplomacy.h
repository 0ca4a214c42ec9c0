#pragma once

#include <cstdint>
#include <limits>

namespace tavro {

// A non-aggression accord lasts this many turns.
inline constexpr std::uint64_t kAccordLength = 10;
// An envoy's proposal may be answered while fewer turns than this have passed since it was made.
inline constexpr std::uint64_t kEnvoyProposalLifetime = 5;
// Waits after a declined or expired envoy, and after a declined peace offer.
inline constexpr std::uint64_t kEnvoyRetryWait = 10;
inline constexpr std::uint64_t kPeaceRetryWait = 2;
// Terms are refused after this turn, so that the accord's end turn never passes the last turn.
inline constexpr std::uint64_t kLastTurnForDiplomaticTerms =
    std::numeric_limits<std::uint64_t>::max() - kAccordLength;
// An open caravan road earns each side this much gold for every turn it stays open.
inline constexpr std::uint64_t kTradeGoldPerOpenTurn = 1;

// The two things a polity can answer explicitly: another's envoy proposal or its peace offer.
enum class DiplomaticResponseForm : std::uint8_t {
    Accord,
    Peace,
};

// How far a settlement or a settler party keeps watch over the frontier, in hexes.
inline constexpr std::uint32_t kFrontierSettlementReach = 3;
inline constexpr std::uint32_t kFrontierExplorerReach = 3;
// Two engaged settlements of opposite sides this close or closer make a close pair.
inline constexpr std::uint32_t kCloseSettlementDistance = 6;

} // namespace tavro
