#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

// The limits of JSON text taken in at an edge of the game (a console line, a data file).
struct JsonLimits {
    std::size_t maxBytes;
    int maxDepth;  // arrays and objects inside each other
};

// A console command is one short line.
inline constexpr JsonLimits CONSOLE_LINE_LIMITS{1U << 20, 32};
// Scene, template, animation and list files.
inline constexpr JsonLimits DATA_FILE_LIMITS{16U << 20, 64};

// Parses one JSON value within the limits and never throws. On failure `error` is
// "LINE:COLUMN: JSON error: WHAT" in printable ASCII. Numbers beyond a double's range
// (1e400) and bytes that are not UTF-8 inside strings are refused like any syntax error.
bool ParseJsonText(std::string_view text, const JsonLimits& limits, nlohmann::json& out,
                   std::string& error);

// The value as one line; bytes that are not UTF-8 come out as U+FFFD, so it never throws.
std::string DumpJson(const nlohmann::json& value);

// At most `maxChars` of the text for a message, with control and non-ASCII bytes as '?'.
std::string PrintableText(std::string_view text, std::size_t maxChars = 80);

}  // namespace platform
