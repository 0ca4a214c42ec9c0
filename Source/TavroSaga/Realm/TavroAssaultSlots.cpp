/*
 * Edits, queries and measures an assault plan kept as two groups of slots, in which 0 marks an
 * empty slot. AssignAssaultSlot is the only writer, and it keeps a unit from being held twice; the
 * other functions just read the slots or compute a height.
 */
#include "TavroSaga/Realm/TavroAssaultSlots.h"

#include <algorithm>
#include <span>

namespace tavro::saga {
namespace {

bool Holds(std::span<const std::uint64_t> Slots, std::uint64_t Unit) {
    return std::find(Slots.begin(), Slots.end(), Unit) != Slots.end();
}

} // namespace

bool AssignAssaultSlot(FTavroAssaultPlan& Plan, std::uint64_t Unit, bool bSupport, bool bAdd) {
    if (Unit == 0) {
        return false;
    }
    std::span<std::uint64_t> Own =
        bSupport ? std::span<std::uint64_t>(Plan.Support) : std::span<std::uint64_t>(Plan.Frontline);
    std::span<const std::uint64_t> Other = bSupport ? std::span<const std::uint64_t>(Plan.Frontline)
                                                    : std::span<const std::uint64_t>(Plan.Support);
    // Removal leaves a gap and moves nothing: 7, 9, 4 without 9 becomes 7, 0, 4, and the next unit
    // added lands in the middle.
    if (!bAdd) {
        const auto Found = std::find(Own.begin(), Own.end(), Unit);
        if (Found == Own.end()) {
            return false;
        }
        *Found = 0;
        return true;
    }
    if (Holds(Other, Unit)) {
        return false;
    }
    // Adding a unit again succeeds without taking a second slot.
    if (Holds(Own, Unit)) {
        return true;
    }
    const auto Free = std::find(Own.begin(), Own.end(), std::uint64_t{0});
    if (Free == Own.end()) {
        return false;
    }
    *Free = Unit;
    return true;
}

bool IsAssaultSlotFilled(const FTavroAssaultPlan& Plan, std::uint64_t Unit) {
    // Without the zero test, id 0 would match any empty slot.
    return Unit != 0 && (Holds(Plan.Frontline, Unit) || Holds(Plan.Support, Unit));
}

std::uint32_t CountAssaultGroup(const FTavroAssaultPlan& Plan, bool bSupport) {
    std::span<const std::uint64_t> Slots = bSupport ? std::span<const std::uint64_t>(Plan.Support)
                                                    : std::span<const std::uint64_t>(Plan.Frontline);
    return static_cast<std::uint32_t>(
        std::count_if(Slots.begin(), Slots.end(), [](std::uint64_t Id) { return Id != 0; }));
}

float AssaultPlannerHeight(std::uint32_t AssignedFormations, std::size_t Rows) {
    // Five assigned formations and four rows give max(350, 188) + 246 = 596, within the limits.
    const float Content =
        std::max(70.0f * static_cast<float>(AssignedFormations), 32.0f * static_cast<float>(Rows) + 60.0f);
    return std::clamp(Content + 246.0f, 400.0f, 620.0f);
}

} // namespace tavro::saga
