/*
 * Reads the sample rate, channel count and frame count of a WAV file held in memory, without
 * decoding samples. ReadWavInfo walks the RIFF chunks in file order, checks the format as soon as
 * it meets the fmt chunk and finishes at the first data chunk. A problem is reported with the path
 * and byte offset, and info is written only on success.
 */
#include <cstring>

#include "platform/audio/clip_file.h"

namespace platform {
namespace {

constexpr int FORMAT_PCM = 1;
constexpr int FORMAT_FLOAT = 3;
constexpr int FORMAT_EXTENSIBLE = 0xFFFE;

// Builds a little-endian number from its last byte down: the bytes 44 AC give 0xAC, then 0xAC44 =
// 44100. The caller makes sure the bytes exist.
std::uint32_t Le(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

bool Is(const std::vector<unsigned char>& b, std::size_t at, const char* tag) {
    return std::memcmp(b.data() + at, tag, 4) == 0;
}

struct Format {
    int tag = 0;
    int channels = 0;
    int rate = 0;
    int blockAlign = 0;
    int bits = 0;
};

// Checks the fmt chunk; returns the problem, or an empty string when it can be played.
std::string CheckFormat(const Format& f) {
    if (f.tag != FORMAT_PCM && f.tag != FORMAT_FLOAT) {
        return "unsupported sample format " + std::to_string(f.tag) + " (PCM or float expected)";
    }
    if (f.channels < 1 || f.channels > 8) return "bad channel count " + std::to_string(f.channels);
    // A stored rate above the int range turns negative in ReadFormat and is refused here too.
    if (f.rate < 1000 || f.rate > 384000) return "bad sample rate " + std::to_string(f.rate);
    const bool pcmBits = f.bits == 8 || f.bits == 16 || f.bits == 24 || f.bits == 32;
    const bool floatBits = f.bits == 32 || f.bits == 64;
    if ((f.tag == FORMAT_PCM && !pcmBits) || (f.tag == FORMAT_FLOAT && !floatBits)) {
        return "unsupported sample size of " + std::to_string(f.bits) + " bits";
    }
    // Two channels of 16 bits need a block of 4 bytes. With the checks above this also keeps
    // blockAlign above zero, which the frame count divides by.
    if (f.blockAlign != f.channels * f.bits / 8) {
        return "block size " + std::to_string(f.blockAlign) + " does not match " +
               std::to_string(f.channels) + " channels of " + std::to_string(f.bits) + " bits";
    }
    return "";
}

// Reads 16 bytes from the chunk body, so the caller must have checked that size; the sub-format at
// offset 24 is read only when the chunk has 40 bytes or more.
Format ReadFormat(const std::vector<unsigned char>& b, std::size_t at, std::uint32_t size) {
    Format f;
    f.tag = static_cast<int>(Le(b, at, 2));
    f.channels = static_cast<int>(Le(b, at + 2, 2));
    f.rate = static_cast<int>(Le(b, at + 4, 4));
    f.blockAlign = static_cast<int>(Le(b, at + 12, 2));
    f.bits = static_cast<int>(Le(b, at + 14, 2));
    // The extensible header keeps the real format in the first two bytes of its sub-format.
    if (f.tag == FORMAT_EXTENSIBLE && size >= 40) f.tag = static_cast<int>(Le(b, at + 24, 2));
    return f;
}

}  // namespace

bool ReadWavInfo(const std::string& path, const std::vector<unsigned char>& bytes, ClipInfo& info,
                 std::string& error) {
    auto fail = [&](std::size_t at, const std::string& problem) {
        error = path + ": byte " + std::to_string(at) + ": " + problem;
        return false;
    };
    if (bytes.size() < 12 || !Is(bytes, 0, "RIFF") || !Is(bytes, 8, "WAVE")) {
        return fail(0, "not a RIFF WAVE file");
    }
    Format format;
    bool haveFormat = false;
    std::size_t at = 12;
    // A chunk header is a 4-byte tag and a 4-byte size, so fewer than 8 bytes left ends the walk.
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = Le(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        if (Is(bytes, at, "fmt ")) {
            if (size < 16 || body + size > bytes.size()) return fail(at, "fmt chunk is too short");
            format = ReadFormat(bytes, body, size);
            const std::string problem = CheckFormat(format);
            if (!problem.empty()) return fail(body, problem);
            haveFormat = true;
        } else if (Is(bytes, at, "data")) {
            // The data size means nothing without the block size, so the format has to come first.
            if (!haveFormat) return fail(at, "data chunk comes before the fmt chunk");
            if (body + size > bytes.size()) {
                return fail(at, "data chunk of " + std::to_string(size) +
                                    " bytes runs past the end of the file (" +
                                    std::to_string(bytes.size()) + " bytes)");
            }
            if (size < static_cast<std::uint32_t>(format.blockAlign)) {
                return fail(at, "data chunk holds no samples");
            }
            info.sampleRate = format.rate;
            info.channels = format.channels;
            // A partial block at the end is dropped: 10 bytes in blocks of 4 make 2 frames.
            info.frames = size / static_cast<std::uint32_t>(format.blockAlign);
            return true;
        }
        // A chunk at byte 12 with 5 bytes of data has its body at 20, so the next one starts at 20
        // + 5 + 1 = 26.
        at = body + size + (size & 1);  // chunks are padded to an even size
    }
    return fail(at, haveFormat ? "no data chunk" : "no fmt chunk");
}

}  // namespace platform
