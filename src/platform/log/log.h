#pragma once

#include <functional>
#include <string_view>

namespace platform {

// The one way the game and the engine report a problem or a diagnostic line. A warning is a soft
// failure the game survives (a missing asset, a bad stored value), an error ends what was asked
// (a load, a start-up step), and a note is a plain diagnostic line printed as given.
enum class LogLevel { Note, Warning, Error };

// Writes the line to standard error ("warning: ..." and "error: ..." carry their level), or hands
// it to the sink when one is set. The printf-style forms keep call sites short.
void Log(LogLevel level, std::string_view message);
[[gnu::format(printf, 1, 2)]] void LogNote(const char* format, ...);
[[gnu::format(printf, 1, 2)]] void LogWarning(const char* format, ...);
[[gnu::format(printf, 1, 2)]] void LogError(const char* format, ...);

// Tests catch what would be printed; an empty sink restores standard error.
using LogSink = std::function<void(LogLevel, std::string_view)>;
void SetLogSink(LogSink sink);

}  // namespace platform
