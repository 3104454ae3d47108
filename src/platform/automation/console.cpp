/*
 * Drives the engine from text: each non-blank input line is parsed as a JSON command, carried out
 * and answered with one JSON line. Handle parses and turns exceptions into error answers, Dispatch
 * picks the handler by "cmd", and the handlers check their fields through the Need helpers, which
 * throw Refusal. Game time moves when a handler calls Step, as run, run_until, load, drag and key
 * do; pointer just changes the engine's input, so a run has to follow before a frame can see it.
 * Frame-running commands take their frame lengths from LengthsOf or the steady default and check
 * the frame limit before the first frame.
 */
#include "platform/automation/console.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <optional>

#include "platform/engine/engine.h"
#include "platform/json/json_text.h"
#include "platform/prefs/preferences.h"
#include "platform/random/random.h"
#include "platform/registry/registry.h"
#include "platform/render/renderer.h"
#include "platform/render/view_mapping.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/game_time.h"

namespace platform {

namespace {

using nlohmann::json;

// A refusal with a message; commands use it as `throw Refusal{"..."}` inside Dispatch only,
// so no exception ever leaves the console.
struct Refusal {
    // Holds the problem alone; Handle puts the command's name in front.
    std::string message;
};

json Ok() {
    return json{{"ok", true}};
}

// The reference points into `c` and lives no longer than it. A field that is present but null
// counts as found, and is left to the caller's type check.
const json& Need(const json& c, const char* field) {
    auto it = c.find(field);
    if (it == c.end()) throw Refusal{std::string("missing field \"") + field + "\""};
    return *it;
}

// Whole numbers are 32-bit: a larger one is refused rather than wrapped.
int IntValue(const json& v, const std::string& field) {
    // The test is on how the number is held, so 2.0, a float to the JSON library, is refused
    // although it is whole.
    if (!v.is_number_integer()) throw Refusal{"field \"" + field + "\" must be an integer"};
    // Each form is compared in its own type: 18446744073709551615 read as a signed 64-bit number
    // would turn into -1 and pass the range test.
    const bool fits = v.is_number_unsigned()
                          ? v.get<std::uint64_t>() <= std::uint64_t{INT_MAX}
                          : v.get<std::int64_t>() >= INT_MIN && v.get<std::int64_t>() <= INT_MAX;
    if (!fits) throw Refusal{"field \"" + field + "\" is out of range (" + v.dump() + ")"};
    return v.get<int>();
}

int NeedInt(const json& c, const char* field) {
    return IntValue(Need(c, field), field);
}

// A real number given to the game, refused when a float could not hold it.
double RealValue(const json& v, const std::string& field) {
    // The caller must have checked that `v` is a number, since get throws a library error for
    // other types. Integers are converted here too.
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > AutomationConsole::MAX_REAL) {
        throw Refusal{"field \"" + field + "\" is out of range (" + v.dump() + ")"};
    }
    return d;
}

// Real numbers are finite and within MAX_REAL either way.
double NeedNumber(const json& c, const char* field) {
    const json& v = Need(c, field);
    if (!v.is_number()) throw Refusal{std::string("field \"") + field + "\" must be a number"};
    return RealValue(v, field);
}

// A frame count asked for by one command, refused beyond the console's limit.
long long CheckedFrames(long long frames, long long limit) {
    // Zero frames are allowed, and so is a count equal to the limit.
    if (frames < 0) throw Refusal{"cannot run a negative number of frames"};
    if (frames > limit) {
        throw Refusal{std::to_string(frames) + " frames is more than the " + std::to_string(limit) +
                      " one command may run"};
    }
    return frames;
}

// The most frames the seconds can take: steady frames are counted, uneven ones are bounded by
// their shortest length.
long long MostFrames(double seconds, const FrameLengths& lengths) {
    // Rounding matters because FRAME_SECONDS is a float slightly above 1/60: half a second divides
    // to about 29.999998, which truncation would make 29 frames instead of 30.
    if (lengths.IsSteady()) return std::llround(seconds / AutomationConsole::FRAME_SECONDS);
    // Rounded up, because a partly used last frame still has to run: 0.9 seconds with a shortest
    // frame of 0.125 is 7.2, so at most 8 frames.
    return std::llround(std::ceil(seconds / lengths.Shortest()));
}

// Bounds the wait in Call for a busy tap, so that a replay that does not end cannot hold the
// console forever.
constexpr long long BUSY_FRAME_LIMIT = 1000000;

}  // namespace

// The engine is kept by reference and must outlive the console.
AutomationConsole::AutomationConsole(Engine& engine, ConsoleHooks hooks)
    : engine_(engine), hooks_(std::move(hooks)) {}

void AutomationConsole::Run(std::istream& in, std::ostream& out) {
    std::string line;
    bool quit = false;
    while (!quit && std::getline(in, line)) {
        // Blank lines get no answer, including the lone "\r" that an empty line with Windows line
        // endings leaves behind.
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        // Flushed each time, because a program that waits for this answer before sending its next
        // command would otherwise hang. The answer to "quit" is also written, as the loop tests
        // `quit` afterwards.
        out << DumpJson(Handle(line, quit)) << '\n' << std::flush;
    }
}

// The one place where a command's exceptions stop: every line gets one answer.
json AutomationConsole::Handle(const std::string& line, bool& quit) {
    json command;
    std::string problem;
    if (!ParseJsonText(line, CONSOLE_LINE_LIMITS, command, problem)) {
        return {{"ok", false}, {"error", "not JSON: " + problem}};
    }
    try {
        // Thrown inside the try so that it is answered like any refusal. For a command such as
        // [1], the find in the handler below gives end(), and the answer begins with "?".
        if (!command.is_object()) throw Refusal{"a command is a JSON object"};
        return Dispatch(command, quit);
    } catch (const Refusal& r) {
        const auto cmd = command.find("cmd");
        return {{"ok", false},
                {"error", (cmd != command.end() ? DumpJson(*cmd) : "?") + ": " + r.message}};
    } catch (const std::exception& e) {
        // Refusal is not a std::exception, so it needs its own handler above; this one takes what
        // the JSON library or a game hook throws.
        return {{"ok", false},
                {"error", std::string("bad command: ") + PrintableText(e.what(), 240)}};
    }
}

// The built-in names are tested first, so a game command with one of those names would not be
// reached. A game command's answer is passed on as it is, without Ok.
json AutomationConsole::Dispatch(const json& c, bool& quit) {
    const json& cmd = Need(c, "cmd");
    if (!cmd.is_string()) throw Refusal{"field \"cmd\" must be a string"};
    const std::string name = cmd.get<std::string>();
    if (name == "run") return RunFrames(c);
    if (name == "run_until") return RunUntil(c);
    if (name == "load") return Load(c);
    if (name == "call") return Call(c);
    if (name == "pointer") return Pointer(c);
    if (name == "drag") return Drag(c);
    if (name == "prefs") return Prefs(c);
    if (name == "screenshot") return Screenshot(c);
    if (name == "key") return Key(c);
    if (name == "state") {
        json answer = Ok();
        // Without a snapshot hook the answer still has a "state", an empty object.
        answer["state"] = hooks_.snapshot ? hooks_.snapshot() : json::object();
        return answer;
    }
    if (name == "seed") {
        const json& v = Need(c, "value");
        // Seeds use the full unsigned 64-bit range, so IntValue with its 32-bit limit does not fit
        // here. Negative numbers and floats are refused.
        if (!v.is_number_unsigned())
            throw Refusal{"field \"value\" must be an integer from 0 to 2^64-1"};
        GameRandom().Seed(v.get<std::uint64_t>());
        return Ok();
    }
    if (name == "quit") {
        quit = true;
        return Ok();
    }
    if (auto it = hooks_.commands.find(name); it != hooks_.commands.end()) return it->second(c);
    throw Refusal{"unknown command"};
}

// The console's one way to run a frame; handlers go through it rather than calling the engine
// themselves.
void AutomationConsole::Step(float realSeconds) {
    engine_.Frame(realSeconds);
    ++frames_;
}

// Called before a handler's first Step, so bad length fields are refused while the game is still
// untouched.
FrameLengths AutomationConsole::LengthsOf(const json& c) {
    FrameLengths lengths;
    std::string error;
    if (!lengths.Read(c, frameDraws_, error)) throw Refusal{error};
    return lengths;
}

json AutomationConsole::RunFrames(const json& c) {
    FrameLengths lengths = LengthsOf(c);
    long long count = 0;
    // "frames" wins when both fields are given.
    if (c.contains("frames")) {
        count = CheckedFrames(NeedInt(c, "frames"), maxFrames_);
        for (long long i = 0; i < count; ++i) Step(lengths.Next());
    } else if (c.contains("seconds")) {
        const double seconds = NeedNumber(c, "seconds");
        if (seconds < 0.0) throw Refusal{"cannot run a negative number of frames"};
        // Just the check is wanted here: too long a request is refused before any frame runs. For
        // uneven frames this is an upper bound, so the count actually run may be lower.
        CheckedFrames(MostFrames(seconds, lengths), maxFrames_);
        if (lengths.IsSteady()) {
            count = std::llround(seconds / FRAME_SECONDS);
            for (long long i = 0; i < count; ++i) Step();
        } else {
            // Uneven frames run until their real lengths add up to the seconds asked for.
            for (double elapsed = 0.0; elapsed < seconds - 1e-9; ++count) {
                // The last frame may overshoot: 0.25 seconds in frames of 0.1 takes three. The
                // 1e-9 in the loop's test keeps a sum that falls short by rounding alone from
                // costing one more frame.
                const float length = lengths.Next();
                Step(length);
                elapsed += length;
            }
        }
    } else {
        throw Refusal{"needs \"frames\" or \"seconds\""};
    }
    json answer = Ok();
    answer["frames"] = count;
    answer["time"] = Time().time;
    return answer;
}

// Turns the named condition into the function `reached`, then steps until it holds or the time is
// spent. All fields are checked before the first frame.
json AutomationConsole::RunUntil(const json& c) {
    const json& until = Need(c, "until");
    if (!until.is_string()) throw Refusal{"field \"until\" must be a string"};
    const std::string what = until.get<std::string>();
    const double maxSeconds = NeedNumber(c, "max_seconds");
    FrameLengths lengths = LengthsOf(c);
    std::function<bool()> reached;
    if (what == "summary") {
        // A missing hook is refused here, since calling an empty std::function would throw from
        // within the loop.
        if (!hooks_.summaryShown) throw Refusal{"the level summary is not available in this build"};
        reached = hooks_.summaryShown;
    } else if (what == "wave") {
        const int wave = NeedInt(c, "wave");
        if (!hooks_.waveReached) throw Refusal{"waves are not available in this build"};
        // `wave` is copied into the function, which outlives this block.
        reached = [this, wave] { return hooks_.waveReached(wave); };
    } else if (what == "scene") {
        const int scene = NeedInt(c, "scene");
        reached = [this, scene] {
            return engine_.Scenes().CurrentScene() == scene && !engine_.Scenes().IsLoading();
        };
    } else if (what == "idle") {
        if (!hooks_.idle) throw Refusal{"waves are not available in this build"};
        reached = hooks_.idle;
    } else {
        throw Refusal{"unknown condition \"" + what + "\" (summary, wave, scene or idle)"};
    }
    // For steady frames this is the loop's bound as well as the check: 2 seconds give 120. A
    // max_seconds of 0 gives 0, so the condition is tested without running a frame.
    const long long limit = CheckedFrames(MostFrames(maxSeconds, lengths), maxFrames_);
    long long count = 0;
    double elapsed = 0.0;
    // Tested before the first frame, so a condition that already holds answers with 0 frames.
    bool done = reached();
    // Steady frames keep their frame count; uneven ones stop when their real time is spent.
    auto more = [&] { return lengths.IsSteady() ? count < limit : elapsed < maxSeconds - 1e-9; };
    while (!done && more()) {
        const float length = lengths.Next();
        Step(length);
        elapsed += length;
        ++count;
        done = reached();
    }
    json answer = Ok();
    // Running out of time is no refusal: "ok" stays true and "reached" is false, so callers must
    // look at both.
    answer["reached"] = done;
    answer["frames"] = count;
    answer["time"] = Time().time;
    return answer;
}

json AutomationConsole::Load(const json& c) {
    const int scene = NeedInt(c, "scene");
    // Looked up before the hook runs, so an unknown number does not disturb the game's state.
    if (engine_.Scenes().Find(scene) == nullptr)
        throw Refusal{"there is no scene number " + std::to_string(scene)};
    if (hooks_.enteringScene) hooks_.enteringScene(scene);
    // The load is finished by running frames, so the loop below steps the engine and polls this
    // handle.
    SceneLoad* load = engine_.Scenes().LoadAsync(scene);
    if (load == nullptr) throw Refusal{"there is no scene number " + std::to_string(scene)};
    // A load never takes long; the cap only guards against a scene that never finishes.
    for (int i = 0; i < 100000 && !load->IsDone(); ++i) Step();
    if (load->Failed()) throw Refusal{load->Error()};
    json answer = Ok();
    answer["scene"] = scene;
    return answer;
}

// Finds the operation by name and argument kind, then runs it on the index-th active component of
// the type.
json AutomationConsole::Call(const json& c) {
    const json& typeName = Need(c, "component");
    const json& opName = Need(c, "op");
    if (!typeName.is_string() || !opName.is_string())
        throw Refusal{"\"component\" and \"op\" must be strings"};
    const TypeInfo* type = Registry::Get().Find(typeName.get<std::string>());
    if (type == nullptr) throw Refusal{"unknown component \"" + typeName.get<std::string>() + "\""};
    OpArg arg;
    // The kind is part of the lookup, so one name may stand for separate operations with no
    // argument, an integer or a string. No argument means leaving "arg" out; a null one is
    // refused.
    ArgKind kind = ArgKind::None;
    if (auto it = c.find("arg"); it != c.end()) {
        if (it->is_number_integer()) {
            arg = IntValue(*it, "arg");
            kind = ArgKind::Int;
        } else if (it->is_string()) {
            arg = it->get<std::string>();
            kind = ArgKind::String;
        } else {
            throw Refusal{"field \"arg\" must be an integer or a string"};
        }
    }
    const OpInfo* op = type->FindOp(opName.get<std::string>(), kind);
    if (op == nullptr) {
        throw Refusal{type->name + " has no operation " + opName.get<std::string>() +
                      (kind == ArgKind::None  ? " without an argument"
                       : kind == ArgKind::Int ? " taking an integer"
                                              : " taking a string")};
    }
    // Counts from 0 among the matches. A negative index equals no count and ends in the refusal
    // after the loop.
    const int index = c.contains("index") ? NeedInt(c, "index") : 0;
    int seen = 0;
    for (Component* component : engine_.GetWorld().AllComponents()) {
        if (component == nullptr || component->Type() == nullptr || !component->Type()->IsA(*type))
            continue;
        // Inactive and dying components are not counted, so the same index can mean another
        // component once frames have run.
        if (!component->GetEntity().ActiveInHierarchy() ||
            component->GetEntity().IsDestroyPending())
            continue;
        // With index 2, the first two matches are passed over while `seen` goes from 0 to 2, and
        // the third is used.
        if (seen++ != index) continue;
        json answer = Ok();
        // The operation may change the world being walked here, so from this point each path
        // returns or throws and the loop is not resumed.
        std::optional<json> result = op->call(*component, arg);
        // An operation refuses by answering {"error": "..."}.
        if (result && result->is_object() && result->contains("error")) {
            throw Refusal{(*result)["error"].get<std::string>()};
        }
        // An operation that starts a replay (continuing a level) returns once it is over.
        for (long long i = 0;
             i < BUSY_FRAME_LIMIT && engine_.Tap() != nullptr && engine_.Tap()->IsBusy(); ++i)
            Step();
        // An operation without a result leaves the field out, which differs from a result of null.
        if (result) answer["result"] = *result;
        return answer;
    }
    throw Refusal{"no active " + type->name + " number " + std::to_string(index)};
}

namespace {

// A point given as [x, y] in world units or {"screen": [x, y]} in reference-canvas pixels.
Vec2 CanvasPointOf(const json& point, const Engine& engine, const char* field) {
    // The cast is there because Pointer() is not const; nothing but the view is read through it.
    const PointerRouter& router = const_cast<Engine&>(engine).Pointer();
    auto pair = [field](const json& v) {
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
            throw Refusal{std::string("field \"") + field + "\" must be [x, y]"};
        }
        // RealValue checks the range before the cast, so the narrowing to float cannot overflow.
        return Vec2{static_cast<float>(RealValue(v[0], field)),
                    static_cast<float>(RealValue(v[1], field))};
    };
    if (point.is_object()) {
        if (!point.contains("screen"))
            throw Refusal{std::string("field \"") + field + "\" needs \"screen\""};
        return pair(point["screen"]);
    }
    // Converted with the view of this moment: if the view moves later, the pointer stays at its
    // canvas point, not over the world point.
    return WorldToCanvas(router.View(), pair(point));
}

}  // namespace

// Sets the pointer without running a frame. A "down" followed by an "up" with no run between them
// is therefore overwritten before any frame sees it.
json AutomationConsole::Pointer(const json& c) {
    const json& action = Need(c, "action");
    if (!action.is_string()) throw Refusal{"field \"action\" must be a string"};
    const std::string a = action.get<std::string>();
    if (a != "down" && a != "move" && a != "up") throw Refusal{"action must be down, move or up"};
    InputState& input = engine_.Input();
    if (c.contains("world")) {
        input.current.canvas = CanvasPointOf(c["world"], engine_, "world");
    } else if (c.contains("screen")) {
        // Wrapped again so that CanvasPointOf takes its canvas branch and does not convert the
        // point as a world position.
        input.current.canvas = CanvasPointOf(json{{"screen", c["screen"]}}, engine_, "screen");
    } else if (a != "up") {
        throw Refusal{"needs \"world\" or \"screen\""};
    }
    // A "move" counts as pressed too, even without a "down" before it. An "up" without a point
    // keeps the last position.
    input.current.down = a != "up";
    return Ok();
}

// Runs steps + 2 frames: one to press at `from`, one for each move and one to release. The default
// of 5 steps takes 7 frames.
json AutomationConsole::Drag(const json& c) {
    // Both ends are converted before the first frame, so a view that moves during the drag does
    // not bend its path.
    const Vec2 from = CanvasPointOf(Need(c, "from"), engine_, "from");
    const Vec2 to = CanvasPointOf(Need(c, "to"), engine_, "to");
    const int steps = c.contains("steps") ? NeedInt(c, "steps") : 5;
    if (steps < 1) throw Refusal{"steps must be at least 1"};
    InputState& input = engine_.Input();
    input.current = {true, from};
    Step();
    for (int i = 1; i <= steps; ++i) {
        // With 5 steps `t` goes 0.2, 0.4, 0.6, 0.8, 1, so the pointer reaches the end while still
        // pressed and the release happens without a jump.
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        input.current = {true, from + (to - from) * t};
        Step();
    }
    input.current = {false, to};
    Step();
    return Ok();
}

json AutomationConsole::Key(const json& c) {
    const json& key = Need(c, "key");
    if (!key.is_string()) throw Refusal{"field \"key\" must be a string"};
    const std::string name = key.get<std::string>();
    InputState& input = engine_.Input();
    bool* flag = name == "back"    ? &input.backPressed
                 : name == "space" ? &input.spacePressed
                                   : nullptr;
    // An unknown name is refused before any flag is touched.
    if (flag == nullptr) throw Refusal{"unknown key \"" + name + "\" (back or space)"};
    // A key press lasts one frame, as on the device.
    *flag = true;
    Step();
    *flag = false;
    return Ok();
}

// Works in a fixed order, clear, set, get, whatever the order of the fields: clearing, setting "a"
// to 1 and getting "a" in one command answers 1.
json AutomationConsole::Prefs(const json& c) {
    Preferences& prefs = engine_.Prefs();
    if (c.contains("clear")) {
        if (!c["clear"].is_boolean()) throw Refusal{"field \"clear\" must be true or false"};
        if (c["clear"].get<bool>()) prefs.DeleteAll();
    }
    if (auto it = c.find("set"); it != c.end()) {
        if (!it->is_object()) throw Refusal{"field \"set\" must be an object"};
        // Keys are stored as they are reached, so a refusal at a later key leaves the earlier ones
        // set.
        for (auto kv = it->begin(); kv != it->end(); ++kv) {
            if (kv->is_number_integer()) {
                prefs.SetInt(kv.key(), IntValue(*kv, "set." + kv.key()));
            } else if (kv->is_string()) {
                prefs.SetString(kv.key(), kv->get<std::string>());
            } else {
                throw Refusal{"set: \"" + kv.key() + "\" must be an integer or a string"};
            }
        }
    }
    json answer = Ok();
    answer["values"] = json::object();
    if (auto it = c.find("get"); it != c.end()) {
        if (!it->is_array()) throw Refusal{"field \"get\" must be a list of keys"};
        for (const auto& key : *it) {
            if (!key.is_string()) throw Refusal{"get: keys must be strings"};
            const std::string k = key.get<std::string>();
            if (!prefs.HasKey(k)) {
                // Null marks a key that does not exist, apart from a stored 0 or empty string.
                answer["values"][k] = nullptr;
                continue;
            }
            // A key holds an int or a string; the other read gives its fallback.
            const std::string s = prefs.GetString(k, "\x01");
            // The fallback is not the empty string because that is an ordinary stored value;
            // getting the fallback back means the key holds an int.
            if (s != "\x01") {
                answer["values"][k] = s;
            } else {
                answer["values"][k] = prefs.GetInt(k, 0);
            }
        }
    }
    return answer;
}

json AutomationConsole::Screenshot(const json& c) {
    const json& path = Need(c, "path");
    if (!path.is_string()) throw Refusal{"field \"path\" must be a string"};
    // The screen's size stands in for a width or height that is not given, each on its own.
    const Vec2 screen = engine_.GetRenderer().ViewSize();
    const int width = c.contains("width") ? NeedInt(c, "width") : static_cast<int>(screen.x);
    const int height = c.contains("height") ? NeedInt(c, "height") : static_cast<int>(screen.y);
    const Vec2 size{static_cast<float>(width), static_cast<float>(height)};
    // Another shape than the screen's is laid out for the picture, then the screen's again.
    const bool reshaped = width > 0 && height > 0 && CanvasSizeFor(size) != CanvasSizeFor(screen);
    if (reshaped) engine_.RedrawFor(size);
    std::string error;
    // Draws from the last draw list, so the redraw for another shape has to come first.
    const bool saved = engine_.GetRenderer().SaveScreenshot(
        engine_.LastDrawList(), path.get<std::string>(), width, height, error);
    // Restored before the result is looked at, so a failed save also leaves the layout fitted to
    // the screen.
    if (reshaped) engine_.RedrawFor(screen);
    if (!saved) throw Refusal{error};
    json answer = Ok();
    answer["width"] = width;
    answer["height"] = height;
    return answer;
}

}  // namespace platform
