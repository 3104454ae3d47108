#include "progress/veteran_record.h"

#include "core/constants.h"
#include "core/strings.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"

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
    std::string record = prefs.GetString(RECORD_KEY, "");
    if (record.size() != LEVELS) {
        platform::LogWarning("%s: \"%s\" holds %zu characters, not %zu; missing levels read as "
                     "not won",
                     prefs.FilePath().c_str(), RECORD_KEY.c_str(), record.size(), LEVELS);
        record.resize(LEVELS, NOT_WON);
    }
    for (std::size_t i = 0; i < LEVELS; ++i) {
        if (record[i] == WON || record[i] == NOT_WON) continue;
        platform::LogWarning("%s: \"%s\" position %zu holds '%c', not 0 or 1; read as not won",
                     prefs.FilePath().c_str(), RECORD_KEY.c_str(), i, record[i]);
        record[i] = NOT_WON;
    }
    return record;
}

bool Won(const std::string& record, int level) {
    return InRange(level) && static_cast<std::size_t>(level) < record.size() &&
           record[static_cast<std::size_t>(level)] == WON;
}

bool RecordWin(platform::Preferences& prefs, int level) {
    if (!InRange(level)) {
        platform::LogWarning("veteran record: there is no level %d (levels 0 to %zu)",
                     level, LEVELS - 1);
        return false;
    }
    std::string record = ReadRecord(prefs);
    if (Won(record, level)) return false;
    record[static_cast<std::size_t>(level)] = WON;
    prefs.SetString(RECORD_KEY, record);
    return true;
}

}  // namespace veteran_record
