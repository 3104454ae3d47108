#pragma once

#include <string>

namespace platform {
class Preferences;
}

// The stored results of the veteran challenges ("VeteranData", one character per level like
// "LevelStarData": "1" won, "0" not won yet). A level's challenge opens with three stars on it;
// it pays no stars, only gems on its first win.
namespace veteran_record {

inline constexpr char WON = '1';
inline constexpr char NOT_WON = '0';
inline constexpr int FIRST_WIN_GEMS = 20;

// The record as stored, or 49 characters "0" when it is missing (nothing is written then). A
// damaged record (wrong length, a character that is not "0" or "1") is reported on stderr and
// read with the damaged places not won; it is stored repaired by the next win.
std::string ReadRecord(platform::Preferences& prefs);
bool Won(const std::string& record, int level);
// A won challenge: true when it is the level's first win (then stored); false for a level
// already won, and (with a warning) for a level out of range.
bool RecordWin(platform::Preferences& prefs, int level);

}  // namespace veteran_record
