#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/sdl/sdl_handles.h"
#include "platform/render/sdl/sprite_checks.h"
#include "platform/render/sprite_catalog.h"

namespace platform {

// Every SVG sprite of the assets, read into memory and checked once at load, so a broken file
// stops the game at start with its name instead of showing a hole in the middle of a level.
// Sprites whose bytes the assets' check file lists were checked when the game was built.
class SpriteLibrary {
public:
    bool Load(const std::string& assetsDir, std::string& error);
    // Writes the check file of the loaded sprites (the build's step after copying the assets).
    bool WriteChecks(const std::string& path, std::string& error) const;
    // Sprites the last Load checked itself (those the check file did not list).
    std::size_t CheckCount() const { return checks_; }

    const SpriteCatalog& Catalog() const { return catalog_; }
    // Height over width of the picture, as measured by the small check raster.
    float AspectOf(SpriteId id) const { return aspects_.at(id - 1); }
    // A fresh raster of the sprite at the given width (height follows the aspect); counted.
    SurfacePtr Rasterise(SpriteId id, int width);
    std::uint64_t RasterisationCount() const { return rasterisations_; }

private:
    bool Check(SpriteId id, std::string& error);

    SpriteCatalog catalog_;
    std::vector<std::vector<char>> files_;
    std::vector<float> aspects_;
    SpriteChecks checked_;  // every loaded sprite, as the check file lists them
    std::size_t checks_ = 0;
    std::uint64_t rasterisations_ = 0;
};

}  // namespace platform
