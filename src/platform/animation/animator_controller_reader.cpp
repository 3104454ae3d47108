/*
 * Builds an AnimatorController from its JSON document and stops at the first problem.
 * ReadAnimatorController creates the controller and hands it to a Reader, whose Read registers the
 * state names, then reads each state's body, then the default state and the controller's triggers.
 * Tweens, frame tracks and the show and hide lists don't hold paths or sprite names but indices
 * into the controller's shared target and sprite lists, which grow as the states are read. The
 * bool methods return false once the message is set, and their callers pass that straight up, so a
 * half-filled controller is dropped.
 */
#include <initializer_list>

#include <nlohmann/json.hpp>

#include "platform/animation/animator_controller.h"
#include "platform/registry/asset_refs.h"
#include "platform/registry/field_reader.h"

namespace platform {

namespace {

using Json = nlohmann::json;

// Fills in the controller while reading; messages are "where: problem".
class Reader {
public:
    // Both references are kept, so the controller and the message string must outlive the reader.
    Reader(AnimatorController& out, std::string& error) : out_(out), error_(error) {}

    bool Read(const Json& doc);

private:
    // Returns false so a caller can report and leave in one statement.
    bool Fail(const std::string& where, const std::string& problem) {
        error_ = where + ": " + problem;
        return false;
    }
    bool OnlyKeys(const Json& j, std::initializer_list<const char*> keys, const std::string& where);
    int Target(const Json& j, const char* key);
    bool ReadStateRef(const Json& j, const std::string& where, int& out);
    bool ReadTriggers(const Json& j, const std::string& where,
                      std::vector<std::pair<std::string, int>>& out, bool allowIgnore);
    bool ReadState(const Json& j, AnimationState& state);
    bool ReadTween(const Json& j, const std::string& where, Tween& tween);
    bool ReadValue(const Json& j, TweenProperty property, const std::string& where,
                   std::array<float, 4>& out);
    bool ReadFrames(const Json& j, const std::string& where, AnimationState& state);
    bool ReadTargets(const Json& j, const std::string& where, std::vector<int>& out);
    bool FinishDuration(const Json& j, const std::string& where, AnimationState& state);

    AnimatorController& out_;
    std::string& error_;
};

// Has to run before the fields are looked up: it proves that j is an object, and the value() calls
// further on throw on anything else. A misspelled optional field is reported here instead of being
// silently replaced by its default.
bool Reader::OnlyKeys(const Json& j, std::initializer_list<const char*> keys,
                      const std::string& where) {
    if (!j.is_object()) return Fail(where, "expected an object");
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* k : keys) known = known || it.key() == k;
        if (!known) return Fail(where, "unknown field \"" + it.key() + "\"");
    }
    return true;
}

// Gives the index of a target path, adding the path on first use, so tracks in different states
// that name the same path share one index. A missing key stands for the animator's own entity.
// Callers check beforehand that a present value is a string, because get throws on another type.
int Reader::Target(const Json& j, const char* key) {
    const std::string path = j.contains(key) ? j[key].get<std::string>() : std::string();
    for (std::size_t i = 0; i < out_.targets.size(); ++i) {
        if (out_.targets[i] == path) return static_cast<int>(i);
    }
    out_.targets.push_back(path);
    // Grows in step with targets, so one index is valid in both lists.
    out_.animated.push_back(0);
    return static_cast<int>(out_.targets.size() - 1);
}

// Turns a state name into its index. It works only once Read has registered all the names; before
// that, a reference to a later state would be reported as unknown.
bool Reader::ReadStateRef(const Json& j, const std::string& where, int& out) {
    if (!j.is_string()) return Fail(where, "expected a state name");
    out = out_.FindState(j.get<std::string>());
    if (out == NO_STATE) return Fail(where, "no state named \"" + j.get<std::string>() + "\"");
    return true;
}

bool Reader::ReadTriggers(const Json& j, const std::string& where,
                          std::vector<std::pair<std::string, int>>& out, bool allowIgnore) {
    if (!j.is_object()) return Fail(where, "expected an object of trigger names to state names");
    for (auto it = j.begin(); it != j.end(); ++it) {
        // Stays IGNORED_TRIGGER only when null is allowed and given. In the controller's own
        // triggers allowIgnore is false, so a null goes on to ReadStateRef and is refused as not
        // being a state name.
        int state = IGNORED_TRIGGER;
        if (!(allowIgnore && it->is_null()) && !ReadStateRef(*it, where + "." + it.key(), state))
            return false;
        out.emplace_back(it.key(), state);
    }
    return true;
}

// Packs a value into four floats according to the property: degrees go in the first slot, a
// position or scale in the first three, a colour in all four.
bool Reader::ReadValue(const Json& j, TweenProperty property, const std::string& where,
                       std::array<float, 4>& out) {
    std::string problem;
    switch (property) {
        case TweenProperty::Rotation:
            if (!j.is_number()) return Fail(where, "expected degrees");
            out = {j.get<float>(), 0.0f, 0.0f, 0.0f};
            return true;
        case TweenProperty::Scale:
            if (j.is_number()) {
                // A single number scales x and y alike and leaves z at 1: 1.5 becomes {1.5, 1.5,
                // 1, 1}.
                out = {j.get<float>(), j.get<float>(), 1.0f, 1.0f};
                return true;
            }
            // Filled with the neutral factor first, so a component that ReadFloats leaves
            // unwritten keeps the rest scale. Position does the same with 0, the neutral offset.
            out = {1.0f, 1.0f, 1.0f, 1.0f};
            if (!detail::ReadFloats(j, out.data(), 3, 2, problem)) return Fail(where, problem);
            return true;
        case TweenProperty::Position:
            out = {0.0f, 0.0f, 0.0f, 0.0f};
            if (!detail::ReadFloats(j, out.data(), 3, 2, problem)) return Fail(where, problem);
            return true;
        case TweenProperty::Tint: {
            Color c;
            if (!detail::ReadColor(j, c, problem)) return Fail(where, problem);
            out = {c.r, c.g, c.b, c.a};
            return true;
        }
    }
    return false;
}

bool Reader::ReadTween(const Json& j, const std::string& where, Tween& tween) {
    if (!OnlyKeys(j, {"target", "property", "from", "to", "duration", "delay", "ease", "wrap"},
                  where))
        return false;
    if (j.contains("target") && !j["target"].is_string())
        return Fail(where + ".target", "expected a child path");
    // A property that is missing or not a string ends up matching no table entry, so it gets the
    // same message as a misspelled one. The property must be settled before "to" and "from", since
    // it decides how ReadValue takes them.
    const std::string property =
        j.contains("property") && j["property"].is_string() ? j["property"].get<std::string>() : "";
    static const std::pair<const char*, TweenProperty> properties[] = {
        {"position", TweenProperty::Position},
        {"rotation", TweenProperty::Rotation},
        {"scale", TweenProperty::Scale},
        {"tint", TweenProperty::Tint}};
    bool known = false;
    for (const auto& [n, p] : properties) {
        if (property == n) {
            tween.property = p;
            known = true;
        }
    }
    if (!known)
        return Fail(where + ".property",
                    "expected \"position\", \"rotation\", \"scale\" or \"tint\"");
    if (!j.contains("to")) return Fail(where, "a tween needs a \"to\" value");
    if (!ReadValue(j["to"], tween.property, where + ".to", tween.to)) return false;
    if (j.contains("from")) {
        tween.hasFrom = true;
        if (!ReadValue(j["from"], tween.property, where + ".from", tween.from)) return false;
    }
    // Checked before the value() calls below, which throw on a value of the wrong type. Zero is
    // accepted for both and is also the default.
    for (const char* key : {"duration", "delay"}) {
        if (j.contains(key) && (!j[key].is_number() || j[key].get<float>() < 0.0f)) {
            return Fail(where + "." + key, "expected seconds (0 or more)");
        }
    }
    tween.duration = j.value("duration", 0.0f);
    tween.delay = j.value("delay", 0.0f);
    if (j.contains("ease")) {
        const auto ease =
            j["ease"].is_string() ? EaseFromName(j["ease"].get<std::string>()) : std::nullopt;
        // dump() prints any JSON value, so the message also works when "ease" is not a string.
        if (!ease) return Fail(where + ".ease", "unknown easing " + j["ease"].dump());
        tween.ease = *ease;
    }
    if (j.contains("wrap")) {
        const std::string wrap = j["wrap"].is_string() ? j["wrap"].get<std::string>() : "";
        if (wrap == "Once")
            tween.wrap = TweenWrap::Once;
        else if (wrap == "Loop")
            tween.wrap = TweenWrap::Loop;
        else if (wrap == "PingPong")
            tween.wrap = TweenWrap::PingPong;
        else
            return Fail(where + ".wrap", "expected \"Once\", \"Loop\" or \"PingPong\"");
    }
    tween.target = Target(j, "target");
    // Indexed by TweenProperty, so the order must follow that enum: Scale is 2 and picks
    // ANIMATES_SCALE.
    static const std::uint8_t bits[] = {ANIMATES_POSITION, ANIMATES_ROTATION, ANIMATES_SCALE,
                                        ANIMATES_TINT};
    // Bits add up over all states: a target moved in one state and tinted in another ends with 1 |
    // 8 = 9.
    out_.animated[static_cast<std::size_t>(tween.target)] |= bits[static_cast<int>(tween.property)];
    return true;
}

// Adds one picture sequence to the state. Its names go on the end of the controller's shared
// spriteNames, and the track keeps only the range.
bool Reader::ReadFrames(const Json& j, const std::string& where, AnimationState& state) {
    if (!OnlyKeys(j, {"target", "sprites", "frameTime", "loop"}, where)) return false;
    if (j.contains("target") && !j["target"].is_string())
        return Fail(where + ".target", "expected a child path");
    if (!j.contains("sprites") || !j["sprites"].is_array() || j["sprites"].empty()) {
        return Fail(where + ".sprites", "expected a list of sprite names");
    }
    if (j.contains("frameTime") &&
        (!j["frameTime"].is_number() || j["frameTime"].get<float>() <= 0.0f)) {
        return Fail(where + ".frameTime", "expected seconds (more than 0)");
    }
    if (j.contains("loop") && !j["loop"].is_boolean())
        return Fail(where + ".loop", "expected true or false");
    FrameTrack track;
    // Must be taken before the names are pushed, and nothing else may push in between, or the
    // range would not be contiguous. With 3 names already stored, a track of 2 sprites gets first
    // 3 and count 2.
    track.first = static_cast<int>(out_.spriteNames.size());
    const auto& lookup = AssetLookups::Get().sprite;
    for (const auto& s : j["sprites"]) {
        if (!s.is_string()) return Fail(where + ".sprites", "expected sprite names");
        std::uint32_t id = 0;
        // Names are checked only when a sprite lookup is installed; without one they are accepted
        // as written. The id is dropped, since the controller stores names.
        if (lookup && !lookup(s.get<std::string>(), id)) {
            return Fail(where + ".sprites", "no sprite named \"" + s.get<std::string>() + "\"");
        }
        out_.spriteNames.push_back(s.get<std::string>());
    }
    track.count = static_cast<int>(j["sprites"].size());
    track.frameTime = j.value("frameTime", 0.1f);
    track.loop = j.value("loop", false);
    track.target = Target(j, "target");
    out_.animated[static_cast<std::size_t>(track.target)] |= ANIMATES_SPRITE;
    state.frames.push_back(track);
    return true;
}

bool Reader::ReadTargets(const Json& j, const std::string& where, std::vector<int>& out) {
    if (!j.is_array()) return Fail(where, "expected a list of child paths");
    for (const auto& path : j) {
        // An empty path would mean the animator's own entity, so that entity can't be listed in
        // "show" or "hide".
        if (!path.is_string() || path.get<std::string>().empty())
            return Fail(where, "expected child paths");
        // Wrapped in a small object so Target can do the lookup. No AnimatedBits are set here:
        // being shown or hidden does not count as animated.
        out.push_back(Target(Json{{"target", path}}, "target"));
    }
    return true;
}

// Settles how long the state lasts. An explicit "duration" wins, even over tracks that loop
// forever; otherwise the longest finite track decides. Needs next, tweens and frames to be filled
// in already, so ReadState calls it last.
bool Reader::FinishDuration(const Json& j, const std::string& where, AnimationState& state) {
    if (j.contains("duration")) {
        if (!j["duration"].is_number() || j["duration"].get<float>() < 0.0f) {
            return Fail(where + ".duration", "expected seconds (0 or more)");
        }
        state.duration = j["duration"].get<float>();
        return true;
    }
    bool endless = false;
    float end = 0.0f;
    for (const Tween& t : state.tweens) {
        endless = endless || t.EndTime() < 0.0f;
        // A looping track reports a negative end and can't raise the maximum. Four frames of 0.1 s
        // beside a tween ending at 0.25 s give 0.4 s.
        end = std::max(end, t.EndTime());
    }
    for (const FrameTrack& f : state.frames) {
        endless = endless || f.EndTime() < 0.0f;
        end = std::max(end, f.EndTime());
    }
    // Refused only when no finite track gives a moment to move on. A looping tween beside a
    // one-shot of 0.5 s passes, and the state moves on after 0.5 s. A state without tracks also
    // passes, with duration 0.
    if (state.next != NO_STATE && endless && end <= 0.0f) {
        return Fail(where, "moves on to \"" +
                               out_.states[static_cast<std::size_t>(state.next)].name +
                               "\" but its tracks loop forever: give it a \"duration\"");
    }
    state.duration = end;
    return true;
}

bool Reader::ReadState(const Json& j, AnimationState& state) {
    const std::string where = "state \"" + state.name + "\"";
    if (!OnlyKeys(j,
                  {"duration", "next", "unscaled", "sprite", "frames", "tweens", "show", "hide",
                   "triggers"},
                  where)) {
        return false;
    }
    if (j.contains("next") && !ReadStateRef(j["next"], where + ".next", state.next)) return false;
    if (j.contains("unscaled")) {
        if (!j["unscaled"].is_boolean()) return Fail(where + ".unscaled", "expected true or false");
        state.unscaled = j["unscaled"].get<bool>();
    }
    // Shorthand for a one-picture track on the animator's own entity. It carries the default
    // frameTime, so a state with nothing but "sprite" gets a duration of 0.1 * 1 = 0.1 s.
    if (j.contains("sprite") &&
        !ReadFrames(Json{{"sprites", Json::array({j["sprite"]})}}, where + ".sprite", state)) {
        return false;
    }
    if (j.contains("frames")) {
        const Json& frames = j["frames"];
        // A lone object is treated as a list of one, so its messages say frames[0]. Other non-list
        // values are wrapped too and then refused by OnlyKeys.
        const Json list = frames.is_array() ? frames : Json::array({frames});
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (!ReadFrames(list[i], where + ".frames[" + std::to_string(i) + "]", state))
                return false;
        }
    }
    if (j.contains("tweens")) {
        if (!j["tweens"].is_array()) return Fail(where + ".tweens", "expected a list of tweens");
        // Sized once up front, so each tween is filled in place.
        state.tweens.resize(j["tweens"].size());
        for (std::size_t i = 0; i < state.tweens.size(); ++i) {
            if (!ReadTween(j["tweens"][i], where + ".tweens[" + std::to_string(i) + "]",
                           state.tweens[i]))
                return false;
        }
    }
    if (j.contains("show") && !ReadTargets(j["show"], where + ".show", state.show)) return false;
    if (j.contains("hide") && !ReadTargets(j["hide"], where + ".hide", state.hide)) return false;
    if (j.contains("triggers") &&
        !ReadTriggers(j["triggers"], where + ".triggers", state.triggers, true))
        return false;
    return FinishDuration(j, where, state);
}

bool Reader::Read(const Json& doc) {
    if (!OnlyKeys(doc, {"default", "states", "triggers"}, "controller")) return false;
    if (!doc.contains("states") || !doc["states"].is_object() || doc["states"].empty()) {
        return Fail("states", "expected an object of named states");
    }
    // Names first, so states may refer to states that come later.
    for (auto it = doc["states"].begin(); it != doc["states"].end(); ++it) {
        // The default nlohmann object iterates in key order, not file order: "idle" and "attack"
        // become states 1 and 0.
        out_.states.emplace_back().name = it.key();
    }
    // Both loops walk the same unchanged object, so i matches the name registered above. The list
    // must not grow in this loop, because ReadState holds a reference into it.
    std::size_t i = 0;
    for (auto it = doc["states"].begin(); it != doc["states"].end(); ++it, ++i) {
        if (!ReadState(*it, out_.states[i])) return false;
    }
    if (!doc.contains("default"))
        return Fail("controller", "a controller needs a \"default\" state");
    if (!ReadStateRef(doc["default"], "default", out_.defaultState)) return false;
    if (doc.contains("triggers") &&
        !ReadTriggers(doc["triggers"], "triggers", out_.triggers, false))
        return false;
    return true;
}

}  // namespace

// The caller's error is written only on failure, with the file in front, as in: file: state
// "idle".tweens[0].to: problem.
std::shared_ptr<const AnimatorController> ReadAnimatorController(const nlohmann::json& document,
                                                                 const std::string& name,
                                                                 const std::string& file,
                                                                 std::string& error) {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = name;
    controller->file = file;
    std::string problem;
    if (!Reader(*controller, problem).Read(document)) {
        error = file + ": " + problem;
        return nullptr;
    }
    return controller;
}

}  // namespace platform
