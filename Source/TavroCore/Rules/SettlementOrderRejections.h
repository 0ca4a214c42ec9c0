#pragma once

#include <cstdint>

namespace tavro {

// Reason codes of the settlement orders: projects, focus and procurement.
inline constexpr std::uint32_t kRejectNoSuchSettlement = 22;
inline constexpr std::uint32_t kRejectInvalidFocus = 23;
inline constexpr std::uint32_t kRejectNotTheIssuersSettlement = 24;
inline constexpr std::uint32_t kRejectInvalidProject = 25;
inline constexpr std::uint32_t kRejectArtNotMastered = 46;
inline constexpr std::uint32_t kRejectTreasuryTooSmall = 54;
inline constexpr std::uint32_t kRejectProjectNotInRules = 58;
inline constexpr std::uint32_t kRejectCaravanLimit = 68;

} // namespace tavro
