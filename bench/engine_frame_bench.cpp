// Cost of one engine frame with 500 active entities on moving bodies and 60 range triggers,
// and the heap allocations a steady frame makes (there should be none).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "platform/colliders/collider_system.h"
#include "platform/colliders/colliders.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_components.h"
#include "platform/registry/type_builder.h"
#include "platform/render/renderer.h"
#include "platform/time/game_time.h"

namespace {
std::atomic<long long> allocations{0};
}

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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
        e.Local().position = {-8.0f + static_cast<float>(i % 12) * 1.4f, -3.5f + static_cast<float>(i / 12) * 1.8f, 0.0f};
        auto* range = e.AddComponent<platform::CircleCollider2D>();
        range->isTrigger = true;
        range->radius = 2.25f;
        e.AddComponent<RangeCounter>();
        e.SetActive(true);
    }

    const float frame = 1.0f / 60.0f;
    for (int i = 0; i < 600; ++i) engine.Frame(frame);  // warm-up: lists grow to their highs

    constexpr int FRAMES = 3000;
    std::vector<double> micros;
    micros.reserve(FRAMES);
    const long long before = allocations.load();
    for (int i = 0; i < FRAMES; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        engine.Frame(frame);
        const auto t1 = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    const long long made = allocations.load() - before;
    std::sort(micros.begin(), micros.end());
    long long inside = 0;
    for (platform::Component* c : world.AllComponents()) {
        if (auto* counter = dynamic_cast<RangeCounter*>(c)) inside += counter->inside;
    }
    std::printf("frames %d entities 560 median_us %.1f p95_us %.1f p99_us %.1f allocations_per_frame %.3f "
                "walkers_in_ranges %lld\n",
                FRAMES, micros[FRAMES / 2], micros[FRAMES * 95 / 100], micros[FRAMES * 99 / 100],
                static_cast<double>(made) / FRAMES, inside);
    return 0;
}
