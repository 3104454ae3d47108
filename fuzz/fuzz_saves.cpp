// Saves as the game finds them at start: any stored values of any type, and an unfinished
// level's record in pieces. The game starts over them, offers and continues the level, shows
// the map and the shop; a bad value or record is reported and replaced, never a crash or hang.
//
// An input is a JSON object of stored values (whole numbers, reals, texts; lists and objects
// are stored as blobs of their text), then, after a line "---", the record's text, whose
// pieces are split at lines "--".
#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/game_controller.h"
#include "fuzz_game.h"
#include "game/automation_state.h"
#include "platform/automation/console.h"
#include "platform/entity/entity.h"
#include "platform/json/json_text.h"
#include "platform/log/log.h"
#include "platform/prefs/preferences.h"

namespace {

using nlohmann::json;

// The record is continued for this many frames at most; one that plays on is cut there.
constexpr int CONTINUE_FRAMES = 120;

// Every message a save causes is text a player's log can hold: odd bytes of the save are not
// copied into it.
void CheckMessages() {
    platform::SetLogSink([](platform::LogLevel, std::string_view message) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
        try {
            (void)json(std::string(message)).dump();
        } catch (const json::exception&) {
            FuzzFault("a message with bytes that are not UTF-8: " +
                      platform::PrintableText(message));
        }
    });
}

platform::AutomationConsole& Console() {
    static platform::AutomationConsole console = [] {
        platform::AutomationConsole made(FuzzGame::Get().Engine(), MakeConsoleHooks());
        made.LimitFrames(CONTINUE_FRAMES);
        return made;
    }();
    return console;
}

json Send(const json& command) {
    bool quit = false;
    const json answer = Console().Handle(command.dump(), quit);
    if (!answer.is_object() || !answer.contains("ok")) FuzzFault("a command without an answer");
    platform::DumpJson(answer);  // the answer must be writable, whatever the save held
    return answer;
}

std::vector<std::string> Pieces(std::string_view text) {
    std::vector<std::string> pieces(1);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        end = end == std::string_view::npos ? text.size() : end + 1;
        const std::string_view line = text.substr(start, end - start);
        if (line == "--\n") {
            pieces.emplace_back();
        } else {
            pieces.back() += line;
        }
        start = end;
    }
    return pieces;
}

void Bind(sqlite3_stmt* insert, const json& value) {
    if (value.is_number_integer()) {
        sqlite3_bind_int64(insert, 2,
                           value.is_number_unsigned()
                               ? static_cast<sqlite3_int64>(value.get<std::uint64_t>())
                               : value.get<std::int64_t>());
    } else if (value.is_number()) {
        sqlite3_bind_double(insert, 2, value.get<double>());
    } else if (value.is_boolean()) {
        sqlite3_bind_int(insert, 2, value.get<bool>() ? 1 : 0);
    } else if (value.is_string()) {
        sqlite3_bind_text(insert, 2, value.get_ref<const std::string&>().c_str(), -1,
                          SQLITE_TRANSIENT);
    } else if (value.is_null()) {
        sqlite3_bind_null(insert, 2);
    } else {
        const std::string text = value.dump(-1, ' ', false, json::error_handler_t::replace);
        sqlite3_bind_blob(insert, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
}

// Writes the save behind the game's back, as another program or a damaged disk would.
void WriteSave(const std::string& file, const json& values, std::string_view record) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) FuzzFault("the store does not open");
    sqlite3_exec(db, "BEGIN; DELETE FROM prefs;", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs VALUES (?, ?)", -1, &insert, nullptr);
    const auto put = [&](const std::string& key, const json& value) {
        sqlite3_bind_text(insert, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        Bind(insert, value);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    };
    if (values.is_object()) {
        for (auto kv = values.begin(); kv != values.end(); ++kv) put(kv.key(), kv.value());
    }
    if (!record.empty()) {
        const std::vector<std::string> pieces = Pieces(record);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            char key[32];
            std::snprintf(key, sizeof key, "RunRecord.%06zu", i);
            put(key, pieces[i]);
        }
    }
    sqlite3_finalize(insert);
    if (sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK)
        FuzzFault("the save was not written");
    sqlite3_close(db);
}

// The game as it starts: the controller goes, and the main menu brings a new one that reads
// the store afresh.
void StartOver(FuzzGame& game) {
    if (GameController* c = GameController::instance) c->GetEntity().Destroy();
    game.Run(1);
    Send({{"cmd", "load"}, {"scene", 0}});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzGame& game = FuzzGame::Get();
    static const bool checking = (CheckMessages(), true);
    (void)checking;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::size_t split = text.find("\n---\n");
    const json values = json::parse(text.substr(0, split), nullptr, false);
    const std::string_view record =
        split == std::string_view::npos ? std::string_view() : text.substr(split + 5);
    WriteSave(game.Engine().Prefs().FilePath(), values, record);

    StartOver(game);
    Send({{"cmd", "call"}, {"component", "RunRecorder"}, {"op", "Resumable"}});
    Send({{"cmd", "call"}, {"component", "RunRecorder"}, {"op", "Continue"}});
    Send({{"cmd", "run"}, {"frames", CONTINUE_FRAMES}});
    // A number that is not one (NaN is written as null) means the save broke the battle.
    const json state = Send({{"cmd", "state"}});
    if (!state.contains("state") || !state["state"].value("time", json()).is_number())
        FuzzFault("the game clock is not a number after the save was read");
    Send({{"cmd", "load"}, {"scene", 1}});
    Send({{"cmd", "run"}, {"frames", 10}});
    Send({{"cmd", "load"}, {"scene", 2}});
    Send({{"cmd", "run"}, {"frames", 5}});
    Send({{"cmd", "state"}});
    return 0;
}
