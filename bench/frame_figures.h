// Frame timing and heap-allocation counting shared by the frame benchmarks. Include it from
// exactly one source file of a benchmark program: it replaces the global operator new.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace frame_figures {
inline std::atomic<long long> allocations{0};
}

void* operator new(std::size_t size) {
    frame_figures::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace frame_figures {

struct Figures {
    double median = 0;
    double p95 = 0;
    double p99 = 0;
    double allocationsPerFrame = 0;
};

// Times `frames` calls of step (one frame each) and counts what they allocate.
template <class Step>
Figures Measure(int frames, Step step) {
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(frames));
    const long long before = allocations.load();
    for (int i = 0; i < frames; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        step();
        const auto t1 = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    const long long made = allocations.load() - before;
    std::sort(micros.begin(), micros.end());
    const auto at = [&](int percent) {
        return micros[static_cast<std::size_t>(frames * percent / 100)];
    };
    return {at(50), at(95), at(99), static_cast<double>(made) / frames};
}

// The figures with the median's share per enemy (whether a crowd costs in proportion to its size).
inline void Print(const char* what, const Figures& f, int enemies) {
    std::printf(
        "%-28s median_us %7.1f p95_us %7.1f p99_us %7.1f allocations_per_frame %.3f "
        "per_enemy_us %.3f\n",
        what, f.median, f.p95, f.p99, f.allocationsPerFrame, f.median / enemies);
}

// The crowd benchmarks' command line: [--enemies N] [assets dir].
struct CrowdOptions {
    int enemies = 0;
    std::string assets;
};

inline bool ParseCrowdOptions(int argc, char** argv, CrowdOptions& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--enemies" && i + 1 < argc) {
            options.enemies = std::atoi(argv[++i]);
            if (options.enemies < 1) return false;
        } else if (arg.starts_with("--")) {
            return false;
        } else {
            options.assets = arg;
        }
    }
    return true;
}

}  // namespace frame_figures
