// The automation console's command handling: every line gets exactly one answer, a JSON object
// with "ok" (and "error" when false), and the console goes on.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "fuzz_game.h"
#include "game/automation_state.h"
#include "platform/automation/console.h"
#include "platform/json/json_text.h"

namespace {

// Runs stay short so that a fuzzing run tries many lines; longer ones are refused alike.
constexpr long long FRAMES_PER_COMMAND = 10;
constexpr int LINES_PER_INPUT = 16;

// Tells the reliability report how many lines were answered in a run.
struct LineCount {
    long long answered = 0;
    ~LineCount() { std::fprintf(stderr, "console lines answered: %lld\n", answered); }
};
LineCount lineCount;

platform::AutomationConsole& Console() {
    static platform::AutomationConsole console = [] {
        platform::AutomationConsole made(FuzzGame::Get().Engine(), MakeConsoleHooks());
        made.LimitFrames(FRAMES_PER_COMMAND);
        return made;
    }();
    return console;
}

// A screenshot and a record's export write wherever the line says; that is no place for random
// paths. Read as the console reads it, so that an escaped name is seen too.
bool WritesWhereItSays(const std::string& line) {
    const nlohmann::json c = nlohmann::json::parse(line, nullptr, false);
    if (!c.is_object()) return false;
    const auto named = [&](const char* field, const char* name) {
        const auto it = c.find(field);
        return it != c.end() && it->is_string() && it->get<std::string>() == name;
    };
    return named("cmd", "screenshot") || named("op", "Export");
}

void Answer(const std::string& line) {
    bool quit = false;
    const std::string out = platform::DumpJson(Console().Handle(line, quit));
    if (out.find('\n') != std::string::npos) FuzzFault("an answer of more than one line");
    const nlohmann::json back = nlohmann::json::parse(out, nullptr, false);
    if (back.is_discarded() || !back.is_object() || !back.contains("ok") ||
        !back["ok"].is_boolean())
        FuzzFault("an answer without \"ok\": " + out.substr(0, 200));
    if (!back["ok"].get<bool>() && (!back.contains("error") || !back["error"].is_string()))
        FuzzFault("a refusal without \"error\": " + out.substr(0, 200));
    ++lineCount.answered;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::size_t start = 0;
    for (int n = 0; n < LINES_PER_INPUT && start <= text.size(); ++n) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string line(text.substr(start, end - start));
        start = end + 1;
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        if (WritesWhereItSays(line)) continue;
        Answer(line);
    }
    return 0;
}
