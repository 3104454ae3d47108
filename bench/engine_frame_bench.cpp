// Cost of one engine frame with 500 active entities on moving bodies and 60 range triggers,
// and the heap allocations a steady frame makes (there should be none).
#include <cmath>
#include <cstdio>

#include "frame_figures.h"

#include "platform/colliders/collider_system.h"
#include "platform/colliders/colliders.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_components.h"
#include "platform/registry/type_builder.h"
#include "platform/render/renderer.h"
#include "platform/time/game_time.h"

namespace {

// Walks a loop across the field, as an enemy walks its road.
class Walker : public platform::Component {
public:
    float phase = 0.0f;
    void Update() override {
        phase += platform::Time().deltaTime * 0.3f;
        const float x = 7.5f * std::cos(phase + static_cast<float>(id) * 0.7f);
        const float y = 4.0f * std::sin(2.0f * phase + static_cast<float>(id) * 0.3f);
        GetEntity().SetPosition({x, y, 0.0f});
    }
    int id = 0;
};

// Counts what walks through its range, as a tower does.
class RangeCounter : public platform::Component {
public:
    int inside = 0;
    void OnTriggerEnter2D(platform::Collider2D&) override { ++inside; }
    void OnTriggerExit2D(platform::Collider2D&) override { --inside; }
};

}  // namespace

int main() {
    platform::Engine::Services services;
    services.renderer = platform::MakeNullRenderer();
    services.physics = platform::MakePhysicsSystem();
    platform::Engine engine(std::move(services), ".");
    platform::RegisterEngineComponents();
    platform::Register<Walker>("BenchWalker");
    platform::Register<RangeCounter>("BenchRangeCounter");
    platform::World& world = engine.GetWorld();

    for (int i = 0; i < 500; ++i) {
        // Fields are set while the entity is inactive, so the colliders wake with them.
        platform::Entity& e = world.CreateEntity("walker");
        e.SetActive(false);
        e.SetTag("Enemy");
        e.AddComponent<Walker>()->id = i;
        e.AddComponent<platform::Rigidbody2D>();
        e.AddComponent<platform::CircleCollider2D>()->radius = 0.3f;
        e.SetActive(true);
    }
    for (int i = 0; i < 60; ++i) {
        platform::Entity& e = world.CreateEntity("tower");
        e.SetActive(false);
        e.Local().position = {-8.0f + static_cast<float>(i % 12) * 1.4f,
                              -3.5f + static_cast<float>(i / 12) * 1.8f, 0.0f};
        auto* range = e.AddComponent<platform::CircleCollider2D>();
        range->isTrigger = true;
        range->radius = 2.25f;
        e.AddComponent<RangeCounter>();
        e.SetActive(true);
    }

    const float frame = 1.0f / 60.0f;
    for (int i = 0; i < 600; ++i) engine.Frame(frame);  // warm-up: lists grow to their highs

    constexpr int FRAMES = 3000;
    const frame_figures::Figures f = frame_figures::Measure(FRAMES, [&] { engine.Frame(frame); });
    long long inside = 0;
    for (platform::Component* c : world.AllComponents()) {
        if (auto* counter = dynamic_cast<RangeCounter*>(c)) inside += counter->inside;
    }
    std::printf(
        "frames %d entities 560 median_us %.1f p95_us %.1f p99_us %.1f allocations_per_frame %.3f "
        "walkers_in_ranges %lld\n",
        FRAMES, f.median, f.p95, f.p99, f.allocationsPerFrame, inside);
    return 0;
}
