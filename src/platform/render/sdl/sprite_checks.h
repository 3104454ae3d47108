#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform {

// The width the start's check rasterises every sprite at: small, as every sprite is checked; the
// aspect ratio measured there only picks the raster size, and drawing uses the exact ratio of the
// raster itself.
inline constexpr int SPRITE_CHECK_WIDTH = 64;

// The results of the start's sprite check, kept in a file beside the sprites (written when the
// game is built), so that a start checks again only the sprites whose bytes changed since. A
// sprite is known by a hash of its bytes and their count; the file's first line names the
// check and the SDL_image it was made with, and a file of another check is not used.
class SpriteChecks {
public:
    static constexpr const char* FILE_NAME = "sprite_checks.txt";

    // The checks of the file; none when it is missing or of another check. A damaged file is
    // reported (file, line, problem) and none of it is used.
    static SpriteChecks Read(const std::string& path);
    static std::uint64_t HashOf(std::string_view bytes);

    // The aspect (height over width) a sprite of these bytes was checked to have.
    std::optional<float> AspectOf(std::string_view bytes) const;
    void Add(std::string_view bytes, float aspect, const std::string& name);
    // The file's text; each line also names its sprite, for a reader.
    std::string Text() const;

private:
    struct Entry {
        float aspect = 1.0f;
        std::string name;
    };
    static std::string Heading();
    static std::string Key(std::uint64_t hash, std::size_t size);

    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace platform
