#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/draw_list.h"
#include "platform/render/sdl/font_library.h"
#include "platform/render/sdl/sdl_handles.h"
#include "platform/render/sdl/shape_painter.h"
#include "platform/render/sdl/shape_textures.h"
#include "platform/render/sdl/sprite_library.h"
#include "platform/render/sdl/sprite_textures.h"
#include "platform/render/sdl/text_textures.h"
#include "platform/render/view_mapping.h"

namespace platform {

// Paints a draw list onto one SDL renderer (the window's or a screenshot's) and owns that
// renderer's texture caches.
//
// How items are drawn:
// - Sprite: the SVG keeps its aspect ratio and fits inside the item's size, centred (or, when
//   cover is set, fills the whole size and is cut to it). Without a sprite (NO_SPRITE) the item
//   is a flat rectangle of its tint.
// - Fill: the same picture cut by the fill fraction, from the left (Horizontal) or clockwise
//   from the top (Radial); without a sprite, a flat bar of the tint (rounded by cornerRadius).
// - Panel: a rounded rectangle filled with the tint, outlined inside its edge.
// - Circle: an ellipse of the item's size filled with the tint (alpha 0 for none) and outlined.
// - Text: size.y is the font size in the item's units (canvas pixels, or world units in the
//   world); a thin dark outline is always drawn; the tint's alpha fades the label.
// Rotation is counter-clockwise on screen; canvas and world items are clipped to the letterbox.
class Painter {
public:
    Painter(SDL_Renderer& renderer, SpriteLibrary& sprites, FontLibrary& fonts)
        : renderer_(renderer),
          sprites_(sprites),
          spriteTextures_(renderer, sprites),
          shapeTextures_(renderer),
          textTextures_(renderer, fonts),
          software_(IsSoftware(renderer)) {}

    // Clears the target (bars black) and draws the list; the caller presents or reads it.
    void Paint(const DrawList& list, int width, int height);
    std::size_t CachedTextures() const {
        return spriteTextures_.Count() + shapeTextures_.Count() + textTextures_.Count();
    }
    // After the graphics device was reset every texture is gone; make them again as needed.
    void ForgetTextures() {
        spriteTextures_.Clear();
        shapeTextures_.Clear();
        textTextures_.Clear();
    }

private:
    // One drawing space: where its points land in target pixels and how many pixels a unit is.
    struct Space {
        Letterbox box;
        bool world = false;
        CameraView view;
        float unit = 1.0f;

        Vec2 ToPixel(Vec2 point) const;
    };

    void DrawItems(const Space& space, const std::vector<DrawItem>& items);
    void DrawOne(const Space& space, const DrawItem& item);
    bool IsOutside(const Space& space, Vec2 center, Vec2 boxPixels) const;
    static bool IsTurned(const ItemPlacement& at);
    // A rounded rectangle from the shape cache when unturned, else as triangles.
    void DrawPanel(const ItemPlacement& at, Vec2 half, float radius, float outlineWidth,
                   SDL_Color fill, SDL_Color outline);
    void DrawSprite(const DrawItem& item, const ItemPlacement& at, Vec2 boxPixels, float unit);
    void DrawCovering(const DrawItem& item, const ItemPlacement& at, Vec2 boxPixels);
    void DrawHorizontalFill(const DrawItem& item, const ItemPlacement& at, Vec2 boxPixels,
                            float unit);
    void DrawRadialFill(const DrawItem& item, const ItemPlacement& at, Vec2 boxPixels);
    void DrawText(const DrawItem& item, Vec2 anchor, float unit);
    // The sprite's texture, mirrored and with the tint in its pixels when asked.
    SpriteTextures::Picture SpriteTexture(const DrawItem& item, Vec2 boxPixels, bool mirrored,
                                          Vec2& fitted, const SDL_Color* tint = nullptr);

    static bool IsSoftware(SDL_Renderer& renderer) {
        SDL_RendererInfo info{};
        return SDL_GetRendererInfo(&renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    }

    SDL_Renderer& renderer_;
    SpriteLibrary& sprites_;
    SpriteTextures spriteTextures_;
    ShapeTextures shapeTextures_;
    TextTextures textTextures_;
    ShapePainter shapes_;
    std::vector<std::uint32_t> order_;
    int width_ = 0;
    int height_ = 0;
    // The software renderer draws sprites from mirrored and tinted copies of their textures.
    bool software_ = false;
};

}  // namespace platform
