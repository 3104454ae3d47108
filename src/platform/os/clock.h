#pragma once

#include <cstdint>

namespace platform {

struct CalendarDate {
    int year = 1970;
    int dayOfYear = 1;  // 1..366
};

// The device's current date, read where the game needs "today" (the daily bonus).
class Clock {
public:
    virtual ~Clock() = default;
    virtual CalendarDate Today() const = 0;
};

// The date of the device's local time zone.
class SystemClock final : public Clock {
public:
    CalendarDate Today() const override;
};

// A date that tests set by hand.
class FixedClock final : public Clock {
public:
    explicit FixedClock(CalendarDate date) : today(date) {}
    void Set(CalendarDate date) { today = date; }
    CalendarDate Today() const override { return today; }

private:
    CalendarDate today;
};

// The local-time date of a moment given in seconds since 1970 (UTC).
CalendarDate LocalDateOf(std::int64_t unixSeconds);

}  // namespace platform
