#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace frontend {

struct ProgramRun {
    int exitCode = -1;   // -1 when it could not start or did not exit normally
    std::string output;  // standard output and standard error together

    // The lines of the output that start with the game's error prefix.
    std::vector<std::string> ErrorLines() const {
        std::vector<std::string> lines;
        std::istringstream in(output);
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("error: ", 0) == 0) lines.push_back(line);
        }
        return lines;
    }
};

// Runs a program with an argument vector (never a shell), this process's environment with
// the given variables replaced, and its output gathered in a file beside logPath.
inline ProgramRun RunProgram(const std::vector<std::string>& args, const std::string& logPath,
                             const std::vector<std::pair<std::string, std::string>>& env = {}) {
    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e) {
        bool replaced = false;
        for (const auto& [name, value] : env)
            replaced |= std::strncmp(*e, (name + "=").c_str(), name.size() + 1) == 0;
        if (!replaced) environment.emplace_back(*e);
    }
    for (const auto& [name, value] : env) environment.push_back(name + "=" + value);

    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    ProgramRun run;
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        run.output = std::string("cannot start ") + args[0] + ": " + std::strerror(spawned);
        return run;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    std::ifstream log(logPath);
    std::stringstream text;
    text << log.rdbuf();
    run.output = text.str();
    return run;
}

}  // namespace frontend
