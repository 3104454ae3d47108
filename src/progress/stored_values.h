#pragma once

#include <optional>
#include <string>

namespace platform {
class Preferences;
}

// Reading the player's stored numbers safely: the store may hold anything another program, a
// damaged disk or an old version wrote, and a bad value must neither crash the game nor be
// taken at face value.
namespace stored_values {

// The most gems a player can hold; every addition stops there, so no sum can overflow.
inline constexpr int MAX_GEMS = 999'999'999;

// The stored int of the key when it is a whole number from low to high; nullopt when the key
// is missing. A value of another type or out of range is reported once on stderr (file, key,
// value, allowed range) and replaced in the store by `replacement` (or removed when that is
// nullopt), and the replacement is returned.
std::optional<int> ReadInt(platform::Preferences& prefs, const std::string& key, int low, int high,
                           std::optional<int> replacement);

// A stored text that fails its check is reported once the same way and replaced by `good`.
void ReportAndReplace(platform::Preferences& prefs, const std::string& key,
                      const std::string& problem, const std::string& good);

// a + b kept within [0, MAX_GEMS].
int AddGems(int a, long long b);

}  // namespace stored_values
