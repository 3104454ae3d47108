/*
 * Loads every catalogued SVG into memory and settles an aspect ratio for each before reporting
 * success. A sprite whose bytes the check file lists takes its aspect from there; another is
 * rasterised once at the small check width and must show something. Load has to come first: it
 * fills the bytes that Rasterise draws from and the results that WriteChecks saves. Later rasters
 * come from those bytes, so the files are not read again.
 */
#include "platform/render/sdl/sprite_library.h"

#include <SDL_image.h>

#include <cstdio>
#include <fstream>
#include <string_view>

namespace platform {
namespace {

// The buffer from SDL_LoadFile belongs to the caller, hence the copy and the SDL_free. An empty
// file counts as read and leaves bytes empty.
bool ReadFile(const std::string& path, std::vector<char>& bytes) {
    std::size_t size = 0;
    void* data = SDL_LoadFile(path.c_str(), &size);
    if (data == nullptr) return false;
    const char* begin = static_cast<const char*>(data);
    bytes.assign(begin, begin + size);
    SDL_free(data);
    return true;
}

// The stream reads the vector in place, so bytes must outlive it. Height 0 lets SDL_image follow
// the picture's own aspect, and the loader leaves the stream open, so it is closed here.
SurfacePtr RasteriseSvg(const std::vector<char>& bytes, int width) {
    if (bytes.empty()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (rw == nullptr) return nullptr;
    SurfacePtr surface(IMG_LoadSizedSVG_RW(rw, width, 0));
    SDL_RWclose(rw);
    return surface;
}

// A file that parses but holds nothing drawable (cut short, or not SVG at all) rasterises to
// a fully transparent picture.
bool HasVisiblePixel(SDL_Surface& surface) {
    // Without an alpha channel nothing can be transparent. A failed lock also counts as visible,
    // so it does not reject a sprite.
    if (surface.format->Amask == 0) return true;
    if (SDL_LockSurface(&surface) != 0) return true;
    bool visible = false;
    const auto* rows = static_cast<const Uint8*>(surface.pixels);
    for (int y = 0; y < surface.h && !visible; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(rows + y * surface.pitch);
        for (int x = 0; x < surface.w && !visible; ++x)
            visible = (row[x] & surface.format->Amask) != 0;
    }
    SDL_UnlockSurface(&surface);
    return visible;
}

}  // namespace

bool SpriteLibrary::Load(const std::string& assetsDir, std::string& error) {
    if (!catalog_.Scan(assetsDir, error)) return false;
    // Sized before the loop, because the loop and Check write to slot id - 1.
    files_.assign(catalog_.Count(), {});
    aspects_.assign(catalog_.Count(), 1.0f);
    checked_ = SpriteChecks{};
    checks_ = 0;
    const SpriteChecks known = SpriteChecks::Read(assetsDir + "/" + SpriteChecks::FILE_NAME);
    for (SpriteId id = 1; id <= catalog_.Count(); ++id) {
        const std::string& path = catalog_.PathOf(id);
        std::vector<char>& bytes = files_[id - 1];
        if (!ReadFile(path, bytes)) {
            error = path + ": cannot read the sprite file: " + SDL_GetError();
            return false;
        }
        const std::string_view view(bytes.data(), bytes.size());
        // On either path the aspect slot is filled before Add below reads it.
        if (const std::optional<float> aspect = known.AspectOf(view)) {
            aspects_[id - 1] = *aspect;
        } else if (!Check(id, error)) {
            return false;
        }
        checked_.Add(view, aspects_[id - 1], catalog_.NameOf(id));
    }
    return true;
}

bool SpriteLibrary::WriteChecks(const std::string& path, std::string& error) const {
    // Written aside and renamed, so a game starting meanwhile reads the old file or the new.
    const std::string part = path + ".part";
    std::ofstream out(part, std::ios::binary | std::ios::trunc);
    out << checked_.Text();
    // Closing flushes the last bytes, so a full disk shows in the stream's state before the
    // rename.
    out.close();
    if (!out || std::rename(part.c_str(), path.c_str()) != 0) {
        std::remove(part.c_str());
        error = path + ": cannot be written";
        return false;
    }
    return true;
}

bool SpriteLibrary::Check(SpriteId id, std::string& error) {
    ++checks_;
    const std::string& path = catalog_.PathOf(id);
    const std::vector<char>& bytes = files_[id - 1];
    if (bytes.empty()) {
        error = path + ": the sprite file is empty";
        return false;
    }
    // Text without an <svg> element is not worth handing to the SVG parser (which also leaks
    // the empty picture it makes of it).
    if (std::string_view(bytes.data(), bytes.size()).find("<svg") == std::string_view::npos) {
        error = path + ": not an SVG picture (no <svg> element)";
        return false;
    }
    SurfacePtr surface = RasteriseSvg(bytes, SPRITE_CHECK_WIDTH);
    if (!surface) {
        error = path + ": not a valid SVG picture: " + IMG_GetError();
        return false;
    }
    if (surface->h <= 0 || !HasVisiblePixel(*surface)) {
        error = path + ": the SVG picture draws nothing (cut short, or no shapes)";
        return false;
    }
    // A picture twice as wide as high gives a 64 by 32 raster and so 0.5.
    aspects_[id - 1] = static_cast<float>(surface->h) / static_cast<float>(surface->w);
    return true;
}

SurfacePtr SpriteLibrary::Rasterise(SpriteId id, int width) {
    ++rasterisations_;
    // An id outside 1..Count() throws from at(); a failed raster gives null.
    return RasteriseSvg(files_.at(id - 1), width);
}

}  // namespace platform
