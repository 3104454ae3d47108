#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/draw_system.h"
#include "platform/entity/component.h"
#include "platform/random/random.h"
#include "platform/registry/asset_refs.h"

namespace platform {

// Small sprite particles for explosions, frost and upgrade bursts. Particles leave from the
// entity's position (within radius) in a direction of angle +- spread/2 degrees (0 is right,
// 90 up) at a speed within speed.x..speed.y, fall by gravity, and over their lifetime
// (lifetime.x..lifetime.y seconds) shrink from startSize to endSize and fade from startColor
// to endColor. Play emits burst particles at once and then rate per second for duration
// seconds (0: until Stop). They live in a pool of maxParticles made when the emitter wakes, so
// steady frames allocate nothing; when the pool is full new particles are skipped. Particles
// run on game time and keep their own seeded generator, so effects never shift the game's
// random numbers.
class ParticleEmitter : public Component, public Drawable {
public:
    SpriteRef sprite;
    int maxParticles = 32;
    int burst = 0;
    float rate = 0.0f;
    float duration = 0.0f;
    Vec2 lifetime{0.5f, 1.0f};
    Vec2 speed{1.0f, 2.0f};
    float angle = 90.0f;
    float spread = 360.0f;
    float radius = 0.0f;
    Vec2 gravity;
    float startSize = 0.3f;
    float endSize = 0.0f;
    Color startColor;
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    int sortingOrder = 0;
    bool playOnEnable = true;
    int seed = 1;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Draw(DrawList& list) override;

    void Play();
    void Stop();
    void Emit(int count);
    int AliveCount() const { return static_cast<int>(particles_.size()); }
    bool IsEmitting() const { return emitting_; }

private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0.0f;
        float life = 1.0f;
    };
    void EmitOne();

    std::vector<Particle> particles_;
    Random random_;
    float elapsed_ = 0.0f;
    float pending_ = 0.0f;  // fractional particles owed by the rate
    bool emitting_ = false;
};

}  // namespace platform
