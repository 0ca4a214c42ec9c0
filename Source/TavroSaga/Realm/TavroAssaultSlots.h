#pragma once

#include "TavroSaga/Session/TavroAssaultPlan.h"

#include <cstdint>

namespace tavro::saga {

// Puts a formation into its group's first free slot, or takes it out; false when refused (id 0, the
// other group already holds it, the group is full, or it is not there to remove).
bool AssignAssaultSlot(FTavroAssaultPlan& Plan, std::uint64_t Unit, bool bSupport, bool bAdd);
bool IsAssaultSlotFilled(const FTavroAssaultPlan& Plan, std::uint64_t Unit);
std::uint32_t CountAssaultGroup(const FTavroAssaultPlan& Plan, bool bSupport);
// The planner box's height for this many filled slots and listed rows.
float AssaultPlannerHeight(std::uint32_t AssignedFormations, std::size_t Rows);

} // namespace tavro::saga
