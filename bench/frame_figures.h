// Frame timing and heap-allocation counting shared by the frame benchmarks. Include it from
// exactly one source file of a benchmark program: it replaces the global operator new.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "allocation_counter.h"

namespace frame_figures {

using allocation_counter::allocations;

struct Figures {
    double median = 0;
    double p95 = 0;
    double p99 = 0;
    long long allocations = 0;  // heap allocations over all the frames
    double allocationsPerFrame = 0;
    // The thread's own processor time: on a shared machine the wall clock also counts the
    // time slices other programs took in the middle of a frame.
    double cpuMedian = 0;
    double cpuP99 = 0;
};

inline double ThreadMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

// Times `frames` calls of step (one frame each) and counts what they allocate.
template <class Step>
Figures Measure(int frames, Step step) {
    std::vector<double> micros;
    std::vector<double> cpu;
    micros.reserve(static_cast<std::size_t>(frames));
    cpu.reserve(static_cast<std::size_t>(frames));
    const long long before = allocations.load();
    for (int i = 0; i < frames; ++i) {
        const double c0 = ThreadMicros();
        const auto t0 = std::chrono::steady_clock::now();
        step();
        const auto t1 = std::chrono::steady_clock::now();
        cpu.push_back(ThreadMicros() - c0);
        micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    const long long made = allocations.load() - before;
    std::sort(micros.begin(), micros.end());
    std::sort(cpu.begin(), cpu.end());
    const auto at = [&](const std::vector<double>& v, int percent) {
        return v[static_cast<std::size_t>(frames * percent / 100)];
    };
    return {
        at(micros, 50), at(micros, 95), at(micros, 99), made, static_cast<double>(made) / frames,
        at(cpu, 50),    at(cpu, 99)};
}

// The figures with the median's share per enemy (whether a crowd costs in proportion to its size).
inline void Print(const char* what, const Figures& f, int enemies) {
    std::printf(
        "%-25s median_us %7.1f p95_us %7.1f p99_us %7.1f cpu_median_us %7.1f cpu_p99_us %7.1f "
        "allocations %lld allocations_per_frame %.4f per_enemy_us %.3f\n",
        what, f.median, f.p95, f.p99, f.cpuMedian, f.cpuP99, f.allocations, f.allocationsPerFrame,
        f.median / enemies);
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
