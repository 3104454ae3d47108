#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "platform/prefs/preferences.h"
#include "temp_dir.h"

namespace {

using platform::Preferences;

// Child side: writes an increasing counter for ever, the text copy first, and reports each
// value on the pipe once its writes have returned (so the parent knows it was committed).
[[noreturn]] void WriteForEver(const std::string& dir, int reportFd) {
    std::string error;
    auto prefs = Preferences::Open(dir, error);
    if (prefs == nullptr) _exit(3);
    for (int value = prefs->GetInt("counter", 0) + 1;; ++value) {
        prefs->SetString("text", std::to_string(value));
        prefs->SetInt("counter", value);
        if (write(reportFd, &value, sizeof value) != sizeof value) _exit(4);
    }
}

// Starts a writer, lets it commit `writes` values, kills it with SIGKILL mid-loop and returns
// the last value it reported as committed.
int KillWriterAfter(const std::string& dir, int writes) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        WriteForEver(dir, fds[1]);
    }
    close(fds[1]);
    int last = -1;
    for (int seen = 0; seen < writes; ++seen) {
        int value = 0;
        if (read(fds[0], &value, sizeof value) != sizeof value) break;
        last = value;
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(fds[0]);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer ended early";
    return last;
}

TEST(PreferencesCrash, KilledWriterLosesNoCommittedValue) {
    TempDir tmp;
    const std::string dir = tmp.path.string();
    int previous = 0;
    for (int writes : {25, 61, 140}) {
        const int reported = KillWriterAfter(dir, writes);
        ASSERT_GT(reported, previous);

        testing::internal::CaptureStderr();
        std::string error;
        auto prefs = Preferences::Open(dir, error);
        const std::string warnings = testing::internal::GetCapturedStderr();
        ASSERT_NE(prefs, nullptr) << error;
        EXPECT_EQ(warnings, "");  // the integrity check passed: nothing was moved aside

        const int counter = prefs->GetInt("counter", -1);
        EXPECT_GE(counter, reported);              // every write that returned is there
        EXPECT_LE(counter, reported + 64 * 1024);  // and nothing that was never written
        const std::string text = prefs->GetString("text", "");
        EXPECT_TRUE(text == std::to_string(counter) || text == std::to_string(counter + 1))
            << "text " << text << " counter " << counter;
        previous = counter;
    }
}

// Child side: fills the store past a file-size limit, as a full disk would.
[[noreturn]] void WriteIntoFullDisk(const std::string& dir, const std::string& log) {
    const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fd, STDERR_FILENO);
    std::string error;
    auto prefs = Preferences::Open(dir, error);
    if (prefs == nullptr) _exit(3);
    prefs->SetString("saved", "before");

    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit small{256 * 1024, limit.rlim_max};
    setrlimit(RLIMIT_FSIZE, &small);
    prefs->SetString("saved", std::string(2 * 1024 * 1024, 'x'));
    if (prefs->GetString("saved", "") != "before") _exit(4);

    setrlimit(RLIMIT_FSIZE, &limit);
    prefs->SetString("later", "after");
    if (prefs->GetString("later", "") != "after") _exit(5);
    _exit(0);
}

TEST(PreferencesCrash, FailedWriteWarnsAndKeepsTheOldValue) {
    TempDir tmp;
    const std::string dir = tmp.path.string();
    const std::string log = tmp.Sub("stderr.txt");
    const pid_t child = fork();
    if (child == 0) WriteIntoFullDisk(dir, log);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the writer crashed";
    EXPECT_EQ(WEXITSTATUS(status), 0);

    std::ifstream in(log);
    const std::string warnings{std::istreambuf_iterator<char>(in), {}};
    EXPECT_NE(warnings.find("warning: could not save the preference \"saved\""), std::string::npos)
        << warnings;

    std::string error;
    auto prefs = Preferences::Open(dir, error);
    ASSERT_NE(prefs, nullptr) << error;
    EXPECT_EQ(prefs->GetString("saved", ""), "before");
    EXPECT_EQ(prefs->GetString("later", ""), "after");
}

}  // namespace
