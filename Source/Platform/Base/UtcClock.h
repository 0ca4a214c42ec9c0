#pragma once

#include <cstdint>

namespace tavro::platform {

// A moment in UTC as whole seconds and nanoseconds since the Unix epoch.
struct UtcTime {
    std::int64_t secondsSinceEpoch = 0;
    std::uint32_t nanoseconds = 0;

    // 100-nanosecond ticks since 1601-01-01, the count saves carry for file times.
    std::int64_t ticksSince1601() const;
    static UtcTime fromTicksSince1601(std::int64_t ticks);
    friend bool operator==(const UtcTime&, const UtcTime&) = default;
};

// The calendar fields of a UTC moment (proleptic Gregorian).
struct UtcDateTime {
    std::int32_t year = 1970;
    std::uint8_t month = 1; // 1..12
    std::uint8_t day = 1;   // 1..31
    std::uint8_t hour = 0;
    std::uint8_t minute = 0;
    std::uint8_t second = 0;
};
UtcDateTime toDateTime(UtcTime time);

// Where the game takes the time from; tests install a fixed one.
class UtcClock {
public:
    virtual ~UtcClock() = default;
    virtual UtcTime now() const = 0;
};

class SystemUtcClock final : public UtcClock {
public:
    UtcTime now() const override;
};

class FixedUtcClock final : public UtcClock {
public:
    explicit FixedUtcClock(UtcTime time) : time_(time) {}
    UtcTime now() const override { return time_; }
    void set(UtcTime time) { time_ = time; }

private:
    UtcTime time_;
};

// The process's clock: the system's unless a test installed another (pass nullptr to restore).
const UtcClock& utcClock();
void setUtcClockForTesting(const UtcClock* clock);

} // namespace tavro::platform
