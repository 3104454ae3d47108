/*
 * Formats printf-style calls into one text and sends it to a single destination: the sink when one
 * is set, otherwise standard error. The level wrappers meet in Log, so a sink gets the level and
 * the bare text, without prefix or line break.
 */
#include "platform/log/log.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <utility>

namespace platform {

namespace {

// Built on first use, so logging during static initialisation already finds it.
LogSink& Sink() {
    static LogSink sink;
    return sink;
}

std::string Format(const char* format, std::va_list args) {
    std::va_list copy;
    va_copy(copy, args);
    // Measuring uses up its argument list, so it runs on a copy and leaves `args` fresh for the
    // writing pass.
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0) return {};
    // One byte extra for the NUL vsnprintf writes, dropped below: "hp 7" measures 4, takes 5,
    // returns 4.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, args);
    text.pop_back();
    return text;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
        case LogLevel::Note:
            break;
    }
    return "";
}

}  // namespace

void Log(LogLevel level, std::string_view message) {
    if (Sink()) {
        Sink()(level, message);
        return;
    }
    // A string_view need not end in NUL, so the precision bounds the read.
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()),
                 message.data());
}

void LogNote(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    Log(LogLevel::Note, Format(format, args));
    va_end(args);
}

void LogWarning(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    Log(LogLevel::Warning, Format(format, args));
    va_end(args);
}

void LogError(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    Log(LogLevel::Error, Format(format, args));
    va_end(args);
}

void SetLogSink(LogSink sink) {
    Sink() = std::move(sink);
}

}  // namespace platform
