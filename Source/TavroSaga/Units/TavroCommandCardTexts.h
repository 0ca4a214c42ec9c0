#pragma once

#include "TavroSaga/Units/TavroCommandCardBindings.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tavro::saga {

// The card's title and tooltip with nothing to show.
inline constexpr std::string_view kCommandCardFallbackTitle = "Orders";
inline constexpr std::string_view kCommandCardFallbackDescription =
    "Select a unit, party or city to inspect its orders.";

// The health bar's share filled, within 0 to 1; 0 for a maximum of 0 or less.
float HealthBarFraction(std::int32_t Current, std::int32_t Maximum);
// Whether the bar is drawn healthy: above a third (33 of 100), reckoned in whole numbers.
bool IsHealthBarHealthy(std::int32_t Current, std::int32_t Maximum);
// "current / maximum" on the bar; empty without a valid health.
std::string FormatHealthText(const FTavroCommandCardHealth& Health);
// The attack button's caption when nobody names the attack: "ATTACK [X]".
std::string AttackCaptionFallback();
// The attack label while attack targeting is on: its key gains " · ON".
std::string MarkAttackCaptionOn(std::string Label);

// "Warband 10", with "  ·  group of 3" for a linked group of two or more.
std::string FormatUnitCardTitle(std::string_view UnitName, std::uint64_t Unit, std::int32_t GroupSize);
// "Supply Caravan 9100" or "Settler party 9100".
std::string FormatPartyCardTitle(bool bSupplyCaravan, std::uint64_t Party);
// The tooltip of an own city's orders.
std::string FormatCityCardDescription(std::uint64_t City, std::int32_t Q, std::int32_t R,
                                      std::uint32_t Population);
// "previous" or "next" in the cycle buttons' sentence.
std::string DescribeUnitCycle(std::string_view Direction);

// The captions that follow the selection.
std::string FormatMoveCaption(const FTavroCommandCardSelection& Selection);
// The label is on only while attack targeting is the player's own, not the assault's pick.
std::string FormatAttackCaption(std::string Label, const FTavroCommandCardSelection& Selection);
std::string FormatAutoExploreCaption(const FTavroCommandCardSelection& Selection);
std::string FormatAssaultCaption(const FTavroCommandCardSelection& Selection);
// "UNLINK  [K]": the link key parts a linked group.
std::string FormatUnlinkCaption();
std::string FormatRetreatThresholdText(const FTavroCommandCardSelection& Selection);
// "RETREAT AT 50 HP".
std::string FormatRetreatThresholdLabel(const FTavroCommandCardSelection& Selection);

} // namespace tavro::saga
