#include "platform/os/clock.h"

#include <ctime>

namespace platform {

CalendarDate LocalDateOf(std::int64_t unixSeconds) {
    const auto moment = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    tzset();  // localtime_r need not notice a change of time zone otherwise
    if (localtime_r(&moment, &local) == nullptr) return CalendarDate{};
    return CalendarDate{local.tm_year + 1900, local.tm_yday + 1};
}

CalendarDate SystemClock::Today() const {
    return LocalDateOf(std::time(nullptr));
}

}  // namespace platform
