#include <array>
#include <cstring>

#include "platform/audio/clip_file.h"

namespace platform {
namespace {

constexpr std::size_t PAGE_HEADER = 27;
constexpr unsigned FLAG_FIRST_PAGE = 0x02;

// The page checksum of the Ogg container: CRC-32 with polynomial 0x04C11DB7, not reflected.
std::uint32_t PageCrc(const std::vector<unsigned char>& b, std::size_t at, std::size_t length) {
    static const std::array<std::uint32_t, 256> TABLE = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < length; ++i) {
        // The checksum is computed with its own four bytes taken as zero.
        const unsigned char byte = (i >= 22 && i < 26) ? 0 : b[at + i];
        crc = (crc << 8) ^ TABLE[((crc >> 24) ^ byte) & 0xFF];
    }
    return crc;
}

std::uint64_t Le(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

struct Page {
    unsigned flags = 0;
    std::int64_t granule = 0;  // -1 when no packet ends on the page
    std::uint32_t serial = 0;
    std::size_t body = 0;  // offset of the page's data
    std::size_t bodySize = 0;
    std::size_t end = 0;  // offset just past the page
};

// Reads the page at `at`; returns the problem, or an empty string.
std::string ReadPage(const std::vector<unsigned char>& b, std::size_t at, Page& page) {
    if (at + PAGE_HEADER > b.size()) return "page header runs past the end of the file";
    if (std::memcmp(b.data() + at, "OggS", 4) != 0) return "no Ogg page starts here";
    if (b[at + 4] != 0) return "unknown Ogg version " + std::to_string(b[at + 4]);
    page.flags = b[at + 5];
    page.granule = static_cast<std::int64_t>(Le(b, at + 6, 8));
    page.serial = static_cast<std::uint32_t>(Le(b, at + 14, 4));
    const std::size_t segments = b[at + 26];
    if (at + PAGE_HEADER + segments > b.size())
        return "segment table runs past the end of the file";
    page.body = at + PAGE_HEADER + segments;
    page.bodySize = 0;
    for (std::size_t i = 0; i < segments; ++i) page.bodySize += b[at + PAGE_HEADER + i];
    page.end = page.body + page.bodySize;
    if (page.end > b.size()) return "page runs past the end of the file";
    if (PageCrc(b, at, page.end - at) != static_cast<std::uint32_t>(Le(b, at + 22, 4))) {
        return "page checksum does not match (damaged file)";
    }
    return "";
}

// The Vorbis identification header opens the first page: type 1, "vorbis", version 0,
// channels, sample rate.
std::string ReadIdentification(const std::vector<unsigned char>& b, const Page& page,
                               ClipInfo& info) {
    if ((page.flags & FLAG_FIRST_PAGE) == 0) return "first page is not marked as a stream start";
    if (page.bodySize < 30 || b[page.body] != 1 ||
        std::memcmp(b.data() + page.body + 1, "vorbis", 6) != 0) {
        return "stream is not Vorbis audio";
    }
    if (Le(b, page.body + 7, 4) != 0) return "unknown Vorbis version";
    info.channels = b[page.body + 11];
    info.sampleRate = static_cast<int>(Le(b, page.body + 12, 4));
    if (info.channels < 1) return "bad channel count 0";
    if (info.sampleRate < 1000 || info.sampleRate > 384000) {
        return "bad sample rate " + std::to_string(info.sampleRate);
    }
    return "";
}

}  // namespace

bool ReadOggInfo(const std::string& path, const std::vector<unsigned char>& bytes, ClipInfo& info,
                 std::string& error) {
    auto fail = [&](std::size_t at, const std::string& problem) {
        error = path + ": byte " + std::to_string(at) + ": " + problem;
        return false;
    };
    Page page;
    std::string problem = ReadPage(bytes, 0, page);
    if (problem.empty()) problem = ReadIdentification(bytes, page, info);
    if (!problem.empty()) return fail(0, problem);
    // The position of the last page of the stream is its length in samples.
    const std::uint32_t serial = page.serial;
    std::int64_t last = -1;
    for (std::size_t at = page.end; at < bytes.size(); at = page.end) {
        problem = ReadPage(bytes, at, page);
        if (!problem.empty()) return fail(at, problem);
        if (page.serial == serial && page.granule >= 0) last = page.granule;
    }
    if (last <= 0) return fail(bytes.size(), "stream holds no samples");
    info.frames = last;
    return true;
}

}  // namespace platform
