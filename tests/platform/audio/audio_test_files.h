/*
 * Builds WAV files byte by byte in memory, reads existing files whole and writes byte vectors into
 * a temporary folder. A typical test makes a WAV with MakeWav, changes some bytes and saves it
 * with TempDir::Write for a loader to find.
 */
#pragma once

// Small clip files made on the fly for the audio tests, in a folder removed afterwards.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace audio_test {

using Bytes = std::vector<unsigned char>;

inline std::string BuildAudioDir() {
    return std::string(SOULSPIRE_BUILD_ASSETS) + "/audio";
}

// Appends the lowest `bytes` bytes of the value, least significant first: 22050 is 0x5622, so four
// bytes give 22 56 00 00.
inline void PutLe(Bytes& b, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        b.push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xFF));
}
inline void PutTag(Bytes& b, const char* tag) {
    b.insert(b.end(), tag, tag + 4);
}

// A 16-bit PCM WAV of `frames` silent frames.
inline Bytes MakeWav(int rate, int channels, std::uint32_t frames) {
    Bytes b;
    const auto dataBytes = frames * static_cast<std::uint32_t>(channels) * 2;
    PutTag(b, "RIFF");
    // The RIFF size leaves out its own first 8 bytes: 44 header bytes - 8 = 36, plus the samples.
    PutLe(b, 36 + dataBytes, 4);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    PutLe(b, 16, 4);
    PutLe(b, 1, 2);
    PutLe(b, static_cast<std::uint32_t>(channels), 2);
    PutLe(b, static_cast<std::uint32_t>(rate), 4);
    PutLe(b, static_cast<std::uint32_t>(rate * channels * 2), 4);
    PutLe(b, static_cast<std::uint32_t>(channels * 2), 2);
    PutLe(b, 16, 2);
    PutTag(b, "data");
    PutLe(b, dataBytes, 4);
    b.resize(b.size() + dataBytes, 0);
    return b;
}

// A file that cannot be opened gives an empty vector, not an error.
inline Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The process id keeps parallel test runs apart, but two live objects with the same tag in one
// process would share a folder. Copying is deleted because each copy would remove it.
class TempDir {
public:
    explicit TempDir(const std::string& tag) {
        path_ = std::filesystem::temp_directory_path() /
                ("soulspire_audio_" + tag + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string Path() const { return path_.string(); }
    std::string Write(const std::string& relative, const Bytes& bytes) const {
        const auto file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        return file.string();
    }

private:
    std::filesystem::path path_;
};

}  // namespace audio_test
