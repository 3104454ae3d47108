#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/animation/easing.h"

namespace platform {

enum class TweenProperty : std::uint8_t { Position, Rotation, Scale, Tint };
enum class TweenWrap : std::uint8_t { Once, Loop, PingPong };

// What a controller writes on a target, so entering a state can put back what the state
// leaves alone.
enum AnimatedBits : std::uint8_t {
    ANIMATES_POSITION = 1,
    ANIMATES_ROTATION = 2,
    ANIMATES_SCALE = 4,
    ANIMATES_TINT = 8,
    ANIMATES_SPRITE = 16,
};

// Values are offsets from the target's rest pose: position is added to its rest position,
// rotation (degrees) to its rest rotation, scale multiplies its rest scale, tint multiplies its
// colour. Components unused by a property are ignored.
struct Tween {
    int target = 0;
    TweenProperty property = TweenProperty::Scale;
    bool hasFrom = false;  // without one the tween starts from the rest pose
    std::array<float, 4> from{};
    std::array<float, 4> to{};
    float duration = 0.0f;
    float delay = 0.0f;
    Ease ease = Ease::Linear;
    TweenWrap wrap = TweenWrap::Once;

    // Seconds until the tween stands still at its end value; negative when it never does.
    float EndTime() const;
    // The value at a time since the state began.
    std::array<float, 4> ValueAt(float time) const;
};

// A picture sequence on a target's SpriteRenderer or Image. The sprite names are the
// controller's spriteNames[first .. first + count).
struct FrameTrack {
    int target = 0;
    int first = 0;
    int count = 0;
    float frameTime = 0.1f;
    bool loop = false;

    float EndTime() const { return loop ? -1.0f : frameTime * static_cast<float>(count); }
    int FrameAt(float time) const;
};

inline constexpr int NO_STATE = -1;
inline constexpr int IGNORED_TRIGGER = -2;

struct AnimationState {
    std::string name;
    float duration = 0.0f;  // when next is set, the state moves on after this many seconds
    int next = NO_STATE;
    bool unscaled = false;  // runs on real time, so it plays while the game stands still
    std::vector<Tween> tweens;
    std::vector<FrameTrack> frames;
    std::vector<int> show;                              // targets activated on entry
    std::vector<int> hide;                              // targets deactivated on entry
    std::vector<std::pair<std::string, int>> triggers;  // overrides of the controller's triggers
};

// An animation controller read from assets/animations/<name>.json: named states, the state
// played first, and triggers that name the state they start.
struct AnimatorController {
    std::string name;
    std::string file;
    std::vector<std::string> targets;    // entity paths from the animator's entity; "" is itself
    std::vector<std::uint8_t> animated;  // AnimatedBits per target
    std::vector<std::string> spriteNames;
    std::vector<AnimationState> states;
    int defaultState = 0;
    std::vector<std::pair<std::string, int>> triggers;

    int FindState(std::string_view state) const;
    // The state a trigger starts from the given state: NO_STATE when the trigger is unknown,
    // IGNORED_TRIGGER when that state ignores it.
    int TriggerTarget(int fromState, std::string_view trigger) const;
    // True the first time a name is reported for this controller, so each warning prints once.
    bool FirstReport(const std::string& key) const { return reported_.insert(key).second; }

private:
    mutable std::set<std::string> reported_;
};

// Reads a controller from its JSON document; on a problem returns nullptr with a message that
// names the file, the state and the field.
std::shared_ptr<const AnimatorController> ReadAnimatorController(const nlohmann::json& document,
                                                                 const std::string& name,
                                                                 const std::string& file,
                                                                 std::string& error);

}  // namespace platform
