/*
 * Spawns, moves and draws a bounded set of sprite particles. Awake sizes the pool and seeds the
 * generator, Play restarts the clock and fires the burst, and Update moves the live particles
 * before adding those the rate owes. Positions are kept in world space, so particles already out
 * don't follow the entity. Their order in the pool isn't kept.
 */
#include "platform/ui/particle_emitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/engine.h"
#include "platform/entity/entity.h"
#include "platform/time/game_time.h"
#include "platform/ui/sprite_lookup.h"

namespace platform {

namespace {
constexpr float DEG_TO_RAD = std::numbers::pi_v<float> / 180.0f;

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
}  // namespace

void ParticleEmitter::Awake() {
    // The capacity reserved here is the limit EmitOne tests, so changing maxParticles later has no
    // effect.
    particles_.reserve(static_cast<std::size_t>(std::max(maxParticles, 0)));
    // Mixing in the entity's slot keeps pooled copies of one effect from looking alike.
    random_.Seed(static_cast<std::uint64_t>(seed) * 0x9E3779B97F4A7C15ull + EntityHandle().index);
}

void ParticleEmitter::OnEnable() {
    GetEngine().Drawing().Add(*this);
    if (playOnEnable) Play();
}

void ParticleEmitter::OnDisable() {
    GetEngine().Drawing().Remove(*this);
    // Clearing keeps the capacity, so the pool is still there at the next enable.
    particles_.clear();
    emitting_ = false;
}

// Particles still alive stay, so playing again adds to them. With a rate of 0 only the burst comes
// out.
void ParticleEmitter::Play() {
    elapsed_ = 0.0f;
    pending_ = 0.0f;
    emitting_ = rate > 0.0f;
    Emit(burst);
}

// Particles already out live on to their end.
void ParticleEmitter::Stop() {
    emitting_ = false;
}

void ParticleEmitter::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleEmitter::EmitOne() {
    if (particles_.size() >= particles_.capacity()) return;
    Particle p;
    // Angle 90 with spread 60 gives directions from 60 to 120 degrees.
    const float direction = (angle + random_.Range(-0.5f, 0.5f) * spread) * DEG_TO_RAD;
    const float v = random_.Range(speed.x, speed.y);
    p.velocity = {std::cos(direction) * v, std::sin(direction) * v};
    const float at = random_.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    // The square root spreads the starts evenly over the disc: a value of 0.25 gives half the
    // radius, and that inner disc holds a quarter of the area.
    const float distance = radius * std::sqrt(random_.Value());
    p.position =
        GetEntity().Position().Xy() + Vec2{std::cos(at) * distance, std::sin(at) * distance};
    // Kept above zero because Draw divides by it.
    p.life = std::max(random_.Range(lifetime.x, lifetime.y), 0.001f);
    particles_.push_back(p);
}

void ParticleEmitter::Update() {
    const float dt = Time().deltaTime;
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.life) {
            // The last particle fills the gap, and i stays put so that the moved one is updated in
            // this frame too.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity = p.velocity + gravity * dt;
        p.position = p.position + p.velocity * dt;
        ++i;
    }
    if (!emitting_) return;
    elapsed_ += dt;
    pending_ += rate * dt;
    // Rate 30 over 0.05 seconds owes 1.5: one particle leaves now and 0.5 carries over. Those a
    // full pool turns away are not made up later.
    while (pending_ >= 1.0f) {
        pending_ -= 1.0f;
        EmitOne();
    }
    // Tested after emitting, so the frame that reaches the duration still gives its particles.
    if (duration > 0.0f && elapsed_ >= duration) emitting_ = false;
}

void ParticleEmitter::Draw(DrawList& list) {
    const SpriteId id = ResolveSprite(sprite);
    if (id == NO_SPRITE) return;
    const float z = GetEntity().Position().z;
    for (const Particle& p : particles_) {
        const float t = std::clamp(p.age / p.life, 0.0f, 1.0f);
        const float s = Lerp(startSize, endSize, t);
        DrawItem item;
        item.kind = DrawKind::Sprite;
        item.space = DrawSpace::World;
        item.sprite = id;
        item.center = p.position;
        item.size = {s, s};
        item.tint = Lerp(startColor, endColor, t);
        item.sortingOrder = sortingOrder;
        item.z = z;
        list.world.push_back(item);
    }
}

}  // namespace platform
