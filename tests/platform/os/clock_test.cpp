/*
 * Checks the conversion from Unix seconds to a local year and day of the year, then the system and
 * fixed clocks that hand out such dates. The conversion tests pin the process time zone first,
 * since the expected day depends on it.
 */
#include "platform/os/clock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

using platform::CalendarDate;

// Sets the process time zone for one test and puts the old one back.
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        // Copies the text, because the pointer from getenv may not survive the setenv below. An
        // empty optional records that TZ was unset, which differs from set but empty.
        if (const char* old = std::getenv("TZ")) previous = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZone() {
        if (previous) {
            setenv("TZ", previous->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> previous;
};

TEST(Clock, LocalDateCountsDaysOfTheYearFromOne) {
    TimeZone utc("UTC0");
    struct Case {
        std::int64_t seconds;
        int year;
        int dayOfYear;
    };
    // Day numbers start at 1, so 1 March 2024 is 31 + 29 + 1 = 61.
    const Case cases[] = {
        {0, 1970, 1},
        {1704067199, 2023, 365},  // 2023-12-31 23:59:59
        {1709251200, 2024, 61},   // 2024-03-01, after a leap day
        {1735646400, 2024, 366},  // 2024-12-31
    };
    for (const Case& c : cases) {
        const CalendarDate date = platform::LocalDateOf(c.seconds);
        EXPECT_EQ(date.year, c.year) << c.seconds;
        EXPECT_EQ(date.dayOfYear, c.dayOfYear) << c.seconds;
    }
}

TEST(Clock, LocalDateFollowsTheDevicesTimeZone) {
    // POSIX zone strings count hours west of UTC, so -10 means ten hours east: 20:00 UTC becomes
    // 06:00 on 1 January.
    TimeZone tenHoursEast("XYZ-10");
    const CalendarDate date = platform::LocalDateOf(1704052800);  // 2023-12-31 20:00 UTC
    EXPECT_EQ(date.year, 2024);
    EXPECT_EQ(date.dayOfYear, 1);
}

TEST(Clock, SystemClockGivesTodaysLocalDate) {
    // Midnight may pass between the calls, so today may match the date taken on either side.
    const CalendarDate before = platform::LocalDateOf(std::time(nullptr));
    const CalendarDate today = platform::SystemClock().Today();
    const CalendarDate after = platform::LocalDateOf(std::time(nullptr));
    const bool matches = (today.year == before.year && today.dayOfYear == before.dayOfYear) ||
                         (today.year == after.year && today.dayOfYear == after.dayOfYear);
    EXPECT_TRUE(matches);
    EXPECT_GE(today.dayOfYear, 1);
    EXPECT_LE(today.dayOfYear, 366);
}

TEST(Clock, FixedClockShowsTheDateItWasSet) {
    platform::FixedClock clock({2025, 40});
    EXPECT_EQ(clock.Today().dayOfYear, 40);
    clock.Set({2026, 1});
    EXPECT_EQ(clock.Today().year, 2026);
    EXPECT_EQ(clock.Today().dayOfYear, 1);
}

}  // namespace
