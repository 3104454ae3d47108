#pragma once

#include <string>

#include "platform/os/clock.h"

namespace platform {
class Preferences;
}

// The stored progress of the level map: the star record of the 49 levels ("LevelStarData", one
// character per level: "4" locked, "0" to "3" the stars of its best finish) and the day of the
// last daily bonus ("LastplayedDay", with "LastplayedYear" beside it so a new year pays too).
namespace level_stars {

inline constexpr char LOCKED = '4';

// The record as stored, or 49 characters "4" written first when it is missing. A damaged record
// (wrong length, a character that is not "0" to "4") is reported on stderr and read with the
// damaged places locked; it is stored repaired by the next write.
std::string ReadRecord(platform::Preferences& prefs);
void WriteAllLocked(platform::Preferences& prefs);
// The finish of a level: its stars replace the old record when they are more (a lower finish
// changes nothing stored), and one star or more opens the next level when it is locked. False
// (with a warning) for a level or star count out of range.
bool RecordFinish(platform::Preferences& prefs, int level, int starCount);
// The record digit of a level, 0 to 4; a level outside 0 to 48 reads as locked, with a warning.
int Digit(const std::string& record, int level);
// Stars earned over every level, "4" not counted; 0 when no record is stored (none is made).
int StarTotal(platform::Preferences& prefs);

// True once per calendar day: the first check of a day later than the last check's pays. The
// day and the year of today are stored on every check. A saved game from before the year was
// stored counts its day as this year's when it is not after today, else as last year's.
bool TakeDailyBonus(platform::Preferences& prefs, platform::CalendarDate today);

}  // namespace level_stars
