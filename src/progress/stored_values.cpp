/*
 * Reads whole numbers from the preferences and repairs entries that do not fit. ReadInt finds out
 * the stored type by probing, checks the range, and warns before it changes the store.
 * ReportAndReplace does the warning and the writing for texts that its caller has already judged
 * bad. AddGems touches no store and only does bounded arithmetic.
 */
#include "progress/stored_values.h"

#include <algorithm>
#include <climits>

#include "platform/log/log.h"
#include "platform/prefs/preferences.h"

namespace stored_values {

namespace {

constexpr std::size_t SHOWN_TEXT = 40;

// How the stored value reads in a message: a number, a quoted text (cut short, odd bytes shown
// as '?'), or neither.
std::string Shown(const platform::Preferences& prefs, const std::string& key) {
    const int low = prefs.GetInt(key, INT_MIN);
    if (low != INT_MIN || prefs.GetInt(key, INT_MAX) != INT_MAX) return std::to_string(low);
    // An empty text is a valid stored value, so the fallback is a control byte instead.
    const std::string none = "\x01";
    const std::string text = prefs.GetString(key, none);
    if (text == none) return "a value that is neither a whole number nor a text";
    std::string shown;
    for (char c : text.substr(0, SHOWN_TEXT)) shown += c >= ' ' && c <= '~' ? c : '?';
    return "the text \"" + shown + (text.size() > SHOWN_TEXT ? "...\"" : "\"");
}

}  // namespace

std::optional<int> ReadInt(platform::Preferences& prefs, const std::string& key, int low, int high,
                           std::optional<int> replacement) {
    if (!prefs.HasKey(key)) return std::nullopt;
    // Two different fallbacks tell a stored int from a value of another type.
    const int value = prefs.GetInt(key, INT_MIN);
    // A stored INT_MIN still counts as an int: the second call then returns INT_MIN, not INT_MAX.
    const bool isInt = value != INT_MIN || prefs.GetInt(key, INT_MAX) != INT_MAX;
    if (isInt && value >= low && value <= high) return value;
    // Logged before the store changes, because Shown reads the bad value from it again.
    platform::LogWarning(
        "%s: \"%s\" holds %s, not a whole number from %d to %d; %s", prefs.FilePath().c_str(),
        key.c_str(), Shown(prefs, key).c_str(), low, high,
        replacement ? ("replaced by " + std::to_string(*replacement)).c_str() : "removed");
    if (replacement) {
        prefs.SetInt(key, *replacement);
    } else {
        prefs.DeleteKey(key);
    }
    return replacement;
}

void ReportAndReplace(platform::Preferences& prefs, const std::string& key,
                      const std::string& problem, const std::string& good) {
    platform::LogWarning("%s: \"%s\" %s; stored as \"%s\"", prefs.FilePath().c_str(), key.c_str(),
                         problem.c_str(), good.c_str());
    prefs.SetString(key, good);
}

int AddGems(int a, long long b) {
    // Added as long long so that the sum cannot wrap before the clamp: MAX_GEMS + 5 gives
    // MAX_GEMS, and 10 + -25 gives 0.
    return static_cast<int>(
        std::clamp(static_cast<long long>(a) + b, 0LL, static_cast<long long>(MAX_GEMS)));
}

}  // namespace stored_values
