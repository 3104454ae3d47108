/*
 * Looks textures up by sprite and raster step, making them on a miss, and stamps each use with a
 * frame count that EndFrame advances and uses to age entries out.
 */
#include "platform/render/sdl/sprite_textures.h"

#include "platform/render/sprite_sizing.h"

namespace platform {
namespace {

constexpr std::size_t LARGE_CACHE = 1024;
constexpr std::uint64_t UNUSED_FRAMES = 600;

}  // namespace

// The cache owns the returned texture, which lasts until Clear or until EndFrame drops it.
SDL_Texture* SpriteTextures::Get(SpriteId id, float pixelWidth) {
    const int step = RasterStep(pixelWidth);
    // Steps run from 7 to 38, so they fit the low 8 bits and the id sits above them.
    const std::uint64_t key =
        (static_cast<std::uint64_t>(id) << 8) | static_cast<std::uint64_t>(step);
    auto it = textures_.find(key);
    if (it == textures_.end()) {
        // A failed raster is kept as a null texture so a bad sprite costs one attempt, not one a
        // frame.
        Entry entry;
        SurfacePtr surface = library_.Rasterise(id, RasterWidthOfStep(step));
        if (surface) {
            entry.texture.reset(SDL_CreateTextureFromSurface(&renderer_, surface.get()));
        }
        if (entry.texture) {
            SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
        } else {
            SDL_Log("sprite %s: cannot rasterise at width %d: %s",
                    library_.Catalog().NameOf(id).c_str(), RasterWidthOfStep(step), SDL_GetError());
        }
        it = textures_.emplace(key, std::move(entry)).first;
    }
    it->second.lastUsedFrame = frame_;
    return it->second.texture.get();
}

void SpriteTextures::EndFrame() {
    ++frame_;
    if (textures_.size() < LARGE_CACHE) return;
    // A texture last used in frame 100 goes once the counter reaches 701. Failed entries age out
    // too and are then tried again.
    std::erase_if(textures_, [this](const auto& item) {
        return frame_ - item.second.lastUsedFrame > UNUSED_FRAMES;
    });
}

}  // namespace platform
