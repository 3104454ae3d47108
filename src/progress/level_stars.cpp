/*
 * Keeps the star record as one string with a character per level, and decides when a daily bonus
 * is due. Reads of the stored record pass through Repaired, which forces it to LEVELS characters
 * from '0' to '4', so RecordFinish can index it by a checked level. The bonus works apart from the
 * record, on a stored day and year of its own.
 */
#include "progress/level_stars.h"

#include "core/constants.h"
#include "core/strings.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "progress/stored_values.h"

namespace level_stars {

namespace {

constexpr std::size_t LEVELS = static_cast<std::size_t>(Constants::LEVEL_COUNT);
const std::string RECORD_KEY(Strings::LEVEL_STAR_DATA);
const std::string DAY_KEY(Strings::LAST_PLAYED_DAY);
// Stored beside "LastplayedDay", so the day-of-year comparison also sees a new year.
const std::string YEAR_KEY = "LastplayedYear";
// Lies outside the accepted days (1 to 366) and years (1 to 9999), so it cannot be taken for a
// stored value.
constexpr int NOT_STORED = -1;
constexpr int MAX_YEAR = 9999;

// LOCKED is '4', so only '0' to '4' pass, not every decimal digit.
bool IsDigit(char c) {
    return c >= '0' && c <= LOCKED;
}

// The record with every damaged place locked; a damaged one is reported and stored repaired,
// so it is reported once.
std::string Repaired(platform::Preferences& prefs) {
    const std::string stored = prefs.GetString(RECORD_KEY, "");
    std::string record = stored;
    // A short record is filled up with locked levels and a long one loses its tail. The filling is
    // valid, so only wrong characters among those kept count as bad: "31x" becomes "314" and more
    // 4s, with one bad place.
    record.resize(LEVELS, LOCKED);
    std::size_t bad = 0;
    for (char& c : record) {
        if (IsDigit(c)) continue;
        c = LOCKED;
        ++bad;
    }
    // A sound record ends here, with no report and no write.
    if (record == stored) return record;
    std::string problem = "holds " + std::to_string(stored.size()) + " characters";
    if (bad > 0) problem += ", " + std::to_string(bad) + " of them not a digit 0 to 4";
    problem += ", not " + std::to_string(LEVELS) + " digits; the damaged places read as locked";
    stored_values::ReportAndReplace(prefs, RECORD_KEY, problem, record);
    return record;
}

}  // namespace

void WriteAllLocked(platform::Preferences& prefs) {
    prefs.SetString(RECORD_KEY, std::string(LEVELS, LOCKED));
}

std::string ReadRecord(platform::Preferences& prefs) {
    // Writing the record first keeps a new game's missing record from being reported as damaged.
    if (!prefs.HasKey(RECORD_KEY)) WriteAllLocked(prefs);
    return Repaired(prefs);
}

bool RecordFinish(platform::Preferences& prefs, int level, int starCount) {
    if (level < 0 || level >= Constants::LEVEL_COUNT || starCount < 0 || starCount > 3) {
        platform::LogWarning(
            "level stars: level %d cannot record %d stars (levels 0 to %d, stars "
            "0 to 3)",
            level, starCount, Constants::LEVEL_COUNT - 1);
        return false;
    }
    std::string record = ReadRecord(prefs);
    const auto at = static_cast<std::size_t>(level);
    // The best finish stays: a lower one would take back stars the shop may have spent.
    const char finish = static_cast<char>('0' + starCount);
    // LOCKED needs its own test: '4' is greater than any finish from '0' to '3', so the comparison
    // alone would never replace it.
    if (record[at] == LOCKED || record[at] < finish) record[at] = finish;
    // '0' means open without stars. In a record that starts "04", two stars on level 0 give "20";
    // no stars open nothing, and the last level has no next one.
    if (starCount >= 1 && at + 1 < LEVELS && record[at + 1] == LOCKED) record[at + 1] = '0';
    prefs.SetString(RECORD_KEY, record);
    return true;
}

int Digit(const std::string& record, int level) {
    if (level < 0 || static_cast<std::size_t>(level) >= record.size()) {
        platform::LogWarning("level stars: there is no level %d (levels 0 to %zu)", level,
                             record.size() - 1);
        return LOCKED - '0';
    }
    return record[static_cast<std::size_t>(level)] - '0';
}

int StarTotal(platform::Preferences& prefs) {
    if (!prefs.HasKey(RECORD_KEY)) return 0;
    const std::string record = Repaired(prefs);
    int total = 0;
    for (char c : record) {
        // A locked place would otherwise add 4: "3204" counts 3 + 2 + 0 = 5.
        if (c != LOCKED) total += c - '0';
    }
    return total;
}

bool TakeDailyBonus(platform::Preferences& prefs, platform::CalendarDate today) {
    const int lastDay =
        stored_values::ReadInt(prefs, DAY_KEY, 1, 366, std::nullopt).value_or(NOT_STORED);
    int lastYear =
        stored_values::ReadInt(prefs, YEAR_KEY, 1, MAX_YEAR, std::nullopt).value_or(NOT_STORED);
    // With no stored year, day 100 checked on day 120 counts as this year's, and day 300 checked
    // on day 5 as last year's; both pay.
    if (lastYear == NOT_STORED) lastYear = lastDay <= today.dayOfYear ? today.year : today.year - 1;
    // The old values have been read by now, as these writes replace them.
    prefs.SetInt(DAY_KEY, today.dayOfYear);
    prefs.SetInt(YEAR_KEY, today.year);
    if (lastDay == NOT_STORED) return true;
    // The day decides only within the same year, so a second check on one day gives false.
    return lastYear < today.year || (lastYear == today.year && lastDay < today.dayOfYear);
}

}  // namespace level_stars
