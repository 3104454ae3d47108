#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/animator_controller.h"
#include "platform/entity/component.h"
#include "platform/entity/entity_ref.h"
#include "platform/entity/transform.h"
#include "platform/registry/asset_refs.h"
#include "platform/render/draw_list.h"

namespace platform {

class SpriteRenderer;
class UiGraphic;
class Image;

// Plays an animation controller (assets/animations/<controller>.json) on its entity and the
// children the controller names. Entering a state first puts back the rest pose (the placement,
// tint and sprite each target had when the animator woke) of everything the controller
// animates, then shows and hides the state's children, then runs its tweens and picture
// frames; after its duration a state with a next state moves on. The animator runs on game
// time, so it stands still at time scale 0, except in states marked unscaled. Each activation
// starts the default state, or the state played while the animator was inactive.
class Animator : public Component {
public:
    std::string controller;

    // Loads and checks a controller by name (the scene loader does this for the field).
    bool SetController(const std::string& name, std::string& error);
    const AnimatorController* Controller() const { return data_.get(); }

    // Starts the state from its beginning. An unknown state is reported once and the current
    // state goes on.
    void Play(const std::string& state);
    // Starts the state the trigger names from the current state; unknown triggers are reported
    // once and change nothing.
    void SetTrigger(const std::string& trigger);
    std::string CurrentState() const;
    float StateTime() const { return time_; }

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    struct Target {
        EntityRef entity;
        Transform rest;
        SpriteRef restSprite;
        std::vector<SpriteRenderer*> sprites;  // components of the target entity
        std::vector<UiGraphic*> graphics;
        Image* image = nullptr;
    };
    void Bind();
    void Enter(int state, float time);
    void RestorePose(const Target& target, std::uint8_t animated);
    void Apply();
    void ApplyTween(const Tween& tween);
    void ApplyFrame(const FrameTrack& track);
    void SetSprite(Target& target, const std::string& name, SpriteId id);
    const AnimationState* Current() const;

    std::shared_ptr<const AnimatorController> data_;
    std::vector<Target> targets_;
    std::vector<SpriteId> spriteIds_;  // the controller's sprite names, resolved for this engine
    int state_ = NO_STATE;
    int pending_ = NO_STATE;  // played while inactive; entered on activation
    float time_ = 0.0f;
    bool bound_ = false;
};

}  // namespace platform
