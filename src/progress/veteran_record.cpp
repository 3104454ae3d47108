/*
 * Keeps one character per level in a stored text, marking which levels count as won. ReadRecord
 * returns a text of full length whatever the store holds, writing a repaired one back, and
 * RecordWin builds on it to mark a level. Won works on a text already read, so one read can serve
 * many levels.
 */
#include "progress/veteran_record.h"

#include "core/constants.h"
#include "core/strings.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"
#include "progress/stored_values.h"

namespace veteran_record {

namespace {

constexpr std::size_t LEVELS = static_cast<std::size_t>(Constants::LEVEL_COUNT);
const std::string RECORD_KEY(Strings::VETERAN_DATA);

bool InRange(int level) {
    return level >= 0 && static_cast<std::size_t>(level) < LEVELS;
}

}  // namespace

std::string ReadRecord(platform::Preferences& prefs) {
    if (!prefs.HasKey(RECORD_KEY)) return std::string(LEVELS, NOT_WON);
    const std::string stored = prefs.GetString(RECORD_KEY, "");
    std::string record = stored;
    // A short text is filled up with NOT_WON and a long one is cut, so wins in the undamaged
    // places survive.
    record.resize(LEVELS, NOT_WON);
    std::size_t bad = 0;
    for (char& c : record) {
        if (c == WON || c == NOT_WON) continue;
        c = NOT_WON;
        ++bad;
    }
    if (record == stored) return record;
    // Stored repaired, so that it is reported once.
    std::string problem = "holds " + std::to_string(stored.size()) + " characters";
    if (bad > 0) problem += ", " + std::to_string(bad) + " of them not 0 or 1";
    problem += ", not " + std::to_string(LEVELS) + "; the damaged places read as not won";
    stored_values::ReportAndReplace(prefs, RECORD_KEY, problem, record);
    return record;
}

bool Won(const std::string& record, int level) {
    // The size is tested as well, because the caller may pass a text that did not come from
    // ReadRecord.
    return InRange(level) && static_cast<std::size_t>(level) < record.size() &&
           record[static_cast<std::size_t>(level)] == WON;
}

bool RecordWin(platform::Preferences& prefs, int level) {
    if (!InRange(level)) {
        platform::LogWarning("veteran record: there is no level %d (levels 0 to %zu)", level,
                             LEVELS - 1);
        return false;
    }
    std::string record = ReadRecord(prefs);
    // True is returned only for a first win; a repeated one writes nothing.
    if (Won(record, level)) return false;
    record[static_cast<std::size_t>(level)] = WON;
    prefs.SetString(RECORD_KEY, record);
    return true;
}

}  // namespace veteran_record
