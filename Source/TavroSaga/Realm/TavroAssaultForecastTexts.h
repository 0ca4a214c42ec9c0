#pragma once

#include "Foundation/EntityId.h"
#include "Session/OrderPreviewRecords.h"
#include "World/HexCoord.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tavro::saga {

// One formation the planner lists: who, in which group, and whether it may join now.
struct FTavroAssaultFormationRow {
    tavro::EntityId Unit = 0;
    std::string Label;
    bool bSupport = false;
    bool bEligible = false;
};

inline constexpr std::string_view kAssaultGroupFullText =
    "That role group is full. Uncheck another formation first.";
inline constexpr std::string_view kAssaultSituationChangedText =
    "The situation changed. Review the updated forecast.";
inline constexpr std::string_view kAssaultReviewAgainText =
    "The situation changed. Review this forecast and confirm again.";
inline constexpr std::string_view kAssaultForecastUnavailableText =
    "Forecast unavailable. No order has been sent.";
inline constexpr std::string_view kAssaultUnavailableMark = " \u00b7 UNAVAILABLE";
inline constexpr std::string_view kAssaultStrikeHeader = "STRIKE ORDER & COSTS";
inline constexpr std::string_view kAssaultNobodyMayJoinText =
    "No formation may join: frontline formations must stand next to the target, and support formations "
    "must have it within their range.";
inline constexpr std::string_view kAssaultNearbyHeader = "NEARBY FORMATIONS";
// How far from the target a formation that cannot join is still listed with its reason.
inline constexpr std::int32_t kAssaultNearbyDistance = 6;
inline constexpr std::uint32_t kAssaultFrontlineCapacity = 3;
inline constexpr std::uint32_t kAssaultSupportCapacity = 2;

// "%s %llu · (%d, %d)": the unit's type name, its id and its hex.
std::string AssaultFormationLabel(std::string_view TypeName, tavro::EntityId Unit, tavro::HexCoord Hex);
// Why a formation of this kind, this far from the target, cannot join (bCanStrike: the core lists it among
// the units that can attack the target).
std::string AssaultIneligibleReason(std::uint8_t Kind, std::int32_t Distance, bool bCanStrike);
// "FRONTLINE  1/3" or "SUPPORT  0/2".
std::string AssaultRoleHeaderText(bool bSupport, std::uint32_t Filled);
// "%u. %s" with the strike's number from 1.
std::string AssaultStrikeTitle(std::size_t Index, std::string_view Label);
// The strike's cost, or the sentence of the reason it holds.
std::string AssaultStrikeCostLine(const tavro::CoordinatedStrikePreview& Strike);
bool IsAssaultStrikeLost(const tavro::CoordinatedStrikePreview& Strike);
// The headline of an open planner whose forecast reached the core (or did not).
std::string AssaultForecastHeadline(bool bForecastReady, const tavro::CoordinatedAssaultPreview& Preview,
                                    std::string_view RefusalMessage, tavro::HexCoord Target);

} // namespace tavro::saga
