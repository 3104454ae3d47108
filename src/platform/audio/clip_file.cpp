/*
 * Loads a clip file whole into memory and passes the bytes to the reader that its extension
 * selects.
 */
#include "platform/audio/clip_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace platform {

bool ReadClipInfo(const std::string& path, ClipInfo& info, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open: " + std::strerror(errno);
        return false;
    }
    // The whole file is needed: the Ogg reader, for one, walks every page to find the last
    // position.
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    const std::string extension = std::filesystem::path(path).extension().string();
    // Compared with case, so ".WAV" is refused.
    if (extension == ".wav") return ReadWavInfo(path, bytes, info, error);
    if (extension == ".ogg") return ReadOggInfo(path, bytes, info, error);
    error = path + ": not a clip file (.wav or .ogg expected)";
    return false;
}

}  // namespace platform
