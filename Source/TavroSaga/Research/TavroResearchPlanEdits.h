#pragma once

#include "Session/ResearchAndTreasuryRecords.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavro::saga {

// The outcome of a plan edit the player asked for: the plan to keep (the old one when refused) and the
// plan's new status sentence.
struct FTavroResearchPlanEdit {
    bool bAccepted = false;
    std::vector<std::uint8_t> Plan;
    std::string Status;
};

// Moves the entry at From so that it ends at To, unless an art would then come before one of its
// prerequisites (the art under research and mastered arts count as known). Empty, changing nothing, for
// a position outside the plan.
std::optional<FTavroResearchPlanEdit> ReorderResearchPlanEntries(const std::vector<std::uint8_t>& Plan,
                                                                 std::int32_t From, std::int32_t To,
                                                                 const tavro::ResearchStatus& Research);

// Removes the entry at Index and every later entry that no longer follows its prerequisites. Empty,
// changing nothing, for a position outside the plan.
std::optional<FTavroResearchPlanEdit> RemoveResearchPlanEntry(const std::vector<std::uint8_t>& Plan,
                                                              std::int32_t Index,
                                                              const tavro::ResearchStatus& Research);

} // namespace tavro::saga
