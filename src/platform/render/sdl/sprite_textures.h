#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/render/sdl/sdl_handles.h"
#include "platform/render/sdl/sprite_library.h"

namespace platform {

// The textures of one SDL renderer, one per sprite, raster step and mirroring. Steady frames
// find every texture here and rasterise nothing.
class SpriteTextures {
public:
    SpriteTextures(SDL_Renderer& renderer, SpriteLibrary& library)
        : renderer_(renderer), library_(library) {}

    // A texture, and whether every one of its pixels is opaque (it may then be copied without
    // blending).
    struct Picture {
        SDL_Texture* texture = nullptr;
        bool opaque = false;
    };

    // The texture for drawing the sprite about pixelWidth wide, mirrored left to right when
    // asked (a plain copy then does what a flipped copy would, at a fraction of the cost on the
    // software renderer); null if it cannot be made.
    Picture Get(SpriteId id, float pixelWidth, bool mirrored = false);
    // The same with its colours multiplied by the tint's (in 32 steps a channel, finer than the
    // eye tells apart), so that it is drawn without colour modulation, which the software
    // renderer does pixel by pixel on every copy.
    Picture GetTinted(SpriteId id, float pixelWidth, bool mirrored, SDL_Color tint);
    // Drops every texture, so the next frame rasterises at the new drawing sizes.
    void Clear() { textures_.clear(); }
    // Forgets textures left unused for a while once the cache has grown large.
    void EndFrame();
    std::size_t Count() const { return textures_.size(); }

private:
    struct Entry {
        TexturePtr texture;
        SurfacePtr pixels;  // the untinted picture, kept for its tinted copies
        bool opaque = false;
        std::uint64_t lastUsedFrame = 0;
    };
    Entry Make(SpriteId id, int step, bool mirrored);
    Entry MakeTinted(const SDL_Surface& plain, bool opaque, std::uint32_t tint);
    Entry& Find(std::uint64_t key, SpriteId id, int step, bool mirrored);

    SDL_Renderer& renderer_;
    SpriteLibrary& library_;
    std::unordered_map<std::uint64_t, Entry> textures_;
    std::uint64_t frame_ = 0;
};

}  // namespace platform
