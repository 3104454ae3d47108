#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/render/sdl/sdl_handles.h"
#include "platform/render/sdl/sprite_library.h"

namespace platform {

// The textures of one SDL renderer, one per sprite and raster step. Steady frames find every
// texture here and rasterise nothing.
class SpriteTextures {
public:
    SpriteTextures(SDL_Renderer& renderer, SpriteLibrary& library)
        : renderer_(renderer), library_(library) {}

    // The texture for drawing the sprite about pixelWidth wide; null if it cannot be made.
    SDL_Texture* Get(SpriteId id, float pixelWidth);
    // Drops every texture, so the next frame rasterises at the new drawing sizes.
    void Clear() { textures_.clear(); }
    // Forgets textures left unused for a while once the cache has grown large.
    void EndFrame();
    std::size_t Count() const { return textures_.size(); }

private:
    struct Entry {
        TexturePtr texture;
        std::uint64_t lastUsedFrame = 0;
    };

    SDL_Renderer& renderer_;
    SpriteLibrary& library_;
    std::unordered_map<std::uint64_t, Entry> textures_;
    std::uint64_t frame_ = 0;
};

}  // namespace platform
