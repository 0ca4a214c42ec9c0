/*
 * Fixes the numbers that refused diplomatic and trade orders carry in CommandRejection::reason.
 * Since the session hands on reason + 1, renumbering a constant changes what its receivers see.
 */
#pragma once

#include <cstdint>

namespace tavro {

// Reason codes of war and peace, envoys and accords, the explicit responses and caravan trade.
inline constexpr std::uint32_t kRejectDuringWar = 41;
inline constexpr std::uint32_t kRejectPeopleNotMet = 42;
inline constexpr std::uint32_t kRejectDiplomaticArtMissing = 46;
inline constexpr std::uint32_t kRejectAccordInForce = 47;
inline constexpr std::uint32_t kRejectTradeAlreadyOpened = 48;
inline constexpr std::uint32_t kRejectNotAtWar = 49;
inline constexpr std::uint32_t kRejectPeaceOfferPending = 50;
inline constexpr std::uint32_t kRejectNoPeaceOffer = 51;
inline constexpr std::uint32_t kRejectOwnPeaceOffer = 52;
// The same number as kRejectCoordinatedRulesOff in CoordinatedAssault.h, so 58 alone does not tell
// which refusal was meant.
inline constexpr std::uint32_t kRejectResponsesNeedExplainedDiplomacy = 58;
inline constexpr std::uint32_t kRejectProposalAwaitsResponse = 64;
inline constexpr std::uint32_t kRejectNoActiveProposal = 65;
inline constexpr std::uint32_t kRejectOwnProposal = 66;
inline constexpr std::uint32_t kRejectRecentlyRefused = 67;

} // namespace tavro
