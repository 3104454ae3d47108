/*
 * Stores a level's star count in a preference string with one character per level, and unlocks the
 * next level when at least one star was won.
 */
#include "ui/level_star_record.h"

#include <cstdio>
#include <string>

#include "core/constants.h"
#include "core/strings.h"
#include "platform/engine/engine.h"

namespace {
// Follows '3' directly, so IsRecord can accept star digits and locks with one range test.
constexpr char LOCKED = '4';
const std::string ALL_LOCKED(static_cast<std::size_t>(Constants::LEVEL_COUNT), LOCKED);

bool IsRecord(const std::string& record) {
    if (record.size() != ALL_LOCKED.size()) return false;
    for (char c : record) {
        if (c < '0' || c > LOCKED) return false;
    }
    return true;
}
}  // namespace

void SaveLevelStarRecord(int level, int starCount) {
    // Rejects bad input before it is used as an index or a digit.
    if (level < 0 || level >= Constants::LEVEL_COUNT || starCount < 0 || starCount > 3) {
        std::fprintf(stderr, "warning: level stars: no record for level %d with %d stars\n", level,
                     starCount);
        return;
    }
    platform::Preferences& prefs = platform::GetEngine().Prefs();
    const std::string key(Strings::LEVEL_STAR_DATA);
    std::string record = prefs.GetString(key, ALL_LOCKED);
    if (!IsRecord(record)) {
        std::fprintf(stderr,
                     "warning: level stars: the stored \"%s\" is damaged (\"%s\"); every level is "
                     "locked again\n",
                     key.c_str(), record.c_str());
        record = ALL_LOCKED;
    }
    const auto at = static_cast<std::size_t>(level);
    record[at] = static_cast<char>('0' + starCount);
    // Two stars on level 0 turn "4444" into "2044". A next level that is already open keeps its
    // digit, and the last level has none to open.
    if (starCount >= 1 && at + 1 < record.size() && record[at + 1] == LOCKED) record[at + 1] = '0';
    prefs.SetString(key, record);
}
