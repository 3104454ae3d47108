#include "platform/json/json_text.h"

#include <algorithm>

namespace platform {

namespace {

// The byte where nesting of arrays and objects first goes past `limit` (strings skipped), or
// npos when it never does.
std::size_t TooDeepAt(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string_view::npos;
}

// "LINE:COLUMN: " of a byte, counted from 1.
std::string Position(std::string_view text, std::size_t byte) {
    const std::size_t upto = std::min(byte, text.size());
    const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<long>(upto), '\n');
    const std::size_t lineStart = upto == 0 ? std::string_view::npos : text.rfind('\n', upto - 1);
    const std::size_t column = lineStart == std::string_view::npos ? upto : upto - lineStart - 1;
    return std::to_string(line) + ":" + std::to_string(column + 1) + ": ";
}

}  // namespace

bool ParseJsonText(std::string_view text, const JsonLimits& limits, nlohmann::json& out,
                   std::string& error) {
    if (text.size() > limits.maxBytes) {
        error = "1:1: JSON error: the text is " + std::to_string(text.size()) +
                " bytes long, more than the " + std::to_string(limits.maxBytes) + " allowed";
        return false;
    }
    if (const std::size_t at = TooDeepAt(text, limits.maxDepth); at != std::string_view::npos) {
        error = Position(text, at) + "JSON error: lists and objects nest more than " +
                std::to_string(limits.maxDepth) + " deep";
        return false;
    }
    try {
        out = nlohmann::json::parse(text);
        return true;
    } catch (const nlohmann::json::parse_error& e) {
        // The parser counts the byte after the one it stopped on.
        error = Position(text, e.byte == 0 ? 0 : e.byte - 1) +
                "JSON error: " + PrintableText(e.what(), 240);
    } catch (const nlohmann::json::exception& e) {
        // A number beyond a double's range ends the parse with out_of_range, not parse_error.
        error = "1:1: JSON error: " + PrintableText(e.what(), 240);
    }
    return false;
}

std::string DumpJson(const nlohmann::json& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string PrintableText(std::string_view text, std::size_t maxChars) {
    std::string shown;
    for (char c : text.substr(0, maxChars)) shown += c >= ' ' && c <= '~' ? c : '?';
    if (text.size() > maxChars) shown += "...";
    return shown;
}

}  // namespace platform
