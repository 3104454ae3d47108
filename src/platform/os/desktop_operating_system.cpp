#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/log/log.h"
#include "platform/os/operating_system.h"
#include "platform/os/web_address.h"

// POSIX leaves this declaration to the program; Spawn passes it on so that the opener gets the
// same environment.
extern char** environ;

namespace platform {

namespace {

// Control characters of a refused address are not echoed raw to the terminal.
std::string Printable(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        // As unsigned, the bytes of UTF-8 text are 0x80 or more and pass through; a signed char
        // would make them negative and turn them into '?'.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F) c = '?';
    }
    return out;
}

class DesktopOperatingSystem final : public OperatingSystem {
public:
    explicit DesktopOperatingSystem(std::string program) : openerProgram(std::move(program)) {}
    // Does not block: an opener that is still running is left to run on.
    ~DesktopOperatingSystem() override { ReapFinishedOpeners(); }

    bool OpenUrl(const std::string& url) override;
    bool Share(const std::string& subject, const std::string& body) override;
    void RequestQuit() override { quitRequested = true; }
    bool IsQuitRequested() const override { return quitRequested; }

private:
    bool Spawn(std::vector<std::string> argv);
    // False when the opener gives up at once (no browser or mail program to hand the address to).
    bool OpenerTookIt(pid_t pid, const std::string& program);
    void ReapFinishedOpeners();

    std::string openerProgram;
    std::vector<pid_t> openers;  // started and not yet reaped, so no zombie outlives its call
    bool quitRequested = false;
};

bool DesktopOperatingSystem::OpenUrl(const std::string& url) {
    ReapFinishedOpeners();
    std::string reason;
    if (!IsOpenableAddress(url, reason)) {
        LogWarning("refusing to open the address \"%s\": %s", Printable(url).c_str(),
                   reason.c_str());
        return false;
    }
    return Spawn(BuildOpenerArgv(openerProgram, url));
}

bool DesktopOperatingSystem::Share(const std::string& subject, const std::string& body) {
    const bool opened = OpenUrl(BuildMailtoAddress(subject, body));
    bool copied = false;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        const std::string text = subject + "\n\n" + body;
        copied = SDL_SetClipboardText(text.c_str()) == 0;
        if (!copied) LogWarning("could not copy to the clipboard: %s", SDL_GetError());
    }
    return opened || copied;
}

// The opener's standard input and output go to /dev/null: they are the automation console's.
bool DesktopOperatingSystem::Spawn(std::vector<std::string> argv) {
    std::vector<char*> cargv;
    for (std::string& arg : argv) cargv.push_back(arg.data());
    cargv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int result = posix_spawnp(&pid, cargv[0], &actions, nullptr, cargv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0) {
        LogWarning("could not start %s to open an address: %s", argv[0].c_str(),
                   std::strerror(result));
        return false;
    }
    if (!OpenerTookIt(pid, argv[0])) return false;
    openers.push_back(pid);
    return true;
}

bool DesktopOperatingSystem::OpenerTookIt(pid_t pid, const std::string& program) {
    // An opener that finds nothing to open with fails within a moment; one that found a program
    // either ends well or keeps running with it. A short wait tells the two apart.
    constexpr auto GRACE = std::chrono::milliseconds(400);
    constexpr auto POLL = std::chrono::milliseconds(10);
    const auto until = std::chrono::steady_clock::now() + GRACE;
    do {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
            LogWarning("%s could not open the address (exit status %d)", program.c_str(),
                       WIFEXITED(status) ? WEXITSTATUS(status) : -1);
            return false;
        }
        if (done < 0) return true;  // no longer ours to wait for
        std::this_thread::sleep_for(POLL);
    } while (std::chrono::steady_clock::now() < until);
    return true;
}

void DesktopOperatingSystem::ReapFinishedOpeners() {
    std::erase_if(openers, [](pid_t pid) {
        int status = 0;
        // With WNOHANG, 0 means still running, so the id is kept. Its own id means finished and -1
        // an error; both drop it.
        return waitpid(pid, &status, WNOHANG) != 0;  // finished, or no longer ours to wait for
    });
}

}  // namespace

std::unique_ptr<OperatingSystem> MakeDesktopOperatingSystem(const std::string& openerProgram) {
    return std::make_unique<DesktopOperatingSystem>(openerProgram);
}

}  // namespace platform
