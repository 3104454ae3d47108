#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Runs the game's automation console in a child process: writes command lines to its standard
// input and reads one answer line per command from its standard output.
class ConsoleSession {
public:
    // Extra arguments follow "--headless --automation --data-dir DIR".
    ConsoleSession(const std::string& dataDir, const std::vector<std::string>& extraArgs = {});
    ~ConsoleSession();
    ConsoleSession(const ConsoleSession&) = delete;
    ConsoleSession& operator=(const ConsoleSession&) = delete;

    nlohmann::json Send(const nlohmann::json& command);
    nlohmann::json SendLine(const std::string& line);
    // Closes standard input and returns the exit code.
    int Finish();

private:
    int pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
    std::string buffer_;
};

// A fresh empty directory under the system's temporary directory.
std::string MakeTempDir(const std::string& prefix);
