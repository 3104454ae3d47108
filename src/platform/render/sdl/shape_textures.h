#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>

#include "platform/math/vec.h"
#include "platform/render/sdl/sdl_handles.h"

namespace platform {

// Unturned panels and circles as textures made once per look and pixel size: a copy of a
// texture costs far less than the triangles of the shape, most of all on the software
// renderer, and the HUD's panels, the health bars and the range circle look the same frame
// after frame. The pixels are worked out here, with the same one-pixel feather as the
// triangles.
class ShapeTextures {
public:
    enum class Shape : std::uint8_t { RoundedRect, Ellipse };
    struct Look {
        Shape shape = Shape::RoundedRect;
        Vec2 half;  // half size in target pixels, the feather outside it
        float radius = 0.0f;
        float outlineWidth = 0.0f;
        SDL_Color fill{};
        SDL_Color outline{};
    };

    explicit ShapeTextures(SDL_Renderer& renderer) : renderer_(renderer) {}

    // Copies the shape centred on center; false when it cannot (the caller draws triangles).
    bool Draw(const Look& look, Vec2 center);
    void Clear() { textures_.clear(); }
    // Forgets textures left unused for a while once the cache has grown large.
    void EndFrame();
    std::size_t Count() const { return textures_.size(); }

private:
    struct Entry {
        TexturePtr texture;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsedFrame = 0;
    };
    struct KeyHash {
        std::size_t operator()(const std::array<std::uint32_t, 4>& key) const;
    };

    Entry Make(const Look& look) const;

    SDL_Renderer& renderer_;
    std::unordered_map<std::array<std::uint32_t, 4>, Entry, KeyHash> textures_;
    std::uint64_t frame_ = 0;
};

}  // namespace platform
