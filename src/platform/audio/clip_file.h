#pragma once

// Reading the facts of a clip file without decoding it: enough to know its exact length.

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct ClipInfo {
    int sampleRate = 0;
    int channels = 0;
    std::int64_t frames = 0;  // samples per channel

    float Seconds() const {
        return static_cast<float>(static_cast<double>(frames) / static_cast<double>(sampleRate));
    }
};

// Each reader checks the container and returns false with "<path>: byte N: problem" when it
// is malformed. `path` only names the file in messages.
bool ReadWavInfo(const std::string& path, const std::vector<unsigned char>& bytes, ClipInfo& info,
                 std::string& error);
bool ReadOggInfo(const std::string& path, const std::vector<unsigned char>& bytes, ClipInfo& info,
                 std::string& error);

// Reads the file and picks the reader by its extension (.wav or .ogg).
bool ReadClipInfo(const std::string& path, ClipInfo& info, std::string& error);

}  // namespace platform
