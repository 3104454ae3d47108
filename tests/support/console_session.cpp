/*
 * Forks a child that runs the game binary with its standard input and output joined to two pipes,
 * then trades text lines over them. Send goes through SendLine, which writes one line and blocks
 * until a whole answer line is back. Finish ends the session by closing the child's input and
 * waiting for it to exit; the destructor calls it if the test did not.
 */
#include "support/console_session.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

ConsoleSession::ConsoleSession(const std::string& dataDir,
                               const std::vector<std::string>& extraArgs) {
    int in[2];
    int out[2];
    if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe failed");
    std::vector<std::string> args{SOULSPIRE_BINARY, "--headless", "--automation", "--data-dir",
                                  dataDir};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    pid_ = fork();
    if (pid_ == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        close(in[1]);
        close(out[0]);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails; the child leaves without running the parent's exit
        // handlers, and Finish reports 127.
        _exit(127);
    }
    // The parent drops the child's ends: while it held the output pipe's write end, read could not
    // report end of file after the child exits.
    close(in[0]);
    close(out[1]);
    toChild_ = in[1];
    fromChild_ = out[0];
}

ConsoleSession::~ConsoleSession() {
    if (pid_ > 0) Finish();
}

nlohmann::json ConsoleSession::SendLine(const std::string& line) {
    const std::string text = line + "\n";
    if (write(toChild_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        throw std::runtime_error("the console stopped reading");
    }
    while (true) {
        const auto nl = buffer_.find('\n');
        if (nl != std::string::npos) {
            const std::string answer = buffer_.substr(0, nl);
            // One read may bring part of a line or more than one, so bytes after the newline stay
            // buffered for the next call.
            buffer_.erase(0, nl + 1);
            return nlohmann::json::parse(answer);
        }
        char chunk[4096];
        const ssize_t n = read(fromChild_, chunk, sizeof chunk);
        if (n <= 0) throw std::runtime_error("the console closed its output");
        buffer_.append(chunk, static_cast<std::size_t>(n));
    }
}

nlohmann::json ConsoleSession::Send(const nlohmann::json& command) {
    return SendLine(command.dump());
}

int ConsoleSession::Finish() {
    if (pid_ <= 0) return -1;
    close(toChild_);
    int status = 0;
    waitpid(pid_, &status, 0);
    close(fromChild_);
    pid_ = -1;
    // A child killed by signal 9 gives 137, as in a shell.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string MakeTempDir(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    return pattern;
}
