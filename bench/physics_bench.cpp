// Steps a crowded battlefield at the game's 0.02 s physics step and prints microseconds per step
// (median of several batches), trigger reports per step, heap allocations in steady steps and
// the cost of the soul tower's circle query. It also prints a fingerprint of every report, in
// order, and of where the bodies ended: a change that should only make the world faster must
// leave it as it was.
//   physics_bench [--steps N]
// The field: 60 standing tower range triggers, 500 walking enemies with body colliders (one in
// ten also carrying its own range trigger) and 20 shells falling under gravity with splash
// triggers. The caller's side of each step (setting velocities, draining the reports) is counted.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "platform/physics2d/physics_world.h"

namespace {

std::atomic<long> allocationCount{0};

}  // namespace

// Counts every heap allocation of the program, Box2D's included (it calls malloc directly), to
// show that steady steps make none. Interposing malloc needs glibc and no address sanitizer.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#define PHYSICS_BENCH_COUNTS_ALLOCATIONS 1
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);

void* malloc(std::size_t size) noexcept {
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) noexcept {
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}
}
#endif

namespace {

using namespace platform;

constexpr float STEP = 0.02f;
constexpr float HALF_WIDTH = 8.89f;
constexpr float HALF_HEIGHT = 5.0f;
constexpr int TOWERS = 60;
constexpr int ENEMIES = 500;
constexpr int SHELLS = 20;
constexpr int BATCHES = 5;
constexpr int WARM_UP_STEPS = 500;
constexpr float GRAVITY = 39.3f;

struct Walker {
    BodyHandle body;
    Vec2 velocity;
};

// FNV-1a over 32-bit words.
struct Fingerprint {
    std::uint64_t value = 14695981039346656037ull;
    void Add(std::uint32_t word) {
        for (int i = 0; i < 4; ++i) {
            value ^= (word >> (8 * i)) & 0xFFu;
            value *= 1099511628211ull;
        }
    }
    void Add(float number) {
        std::uint32_t bits = 0;
        const float positiveZero = number + 0.0f;  // -0 and +0 are the same place
        std::memcpy(&bits, &positiveZero, sizeof bits);
        Add(bits);
    }
};

struct Field {
    PhysicsWorld world{{0.0f, -GRAVITY}};
    Fingerprint reports;
    std::vector<Walker> enemies;
    std::vector<BodyHandle> shells;
    std::vector<Vec2> towerSpots;
    std::mt19937 random{7};
};

BodyHandle AddBody(PhysicsWorld& world, BodyType type, Vec2 at, std::uint64_t owner) {
    BodyDesc desc;
    desc.type = type;
    desc.position = at;
    desc.owner = owner;
    return world.CreateBody(desc);
}

void AddCircle(PhysicsWorld& world, BodyHandle body, float radius, bool isTrigger, int layer,
               std::uint64_t owner) {
    ColliderDesc desc;
    desc.isTrigger = isTrigger;
    desc.layer = layer;
    desc.owner = owner;
    world.AddCircle(body, radius, desc);
}

void LaunchShell(Field& field, BodyHandle shell) {
    std::uniform_real_distribution<float> x(-HALF_WIDTH, HALF_WIDTH);
    field.world.SetTransform(shell, {x(field.random), -HALF_HEIGHT}, 0.0f);
    field.world.SetLinearVelocity(
        shell, {std::uniform_real_distribution<float>(-3, 3)(field.random), 18.0f});
}

void Build(Field& field) {
    std::uniform_real_distribution<float> x(-HALF_WIDTH, HALF_WIDTH);
    std::uniform_real_distribution<float> y(-HALF_HEIGHT, HALF_HEIGHT);
    std::uniform_real_distribution<float> speed(-2.5f, 2.5f);
    std::uint64_t owner = 1;
    for (int i = 0; i < TOWERS; ++i) {
        const Vec2 at{-HALF_WIDTH + 1.6f * static_cast<float>(i % 10) + 1.0f,
                      -HALF_HEIGHT + 1.6f * static_cast<float>(i / 10) + 1.0f};
        field.towerSpots.push_back(at);
        const BodyHandle tower = AddBody(field.world, BodyType::Static, at, owner);
        AddCircle(field.world, tower, 2.25f, true, 1, owner++);
    }
    for (int i = 0; i < ENEMIES; ++i) {
        const BodyHandle enemy =
            AddBody(field.world, BodyType::Kinematic, {x(field.random), y(field.random)}, owner);
        AddCircle(field.world, enemy, 0.3f, false, 2, owner);
        if (i % 10 == 0) AddCircle(field.world, enemy, 1.5f, true, 2, owner);
        ++owner;
        field.enemies.push_back({enemy, {speed(field.random), speed(field.random)}});
    }
    for (int i = 0; i < SHELLS; ++i) {
        const BodyHandle shell = AddBody(field.world, BodyType::Dynamic, {}, owner);
        AddCircle(field.world, shell, 1.0f, true, 3, owner++);
        field.shells.push_back(shell);
        LaunchShell(field, shell);
    }
}

// The game's side of a step: enemies turn at the edges and set their velocity, shells that fell
// off are thrown again, then the world steps and its reports are taken.
long StepField(Field& field, std::vector<TriggerEvent>& events) {
    for (Walker& enemy : field.enemies) {
        const Vec2 at = field.world.GetPosition(enemy.body);
        if (std::abs(at.x) > HALF_WIDTH)
            enemy.velocity.x = at.x > 0 ? -std::abs(enemy.velocity.x) : std::abs(enemy.velocity.x);
        if (std::abs(at.y) > HALF_HEIGHT)
            enemy.velocity.y = at.y > 0 ? -std::abs(enemy.velocity.y) : std::abs(enemy.velocity.y);
        field.world.SetLinearVelocity(enemy.body, enemy.velocity);
    }
    for (BodyHandle shell : field.shells) {
        if (field.world.GetPosition(shell).y < -HALF_HEIGHT - 1.0f) LaunchShell(field, shell);
    }
    field.world.Step(STEP);
    field.world.DrainEvents(events);
    for (const TriggerEvent& e : events) {
        field.reports.Add(static_cast<std::uint32_t>(e.kind));
        field.reports.Add(e.trigger.index);
        field.reports.Add(e.trigger.generation);
        field.reports.Add(e.other.index);
        field.reports.Add(e.other.generation);
    }
    return static_cast<long>(events.size());
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double MicrosecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
        .count();
}

}  // namespace

int main(int argc, char** argv) {
    int steps = 1000;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--steps") == 0 && i + 1 < argc) {
            steps = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: physics_bench [--steps N]\n");
            return 2;
        }
    }
    if (steps <= 0) {
        std::fprintf(stderr, "physics_bench: --steps needs a positive number\n");
        return 2;
    }

    Field field;
    Build(field);
    std::vector<TriggerEvent> events;
    long reports = 0;
    for (int i = 0; i < WARM_UP_STEPS; ++i) reports += StepField(field, events);

    std::vector<double> stepTimes;
    stepTimes.reserve(BATCHES);
    reports = 0;
    const long allocationsBefore = allocationCount.load();
    for (int batch = 0; batch < BATCHES; ++batch) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < steps; ++i) reports += StepField(field, events);
        stepTimes.push_back(MicrosecondsSince(start) / steps);
    }
    const long stepAllocations = allocationCount.load() - allocationsBefore;

    std::vector<ColliderHit> hits;
    hits.reserve(1024);
    std::vector<double> queryTimes;
    queryTimes.reserve(BATCHES);
    long found = 0;
    for (const Vec2 at : field.towerSpots) field.world.OverlapCircle(at, 3.15f, {}, hits);
    const long queryAllocationsBefore = allocationCount.load();
    for (int batch = 0; batch < BATCHES; ++batch) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < steps; ++i) {
            const Vec2 at = field.towerSpots[static_cast<std::size_t>(i % TOWERS)];
            field.world.OverlapCircle(at, 3.15f, {}, hits);
            found += static_cast<long>(hits.size());
        }
        queryTimes.push_back(MicrosecondsSince(start) / steps);
    }
    const long queryAllocations = allocationCount.load() - queryAllocationsBefore;

    Fingerprint places;
    for (const Walker& enemy : field.enemies) {
        places.Add(field.world.GetPosition(enemy.body).x);
        places.Add(field.world.GetPosition(enemy.body).y);
    }
    for (BodyHandle shell : field.shells) {
        places.Add(field.world.GetPosition(shell).x);
        places.Add(field.world.GetPosition(shell).y);
    }

    const long measuredSteps = static_cast<long>(BATCHES) * steps;
    std::printf("physics step: %d towers, %d enemies, %d shells, dt %.2f s\n", TOWERS, ENEMIES,
                SHELLS, static_cast<double>(STEP));
    std::printf("  %.1f us per step (median of %d x %d steps)\n", Median(stepTimes), BATCHES,
                steps);
    std::printf("  %.1f trigger reports per step\n",
                static_cast<double>(reports) / static_cast<double>(measuredSteps));
    std::printf("overlap circle r 3.15: %.2f us per query, %.1f hits\n", Median(queryTimes),
                static_cast<double>(found) / static_cast<double>(measuredSteps));
    std::printf("fingerprint: reports %016llx, places %016llx\n",
                static_cast<unsigned long long>(field.reports.value),
                static_cast<unsigned long long>(places.value));
#ifdef PHYSICS_BENCH_COUNTS_ALLOCATIONS
    std::printf("heap allocations: %ld in %ld steady steps, %ld in as many queries\n",
                stepAllocations, measuredSteps, queryAllocations);
#else
    (void)stepAllocations;
    (void)queryAllocations;
    std::printf("heap allocations: not counted in a sanitizer build\n");
#endif
    return 0;
}
