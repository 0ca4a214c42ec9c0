/*
 * Converts between Unix time, ticks since 1601 and calendar fields, and supplies the current time.
 * Signed times are split with floorDivide, so the remainder is never negative, even before 1970,
 * and fits the unsigned fields. utcClock looks at an atomic pointer on each call and uses the
 * system clock when it is null; an installed clock is not owned and must outlive its use.
 */
#include "Platform/Base/UtcClock.h"

#include <atomic>
#include <chrono>

namespace tavro::platform {
namespace {

// Seconds from 1601-01-01 to 1970-01-01.
constexpr std::int64_t kSecondsFrom1601To1970 = 11644473600;
constexpr std::int64_t kTicksPerSecond = 10000000;

std::atomic<const UtcClock*> installedClock{nullptr};

// Days since 1970-01-01 to a civil date (Howard Hinnant's algorithm).
void civilFromDays(std::int64_t days, std::int32_t& year, unsigned& month, unsigned& day) {
    // Moves day zero to 0000-03-01, so a leap day is the last day of its counted year and does not
    // shift the other months.
    days += 719468;
    // An era is 400 years, or 146097 days. Subtracting 146096 first makes the truncating division
    // round down for negative days.
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months count from March as 0, so January is 10. Day 0 of the epoch gives yearOfEra 369,
    // dayOfYear 306 and monthIndex 10, hence 1 January, and the year 369 + 4 * 400 + 1 = 1970.
    const unsigned monthIndex = (5 * dayOfYear + 2) / 153;
    day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
    month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
    year = static_cast<std::int32_t>(static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2 ? 1 : 0));
}

// Rounds down for a positive divisor: -1 by 86400 gives -1 rather than 0, which leaves second
// 86399 of the day before.
std::int64_t floorDivide(std::int64_t value, std::int64_t divisor) {
    const std::int64_t quotient = value / divisor;
    return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

} // namespace

std::int64_t UtcTime::ticksSince1601() const {
    // Nanoseconds below a full tick are dropped, so a round trip through ticks can lose up to 99
    // of them.
    return (secondsSinceEpoch + kSecondsFrom1601To1970) * kTicksPerSecond + nanoseconds / 100;
}

UtcTime UtcTime::fromTicksSince1601(std::int64_t ticks) {
    const std::int64_t seconds = floorDivide(ticks, kTicksPerSecond);
    const std::int64_t rest = ticks - seconds * kTicksPerSecond;
    return UtcTime{seconds - kSecondsFrom1601To1970, static_cast<std::uint32_t>(rest * 100)};
}

UtcDateTime toDateTime(UtcTime time) {
    const std::int64_t days = floorDivide(time.secondsSinceEpoch, 86400);
    const std::int64_t secondOfDay = time.secondsSinceEpoch - days * 86400;
    UtcDateTime out;
    unsigned month = 1;
    unsigned day = 1;
    civilFromDays(days, out.year, month, day);
    out.month = static_cast<std::uint8_t>(month);
    out.day = static_cast<std::uint8_t>(day);
    out.hour = static_cast<std::uint8_t>(secondOfDay / 3600);
    out.minute = static_cast<std::uint8_t>(secondOfDay / 60 % 60);
    out.second = static_cast<std::uint8_t>(secondOfDay % 60);
    return out;
}

UtcTime SystemUtcClock::now() const {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count();
    const std::int64_t seconds = floorDivide(nanoseconds, 1000000000);
    return UtcTime{seconds, static_cast<std::uint32_t>(nanoseconds - seconds * 1000000000)};
}

const UtcClock& utcClock() {
    static const SystemUtcClock system;
    const UtcClock* installed = installedClock.load();
    return installed != nullptr ? *installed : system;
}

void setUtcClockForTesting(const UtcClock* clock) {
    installedClock = clock;
}

} // namespace tavro::platform
