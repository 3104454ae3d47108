#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/os/operating_system.h"

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

// A stand-in opener: a script that appends the one argument it was given to a log, a line per
// run, so a test sees exactly what the game handed over and how often.
class RecordingOpener {
public:
    RecordingOpener() {
        std::string pattern = (fs::temp_directory_path() / "soulspire-os-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) dir = pattern;
        script = dir / "opener";
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$0.log\"\n";
        chmod(script.c_str(), 0700);
    }
    ~RecordingOpener() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // Waits until the opener has logged a whole line (it runs in the background).
    std::string Log() const {
        std::string log;
        for (int i = 0; i < 500 && (log.empty() || log.back() != '\n'); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            std::ifstream in(script.string() + ".log");
            log.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return log;
    }

    fs::path dir;
    fs::path script;
};

TEST(DesktopOperatingSystem, OpenerReceivesTheAddressVerbatim) {
    RecordingOpener opener;
    auto os = platform::MakeDesktopOperatingSystem(opener.script.string());
    // Characters a shell would act on must reach the opener untouched.
    const std::string address = "https://example.com/?q=$(touch%20pwned);'a'&b=`c`";
    EXPECT_TRUE(os->OpenUrl(address));
    EXPECT_EQ(opener.Log(), address + "\n");
}

TEST(DesktopOperatingSystem, RefusedAddressesAreNotOpened) {
    RecordingOpener opener;
    auto os = platform::MakeDesktopOperatingSystem(opener.script.string());
    for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "https://a b"}) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(os->OpenUrl(address));
        EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("warning: refusing"));
    }
    EXPECT_TRUE(os->OpenUrl("https://example.com/"));  // the opener runs only for this one
    EXPECT_EQ(opener.Log(), "https://example.com/\n");
}

TEST(DesktopOperatingSystem, MissingOpenerIsAWarningNotACrash) {
    auto os = platform::MakeDesktopOperatingSystem("soulspire-no-such-opener");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(os->OpenUrl("https://example.com/"));
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                HasSubstr("could not start soulspire-no-such-opener"));
}

// An opener that finds no browser gives up at once: the game hears that nothing was opened, so
// it can tell the player, while an opener that goes on running has taken the address.
TEST(DesktopOperatingSystem, AnOpenerThatGivesUpAtOnceOpensNothing) {
    auto failing = platform::MakeDesktopOperatingSystem("false");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(failing->OpenUrl("https://example.com/"));
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr("could not open the address"));
    RecordingOpener opener;
    std::ofstream(opener.script) << "#!/bin/sh\nsleep 2\n";
    auto slow = platform::MakeDesktopOperatingSystem(opener.script.string());
    EXPECT_TRUE(slow->OpenUrl("https://example.com/")) << "still running after the grace time";
}

TEST(DesktopOperatingSystem, ShareOpensAMailAddressAndFillsTheClipboard) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    RecordingOpener opener;
    auto os = platform::MakeDesktopOperatingSystem(opener.script.string());
    EXPECT_TRUE(os->Share("Soulspire", "Come & play\nnow"));
    EXPECT_EQ(opener.Log(), "mailto:?subject=Soulspire&body=Come%20%26%20play%0D%0Anow\n");
    char* clipboard = SDL_GetClipboardText();
    EXPECT_STREQ(clipboard, "Soulspire\n\nCome & play\nnow");
    SDL_free(clipboard);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(DesktopOperatingSystem, QuitIsRequestedOnlyWhenAsked) {
    auto os = platform::MakeDesktopOperatingSystem("true");
    EXPECT_FALSE(os->IsQuitRequested());
    os->RequestQuit();
    EXPECT_TRUE(os->IsQuitRequested());
}

}  // namespace
