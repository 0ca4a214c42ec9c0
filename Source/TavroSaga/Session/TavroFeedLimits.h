#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tavro::saga {

// How much of the campaign's story the holder keeps for the screens.
inline constexpr std::size_t kMostFeedLines = 80;
inline constexpr std::size_t kMostNotices = 4;
inline constexpr std::size_t kMostCityHistoryLines = 48;
inline constexpr std::size_t kMostPendingEvents = 4096;
inline constexpr std::size_t kMostLedgerLines = 4096;
inline constexpr std::uint64_t kEventsPerRead = 64;
inline constexpr std::size_t kMostSupplyDetailLines = 32;

// Drops the oldest entries (the front) until at most Most remain.
template <typename Entry> void KeepNewest(std::vector<Entry>& Entries, std::size_t Most) {
    if (Entries.size() > Most) {
        Entries.erase(Entries.begin(), Entries.end() - static_cast<std::ptrdiff_t>(Most));
    }
}

} // namespace tavro::saga
