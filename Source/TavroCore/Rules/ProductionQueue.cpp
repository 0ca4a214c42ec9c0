/*
 * Edits the fixed array behind a settlement's project list, keeping the used entries packed at the
 * front in build order. A refused call returns false before anything is changed.
 */
#include "Rules/ProductionQueue.h"

#include "Rules/SettlementProjects.h"

#include <algorithm>

namespace tavro {

bool ProductionQueue::append(std::uint8_t project) {
    if (count >= kCapacity || findSettlementProject(project) == std::nullopt) {
        return false;
    }
    entries[static_cast<std::size_t>(count)] = project;
    ++count;
    return true;
}

bool ProductionQueue::removeAt(std::uint64_t position) {
    if (position >= count) {
        return false;
    }
    const auto at = entries.begin() + static_cast<std::ptrdiff_t>(position);
    const auto end = entries.begin() + static_cast<std::ptrdiff_t>(count);
    std::rotate(at, at + 1, end);
    --count;
    // The rotation left the removed project in this slot. Equality compares the whole array, so a
    // leftover byte would make two queues with the same projects differ.
    entries[static_cast<std::size_t>(count)] = 0;
    return true;
}

bool ProductionQueue::move(std::uint64_t from, std::uint64_t to) {
    if (from >= count || to >= count) {
        return false;
    }
    const auto first = entries.begin();
    const auto source = first + static_cast<std::ptrdiff_t>(from);
    const auto target = first + static_cast<std::ptrdiff_t>(to);
    // The target is the entry's final index, and those between shift by one: in 1, 2, 3, 4, moving
    // 0 to 2 gives 2, 3, 1, 4, and moving 2 to 0 gives 3, 1, 2, 4.
    if (from < to) {
        std::rotate(source, source + 1, target + 1);
    } else {
        std::rotate(target, source, source + 1);
    }
    return true;
}

} // namespace tavro
