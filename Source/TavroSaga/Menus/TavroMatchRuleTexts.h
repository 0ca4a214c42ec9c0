#pragma once

#include "TavroSaga/Menus/TavroCampaignSetup.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tavro::saga {

// One victory condition of the rules page's grid.
struct FTavroVictoryConditionRow {
    std::uint8_t Bit;
    std::string_view Name;
    std::string_view Description;
};

// In grid order; the keys F6 to F9 follow it.
inline constexpr std::array<FTavroVictoryConditionRow, 4> kVictoryConditionRows{{
    {1, "Conquest", "Take the last rival city."},
    {2, "Score", "Lead the score at the deadline."},
    {4, "Mastery", "Complete all 12 final-era arts."},
    {8, "Wealth", "Hold 500 gold for 10 full turns."},
}};

// The rule rows of the page, in order: turn limit, research pace, starting era, mastery era.
inline constexpr std::array<std::string_view, 4> kMatchRuleRowLabels{"TURN LIMIT", "RESEARCH PACE",
                                                                     "STARTING ERA", "MASTERY ERA"};
// A rule row's label with the key that cycles it: "TURN LIMIT  [L]".
std::string GetMatchRuleRowCaption(std::int32_t Row);

void ToggleVictoryCondition(FTavroCampaignSetup& Setup, std::uint8_t Bit);
// Advances a rule row to its next value; the era rows stay while the Era One lock holds.
void CycleMatchRule(FTavroCampaignSetup& Setup, std::int32_t Row);
bool IsRuleCycleEnabled(const FTavroCampaignSetup& Setup, std::int32_t Row);

// "✓ Conquest  [F6]" for a condition in force, "○ Mastery  [F8]" for one that is not.
std::string GetVictoryButtonLabel(const FTavroCampaignSetup& Setup, std::int32_t Index);
std::string GetRuleValueText(const FTavroCampaignSetup& Setup, std::int32_t Row);
std::string GetRuleExplanationText(const FTavroCampaignSetup& Setup, std::int32_t Row);

// The fault of the rules in the words of the rules' check, else the edition's paragraph.
std::string GetRulesSummaryText(const FTavroCampaignSetup& Setup);
bool HasRulesFault(const FTavroCampaignSetup& Setup);

} // namespace tavro::saga
