#include "progress/level_stars.h"

#include "core/constants.h"
#include "core/strings.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"

namespace level_stars {

namespace {

constexpr std::size_t LEVELS = static_cast<std::size_t>(Constants::LEVEL_COUNT);
const std::string RECORD_KEY(Strings::LEVEL_STAR_DATA);
const std::string DAY_KEY(Strings::LAST_PLAYED_DAY);
// Stored beside "LastplayedDay", so the day-of-year comparison also sees a new year.
const std::string YEAR_KEY = "LastplayedYear";
constexpr int NOT_STORED = -1;

bool IsDigit(char c) {
    return c >= '0' && c <= LOCKED;
}

// The record with every damaged place locked, reporting what was wrong.
std::string Repaired(const std::string& stored, const platform::Preferences& prefs) {
    std::string record = stored;
    if (record.size() != LEVELS) {
        platform::LogWarning("%s: \"%s\" holds %zu characters, not %zu; missing levels read as locked",
            prefs.FilePath().c_str(), RECORD_KEY.c_str(), record.size(), LEVELS);
        record.resize(LEVELS, LOCKED);
    }
    for (std::size_t i = 0; i < LEVELS; ++i) {
        if (IsDigit(record[i])) continue;
        platform::LogWarning("%s: \"%s\" position %zu holds '%c', not a digit 0 to 4; read as locked",
            prefs.FilePath().c_str(), RECORD_KEY.c_str(), i, record[i]);
        record[i] = LOCKED;
    }
    return record;
}

}  // namespace

void WriteAllLocked(platform::Preferences& prefs) {
    prefs.SetString(RECORD_KEY, std::string(LEVELS, LOCKED));
}

std::string ReadRecord(platform::Preferences& prefs) {
    if (!prefs.HasKey(RECORD_KEY)) WriteAllLocked(prefs);
    return Repaired(prefs.GetString(RECORD_KEY, std::string(LEVELS, LOCKED)), prefs);
}

bool RecordFinish(platform::Preferences& prefs, int level, int starCount) {
    if (level < 0 || level >= Constants::LEVEL_COUNT || starCount < 0 || starCount > 3) {
        platform::LogWarning("level stars: level %d cannot record %d stars (levels 0 to %d, stars "
                     "0 to 3)",
                     level, starCount, Constants::LEVEL_COUNT - 1);
        return false;
    }
    std::string record = ReadRecord(prefs);
    const auto at = static_cast<std::size_t>(level);
    // The best finish stays: a lower one would take back stars the shop may have spent.
    const char finish = static_cast<char>('0' + starCount);
    if (record[at] == LOCKED || record[at] < finish) record[at] = finish;
    if (starCount >= 1 && at + 1 < LEVELS && record[at + 1] == LOCKED) record[at + 1] = '0';
    prefs.SetString(RECORD_KEY, record);
    return true;
}

int Digit(const std::string& record, int level) {
    if (level < 0 || static_cast<std::size_t>(level) >= record.size()) {
        platform::LogWarning("level stars: there is no level %d (levels 0 to %zu)",
                     level, record.size() - 1);
        return LOCKED - '0';
    }
    return record[static_cast<std::size_t>(level)] - '0';
}

int StarTotal(platform::Preferences& prefs) {
    if (!prefs.HasKey(RECORD_KEY)) return 0;
    const std::string record = Repaired(prefs.GetString(RECORD_KEY, ""), prefs);
    int total = 0;
    for (char c : record) {
        if (c != LOCKED) total += c - '0';
    }
    return total;
}

bool TakeDailyBonus(platform::Preferences& prefs, platform::CalendarDate today) {
    int lastDay = prefs.HasKey(DAY_KEY) ? prefs.GetInt(DAY_KEY, NOT_STORED) : NOT_STORED;
    if (lastDay != NOT_STORED && (lastDay < 1 || lastDay > 366)) {
        platform::LogWarning("%s: \"%s\" holds %d, not a day of the year; the daily bonus is paid",
            prefs.FilePath().c_str(), DAY_KEY.c_str(), lastDay);
        lastDay = NOT_STORED;
    }
    int lastYear = prefs.GetInt(YEAR_KEY, NOT_STORED);
    if (lastYear == NOT_STORED) lastYear = lastDay <= today.dayOfYear ? today.year : today.year - 1;
    prefs.SetInt(DAY_KEY, today.dayOfYear);
    prefs.SetInt(YEAR_KEY, today.year);
    if (lastDay == NOT_STORED) return true;
    return lastYear < today.year || (lastYear == today.year && lastDay < today.dayOfYear);
}

}  // namespace level_stars
