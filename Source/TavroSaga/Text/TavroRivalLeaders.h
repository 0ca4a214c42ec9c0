#pragma once

#include <array>
#include <string_view>

namespace tavro::saga {

// The two rival leaders by their own names. ASCII letters only: each name also names the leader's
// portrait texture, T_TavroLeader followed by the name.
inline constexpr std::string_view kGreekRivalLeaderName = "Pericles";
inline constexpr std::string_view kPersianRivalLeaderName = "Darius";

inline constexpr std::array<std::string_view, 2> kRivalLeaderNames{kGreekRivalLeaderName,
                                                                   kPersianRivalLeaderName};

} // namespace tavro::saga
