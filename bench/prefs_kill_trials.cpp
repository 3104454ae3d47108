// Kill -9 trials on the preferences store: a writer process is killed at a random moment, and
// the next open must find every acknowledged write, no damage and no lock-out. Prints figures.
//
//   prefs_kill_trials [--live N] [--first-start N]
//
// Live trials share one store that grows from trial to trial; first-start trials each begin in
// an empty folder and are killed within the first milliseconds, while the store is being made.
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/prefs/preferences.h"

namespace {

namespace fs = std::filesystem;
using platform::Preferences;

constexpr int OPENED = 0;  // the first report: the store is open

struct Figures {
    int trials = 0;
    long long acknowledged = 0;
    int killedBeforeOpen = 0;
    int lost = 0;
    int damaged = 0;
    int failedToOpen = 0;
};

// Child side: opens the store, reports it, then writes an increasing counter and its text copy
// for ever, reporting each value once both writes have returned.
[[noreturn]] void Write(const std::string& dir, int reportFd) {
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDERR_FILENO);
    std::string error;
    auto prefs = Preferences::Open(dir, error);
    if (prefs == nullptr) _exit(3);
    int value = OPENED;
    if (write(reportFd, &value, sizeof value) != sizeof value) _exit(4);
    for (value = prefs->GetInt("counter", 0) + 1;; ++value) {
        prefs->SetString("text", std::to_string(value));
        prefs->SetInt("counter", value);
        if (write(reportFd, &value, sizeof value) != sizeof value) _exit(4);
    }
}

bool AnyDamagedFile(const std::string& dir) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        if (entry.path().filename().string().starts_with("prefs.sqlite3.damaged-")) return true;
    }
    return false;
}

// One trial: the writer runs for `micros`, is killed, and the store is opened again.
void Trial(const std::string& dir, long micros, Figures& f) {
    int fds[2];
    if (pipe(fds) != 0) return;
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        Write(dir, fds[1]);
    }
    close(fds[1]);
    fcntl(fds[0], F_SETFL, O_NONBLOCK);
    const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(micros);
    int last = -1;
    const auto drain = [&] {
        int value = 0;
        while (read(fds[0], &value, sizeof value) == sizeof value) {
            last = value;
            if (value > OPENED) ++f.acknowledged;
        }
    };
    while (std::chrono::steady_clock::now() < until) {
        drain();
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    drain();  // what was sent before the kill
    close(fds[0]);

    ++f.trials;
    if (last < OPENED) ++f.killedBeforeOpen;
    std::string error;
    const int saved = dup(STDERR_FILENO);
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDERR_FILENO);
    auto prefs = Preferences::Open(dir, error);
    dup2(saved, STDERR_FILENO);
    close(quiet);
    close(saved);
    if (prefs == nullptr) {
        ++f.failedToOpen;
        std::fprintf(stderr, "trial %d: the store does not open: %s\n", f.trials, error.c_str());
        return;
    }
    if (AnyDamagedFile(dir)) {
        ++f.damaged;
        std::fprintf(stderr, "trial %d: the store was damaged and moved aside\n", f.trials);
    }
    const int counter = prefs->GetInt("counter", 0);
    if (last > OPENED && counter < last) {
        ++f.lost;
        std::fprintf(stderr, "trial %d: acknowledged %d, stored %d\n", f.trials, last, counter);
    }
}

// How long a writer takes from its start to an open store in an empty folder (the median of a
// few), so that first-start kills can be spread over the making of the store.
long MicrosToOpen(const std::string& dir) {
    std::vector<long> times;
    for (int i = 0; i < 9; ++i) {
        fs::remove_all(dir);
        fs::create_directories(dir);
        int fds[2];
        if (pipe(fds) != 0) return 0;
        const auto started = std::chrono::steady_clock::now();
        const pid_t child = fork();
        if (child == 0) {
            close(fds[0]);
            Write(dir, fds[1]);
        }
        close(fds[1]);
        int value = -1;
        const bool opened = read(fds[0], &value, sizeof value) == sizeof value;
        const auto took = std::chrono::steady_clock::now() - started;
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        close(fds[0]);
        if (opened)
            times.push_back(std::chrono::duration_cast<std::chrono::microseconds>(took).count());
    }
    fs::remove_all(dir);
    if (times.empty()) return 0;
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

std::string FreshDir() {
    std::string pattern = (fs::temp_directory_path() / "soulspire-kill-XXXXXX").string();
    return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}

void Print(const char* what, const Figures& f) {
    std::printf(
        "%s: %d kills, %lld acknowledged writes, %d killed before the store was open; "
        "%d acknowledged writes lost, %d damaged stores, %d stores that failed to open\n",
        what, f.trials, f.acknowledged, f.killedBeforeOpen, f.lost, f.damaged, f.failedToOpen);
}

}  // namespace

int main(int argc, char** argv) {
    int live = 1000;
    int firstStart = 500;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--live") == 0) live = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--first-start") == 0) firstStart = std::atoi(argv[i + 1]);
    }
    std::mt19937 random(20261226);

    Figures liveFigures;
    const std::string liveDir = FreshDir();
    std::uniform_int_distribution<long> liveTime(10'000, 100'000);
    for (int t = 0; t < live; ++t) Trial(liveDir, liveTime(random), liveFigures);
    fs::remove_all(liveDir);

    // The kills fall before, during and after the making of the store, up to twice the time
    // a start takes to open it.
    Figures firstFigures;
    const std::string probe = FreshDir();
    const long toOpen = std::max(MicrosToOpen(probe), 1000L);
    std::printf("a first start opens its store in %.1f ms (median); kills fall in 0 to %.1f ms\n",
                toOpen / 1000.0, 2 * toOpen / 1000.0);
    std::uniform_int_distribution<long> firstTime(0, 2 * toOpen);
    for (int t = 0; t < firstStart; ++t) {
        const std::string dir = FreshDir();
        Trial(dir, firstTime(random), firstFigures);
        fs::remove_all(dir);
    }
    Print("live store", liveFigures);
    Print("first start", firstFigures);
    const bool sound = liveFigures.lost + liveFigures.damaged + liveFigures.failedToOpen +
                           firstFigures.lost + firstFigures.damaged + firstFigures.failedToOpen ==
                       0;
    return sound ? 0 : 1;
}
