/*
 * Drives a group of entities through the states of a shared, read-only controller. Bind resolves
 * the controller's target paths and records each rest pose; Enter resets to that pose and starts a
 * state; Apply writes the tweens and frames for the current time_. LateUpdate advances time_,
 * follows next states and applies again. Play and SetTrigger reach Enter only while the animator
 * is active; otherwise they leave the state in pending_, which OnEnable consumes. targets_ and
 * spriteIds_ run parallel to the controller's lists, so their order and size must match.
 */
#include "platform/animation/animator.h"

#include "platform/animation/animation_library.h"
#include "platform/engine/engine.h"
#include "platform/entity/entity.h"
#include "platform/log/log.h"
#include "platform/render/renderer.h"
#include "platform/time/game_time.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite_renderer.h"

namespace platform {

namespace {
// Zero-length states may hand on to each other; a frame moves through at most this many.
constexpr int MAX_STATES_PER_FRAME = 8;

Vec3 Mul(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
}  // namespace

// A failed load returns before any member changes, so the previous controller goes on playing.
bool Animator::SetController(const std::string& name, std::string& error) {
    auto loaded = LoadAnimatorController(name, error);
    if (loaded == nullptr) return false;
    controller = name;
    data_ = std::move(loaded);
    // State numbers and targets belong to one controller, so both are dropped with the old one. If
    // the animator is inactive, binding and entering wait for the next OnEnable.
    bound_ = false;
    state_ = NO_STATE;
    pending_ = NO_STATE;
    if (IsActiveAndEnabled()) OnEnable();
    return true;
}

void Animator::Awake() {
    Bind();
}

// Finds the targets below this entity and records their rest pose.
void Animator::Bind() {
    // Binds once per controller: a second pass would record a pose already moved by the animation
    // as the rest pose, and offsets would then build up.
    if (bound_ || data_ == nullptr) return;
    bound_ = true;
    targets_.assign(data_->targets.size(), Target{});
    for (std::size_t i = 0; i < targets_.size(); ++i) {
        Entity* e = GetEntity().FindDescendant(data_->targets[i]);
        if (e == nullptr) {
            LogWarning("%s: animation \"%s\" names \"%s\", which is not below %s",
                       data_->file.c_str(), data_->name.c_str(), data_->targets[i].c_str(),
                       GetEntity().Path().c_str());
            // The slot stays, with an empty reference, so that the target numbers in tweens,
            // frames, show and hide still fit. Later steps test the reference and skip it.
            continue;
        }
        Target& t = targets_[i];
        t.entity = e->Ref();
        t.rest = e->Local();
        for (const auto& c : e->Components()) {
            if (auto* s = ComponentCast<SpriteRenderer>(c.get())) t.sprites.push_back(s);
            if (auto* g = ComponentCast<UiGraphic>(c.get())) t.graphics.push_back(g);
            if (auto* image = ComponentCast<Image>(c.get()); image != nullptr && t.image == nullptr)
                t.image = image;
        }
        // The first SpriteRenderer wins over an Image. RestorePose and SetSprite make the same
        // choice, so the sprite saved here goes back where it came from.
        if (!t.sprites.empty())
            t.restSprite = t.sprites.front()->sprite;
        else if (t.image != nullptr)
            t.restSprite = t.image->sprite;
    }
    // Resolving the names once spares ApplyFrame a lookup by name on every frame.
    spriteIds_.assign(data_->spriteNames.size(), NO_SPRITE);
    for (std::size_t i = 0; i < spriteIds_.size(); ++i) {
        spriteIds_[i] = GetEngine().GetRenderer().SpriteIdOf(data_->spriteNames[i]);
    }
}

void Animator::OnEnable() {
    if (data_ == nullptr) return;
    // Does the work when the controller arrived after Awake; otherwise returns at once.
    Bind();
    const int state = pending_ != NO_STATE ? pending_ : data_->defaultState;
    pending_ = NO_STATE;
    Enter(state, 0.0f);
}

void Animator::Play(const std::string& state) {
    if (data_ == nullptr) {
        LogWarning("%s: Animator has no controller; Play(\"%s\") ignored",
                   GetEntity().Path().c_str(), state.c_str());
        return;
    }
    const int index = data_->FindState(state);
    if (index == NO_STATE) {
        if (data_->FirstReport("state " + state)) {
            LogWarning("%s: animation \"%s\" has no state \"%s\"; Play ignored (on %s)",
                       data_->file.c_str(), data_->name.c_str(), state.c_str(),
                       GetEntity().Path().c_str());
        }
        return;
    }
    // Only the last state played while inactive is kept, and it starts at time 0 on activation.
    if (!IsActiveAndEnabled()) {
        pending_ = index;
        return;
    }
    Enter(index, 0.0f);
}

void Animator::SetTrigger(const std::string& trigger) {
    if (data_ == nullptr) return;
    // A waiting state counts as the current one, so a trigger sent while inactive follows from the
    // state that would be entered.
    const int from = pending_ != NO_STATE ? pending_ : state_;
    const int target = data_->TriggerTarget(from, trigger);
    if (target == IGNORED_TRIGGER) return;
    if (target == NO_STATE) {
        if (data_->FirstReport("trigger " + trigger)) {
            LogWarning("%s: animation \"%s\" has no trigger \"%s\"; ignored (on %s)",
                       data_->file.c_str(), data_->name.c_str(), trigger.c_str(),
                       GetEntity().Path().c_str());
        }
        return;
    }
    // Going through Play gives triggers the same handling of an inactive animator.
    Play(data_->states[static_cast<std::size_t>(target)].name);
}

std::string Animator::CurrentState() const {
    if (data_ == nullptr) return {};
    // Answers with the state that is waiting, else the one entered, else the default that
    // activation would start.
    int state = pending_ != NO_STATE ? pending_ : state_;
    if (state == NO_STATE) state = data_->defaultState;
    return data_->states[static_cast<std::size_t>(state)].name;
}

const AnimationState* Animator::Current() const {
    return data_ != nullptr && state_ != NO_STATE ? &data_->states[static_cast<std::size_t>(state_)]
                                                  : nullptr;
}

void Animator::Enter(int state, float time) {
    state_ = state;
    time_ = time;
    // Covers everything the controller animates, not just this state's targets, so nothing is left
    // over from the state before. Active flags are not part of the rest pose: a child that one
    // state hides stays hidden until something shows it.
    for (std::size_t i = 0; i < targets_.size(); ++i) RestorePose(targets_[i], data_->animated[i]);
    const AnimationState& s = data_->states[static_cast<std::size_t>(state)];
    for (int t : s.show) {
        if (Entity* e = targets_[static_cast<std::size_t>(t)].entity.Get()) e->SetActive(true);
    }
    for (int t : s.hide) {
        if (Entity* e = targets_[static_cast<std::size_t>(t)].entity.Get()) e->SetActive(false);
    }
    // Writes the pose for the starting time at once, so the bare rest pose is not left standing
    // until the next LateUpdate.
    Apply();
}

void Animator::RestorePose(const Target& target, std::uint8_t animated) {
    Entity* e = target.entity.Get();
    if (e == nullptr || animated == 0) return;
    Transform& local = e->Local();
    if (animated & ANIMATES_POSITION) local.position = target.rest.position;
    if (animated & ANIMATES_ROTATION) local.rotation = target.rest.rotation;
    if (animated & ANIMATES_SCALE) local.scale = target.rest.scale;
    if (animated & ANIMATES_TINT) {
        for (SpriteRenderer* s : target.sprites) s->SetAnimationTint({});
        for (UiGraphic* g : target.graphics) g->SetAnimationTint({});
    }
    if (animated & ANIMATES_SPRITE) {
        if (!target.sprites.empty())
            target.sprites.front()->sprite = target.restSprite;
        else if (target.image != nullptr)
            target.image->sprite = target.restSprite;
    }
}

void Animator::LateUpdate() {
    const AnimationState* s = Current();
    if (s == nullptr) return;
    time_ += s->unscaled ? Time().unscaledDeltaTime : Time().deltaTime;
    for (int i = 0; i < MAX_STATES_PER_FRAME && s->next != NO_STATE && time_ >= s->duration; ++i) {
        // The time left over carries into the next state: with a duration of 0.5 and time_ at
        // 0.75, the next state starts at 0.25. Without this, chained states would drift by part of
        // a frame at each change.
        Enter(s->next, time_ - s->duration);
        s = Current();
    }
    Apply();
}

void Animator::Apply() {
    const AnimationState* s = Current();
    if (s == nullptr) return;
    for (const Tween& tween : s->tweens) ApplyTween(tween);
    for (const FrameTrack& track : s->frames) ApplyFrame(track);
}

// Each value is worked out from the rest pose, not from the current one, so repeated calls do not
// add up: a rest x of 2 and an offset of 0.5 give 2.5 on every frame. If two tweens of a state
// drive the same property of a target, the later one in the list wins.
void Animator::ApplyTween(const Tween& tween) {
    const Target& target = targets_[static_cast<std::size_t>(tween.target)];
    Entity* e = target.entity.Get();
    if (e == nullptr) return;
    const auto v = tween.ValueAt(time_);
    Transform& local = e->Local();
    switch (tween.property) {
        case TweenProperty::Position:
            local.position = target.rest.position + Vec3{v[0], v[1], v[2]};
            break;
        case TweenProperty::Rotation:
            local.rotation = target.rest.rotation + v[0];
            break;
        case TweenProperty::Scale:
            local.scale = Mul(target.rest.scale, {v[0], v[1], v[2]});
            break;
        case TweenProperty::Tint: {
            const Color tint{v[0], v[1], v[2], v[3]};
            for (SpriteRenderer* sr : target.sprites) sr->SetAnimationTint(tint);
            for (UiGraphic* g : target.graphics) g->SetAnimationTint(tint);
            break;
        }
    }
}

void Animator::ApplyFrame(const FrameTrack& track) {
    Target& target = targets_[static_cast<std::size_t>(track.target)];
    if (target.entity.Get() == nullptr) return;
    // FrameAt counts within the track, while the name and id lists are shared by the whole
    // controller: first 4 and frame 2 give entry 6.
    const std::size_t index = static_cast<std::size_t>(track.first + track.FrameAt(time_));
    SetSprite(target, data_->spriteNames[index], spriteIds_[index]);
}

void Animator::SetSprite(Target& target, const std::string& name, SpriteId id) {
    SpriteRef* sprite = !target.sprites.empty()   ? &target.sprites.front()->sprite
                        : target.image != nullptr ? &target.image->sprite
                                                  : nullptr;
    // Most frames keep the same picture, so the string copy is skipped unless the id or the name
    // differs.
    if (sprite == nullptr || (sprite->id == id && sprite->name == name)) return;
    sprite->name = name;  // reuses the string's storage once it has held the longest name
    sprite->id = id;
}

}  // namespace platform
