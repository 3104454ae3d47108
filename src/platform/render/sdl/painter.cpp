/*
 * Paints one frame's draw list through an SDL renderer. Paint clears the target, then sorts and
 * draws the world items, then the canvas items over them, and last the full-screen fade. DrawOne
 * converts each item to pixels with its Space, drops what cannot be seen and hands the rest to the
 * method for its kind. Sprites, labels and unturned shapes come from texture caches kept between
 * frames, while other shapes are drawn as geometry. Both passes share order_, so each sort must
 * come right before its own DrawItems.
 */
#include "platform/render/sdl/painter.h"

#include <algorithm>
#include <cmath>

#include "platform/render/draw_order.h"
#include "platform/render/sprite_sizing.h"

namespace platform {
namespace {

// Caps the font size, and with it the size of a label's texture, however large the item or the
// zoom.
constexpr int MAX_TEXT_PIXELS = 1024;

SDL_Color ToSdl(Color color) {
    return {ColorByte(color.r), ColorByte(color.g), ColorByte(color.b), ColorByte(color.a)};
}

// SDL keeps these values on the texture, and a cached texture serves many items, so they have to
// be set again before each copy.
void SetTint(SDL_Texture* texture, SDL_Color tint) {
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
}

// Rounds the edges rather than the size, so that the right edge lands on its nearest pixel. With x
// 0.4 and width 100.4 the edges are 0 and 101, giving width 101, where rounding the width alone
// would give 100.
SDL_Rect RoundedRect(const Letterbox& box) {
    const int left = static_cast<int>(std::lround(box.x));
    const int top = static_cast<int>(std::lround(box.y));
    return {left, top, static_cast<int>(std::lround(box.x + box.width)) - left,
            static_cast<int>(std::lround(box.y + box.height)) - top};
}

}  // namespace

// World points go through the camera to canvas coordinates first, so both spaces share the last
// step to pixels.
Vec2 Painter::Space::ToPixel(Vec2 point) const {
    return CanvasToPixel(box, world ? WorldToCanvas(view, point) : point);
}

void Painter::Paint(const DrawList& list, int width, int height) {
    if (width != width_ || height != height_) {
        // Every sprite is drawn at a new size now; rasterise afresh rather than stretch.
        spriteTextures_.Clear();
        // Labels need no clearing here, since they are requested by pixel size.
        shapeTextures_.Clear();
        width_ = width;
        height_ = height;
    }
    const Letterbox box =
        FitLetterbox(static_cast<float>(width), static_cast<float>(height), list.canvasSize);
    SDL_RenderSetClipRect(&renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_NONE);
    // The whole target goes black first and only the view gets the clear colour, which leaves
    // black bars around it. The clip set next keeps the items out of those bars.
    SDL_SetRenderDrawColor(&renderer_, 0, 0, 0, 255);
    SDL_RenderClear(&renderer_);
    const SDL_Rect view = RoundedRect(box);
    const SDL_Color clear = ToSdl(list.clearColor);
    SDL_SetRenderDrawColor(&renderer_, clear.r, clear.g, clear.b, 255);
    SDL_RenderFillRect(&renderer_, &view);
    SDL_RenderSetClipRect(&renderer_, &view);
    // Untextured triangles blend by the renderer's draw mode.
    SDL_SetRenderDrawBlendMode(&renderer_, SDL_BLENDMODE_BLEND);

    // A zero, negative or NaN height falls back to 10, as the scale below divides by it. A view
    // 1080 pixels high showing 10 units gives 108 pixels a unit.
    const float cameraHeight = list.cameraHeight > 0.0f ? list.cameraHeight : 10.0f;
    const Space world{
        box, true, {list.cameraCenter, cameraHeight, list.canvasSize}, box.height / cameraHeight};
    SortWorldItems(list.world, order_);
    DrawItems(world, list.world);
    const Space canvas{box, false, {}, box.CanvasScale()};
    SortCanvasItems(list.canvas, order_);
    DrawItems(canvas, list.canvas);

    // The clip comes off so that the fade covers the bars as well.
    SDL_RenderSetClipRect(&renderer_, nullptr);
    // The two alphas multiply: a fade of 0.5 with a colour alpha of 0.5 paints at 0.25. The
    // product replaces the alpha byte in the converted colour.
    const float overlay = std::clamp(list.overlayAlpha, 0.0f, 1.0f) * list.overlayColor.a;
    if (overlay > 0.0f) {
        const SDL_Color color = ToSdl(list.overlayColor);
        SDL_SetRenderDrawColor(&renderer_, color.r, color.g, color.b, ColorByte(overlay));
        SDL_RenderFillRect(&renderer_, nullptr);
    }
    spriteTextures_.EndFrame();
    shapeTextures_.EndFrame();
}

void Painter::DrawItems(const Space& space, const std::vector<DrawItem>& items) {
    for (const std::uint32_t index : order_) DrawOne(space, items[index]);
}

void Painter::DrawOne(const Space& space, const DrawItem& item) {
    const Vec2 center = space.ToPixel(item.center);
    // Text leaves before the size tests because its size.x is only a limit for shrinking and may
    // be 0.
    if (item.kind == DrawKind::Text) {
        DrawText(item, center, space.unit);
        return;
    }
    const Vec2 boxPixels = item.size * space.unit;
    // An empty or negative box draws nothing. A circle passes with no height, since its width
    // alone can give the diameter.
    if (boxPixels.x <= 0.0f || (boxPixels.y <= 0.0f && item.kind != DrawKind::Circle)) return;
    if (IsOutside(space, center, boxPixels)) return;
    const ItemPlacement at = ItemPlacement::Of(center, item.rotation);
    switch (item.kind) {
        case DrawKind::Sprite:
            DrawSprite(item, at, boxPixels, space.unit);
            break;
        case DrawKind::Fill:
            if (item.fillMethod == FillMethod::Radial) {
                DrawRadialFill(item, at, boxPixels);
            } else {
                DrawHorizontalFill(item, at, boxPixels, space.unit);
            }
            break;
        case DrawKind::Panel:
            DrawPanel(at, boxPixels * 0.5f, item.cornerRadius * space.unit,
                      item.outlineWidth * space.unit, ToSdl(item.tint), ToSdl(item.outline));
            break;
        case DrawKind::Circle: {
            // A circle may give only its diameter in size.x.
            const Vec2 radii{boxPixels.x * 0.5f,
                             (boxPixels.y > 0.0f ? boxPixels.y : boxPixels.x) * 0.5f};
            const float outlineWidth = item.outlineWidth * space.unit;
            const SDL_Color fill = ToSdl(item.tint);
            const SDL_Color outline = ToSdl(item.outline);
            // The cached picture is tried first. A turned ellipse, or one the cache declines to
            // draw, is built as geometry instead.
            if (!IsTurned(at) && shapeTextures_.Draw({ShapeTextures::Shape::Ellipse, radii, 0.0f,
                                                      outlineWidth, fill, outline},
                                                     at.center)) {
                break;
            }
            shapes_.Ellipse(renderer_, at, radii, outlineWidth, fill, outline);
            break;
        }
        // Never reached, as text returned above; it keeps the switch complete.
        case DrawKind::Text:
            break;
    }
}

// Both values are needed: at 180 degrees the sine is about 0 but the cosine is -1. The comparison
// is exact, so a tiny angle also counts as turned.
bool Painter::IsTurned(const ItemPlacement& at) {
    return at.sinAngle != 0.0f || at.cosAngle != 1.0f;
}

void Painter::DrawPanel(const ItemPlacement& at, Vec2 half, float radius, float outlineWidth,
                        SDL_Color fill, SDL_Color outline) {
    // Corners cannot be larger than half the shorter side: a panel of 40 by 10 pixels has a radius
    // of at most 5.
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    if (!IsTurned(at) && shapeTextures_.Draw({ShapeTextures::Shape::RoundedRect, half, radius,
                                              outlineWidth, fill, outline},
                                             at.center)) {
        return;
    }
    shapes_.RoundedRect(renderer_, at, half, radius, outlineWidth, fill, outline);
}

// Items wholly off screen cost nothing, not even a rasterisation.
bool Painter::IsOutside(const Space& space, Vec2 center, Vec2 boxPixels) const {
    // Half the diagonal reaches the corners at any rotation, and 2 pixels are spare for edges. A
    // 60 by 80 box gives 50 + 2 = 52, so it is dropped once its centre is more than 52 pixels
    // outside the view.
    const float reach = 0.5f * std::hypot(boxPixels.x, boxPixels.y) + 2.0f;
    return center.x + reach < space.box.x || center.x - reach > space.box.x + space.box.width ||
           center.y + reach < space.box.y || center.y - reach > space.box.y + space.box.height;
}

// Finds the picture for an item and writes its drawn size to fitted. A null texture in the result
// means there is nothing to draw, and fitted must not be used then. Without a tint the caller has
// to colour the copy itself.
SpriteTextures::Picture Painter::SpriteTexture(const DrawItem& item, Vec2 boxPixels, bool mirrored,
                                               Vec2& fitted, const SDL_Color* tint) {
    // Ids start at 1, so one equal to the count is still valid.
    if (item.sprite == NO_SPRITE || item.sprite > sprites_.Catalog().Count()) return {};
    fitted = FitInside(boxPixels, sprites_.AspectOf(item.sprite));
    if (fitted.x < 0.5f || fitted.y < 0.5f) return {};
    const SpriteTextures::Picture picture =
        tint != nullptr ? spriteTextures_.GetTinted(item.sprite, fitted.x, mirrored, *tint)
                        : spriteTextures_.Get(item.sprite, fitted.x, mirrored);
    int width = 0;
    int height = 0;
    if (picture.texture == nullptr ||
        SDL_QueryTexture(picture.texture, nullptr, nullptr, &width, &height) != 0) {
        return {};
    }
    // Textures have whole pixels, so their shape can differ slightly from the picture's. Fitting
    // again with the real height over width avoids stretching: a 100 by 51 texture in a 100 by 100
    // box is drawn 100 by 51, not 100 by 50.
    fitted = FitInside(boxPixels, static_cast<float>(height) / static_cast<float>(width));
    return picture;
}

void Painter::DrawSprite(const DrawItem& item, const ItemPlacement& at, Vec2 boxPixels,
                         float unit) {
    const SDL_Color tint = ToSdl(item.tint);
    // An item without a sprite is a plain rectangle in its tint, with rounded corners if it has a
    // radius.
    if (item.sprite == NO_SPRITE) {
        DrawPanel(at, boxPixels * 0.5f, item.cornerRadius * unit, 0.0f, tint, {});
        return;
    }
    if (item.cover) {
        DrawCovering(item, at, boxPixels);
        return;
    }
    // A flipped picture is drawn from its mirrored texture and a tinted one from its tinted
    // copy, so an unturned one is a plain copy; an opaque one at full alpha (the ground) is
    // copied without blending.
    // A graphics card mirrors and tints for nothing, so it keeps one texture a picture.
    Vec2 fitted;
    const bool mirrored = software_ && item.flipX;
    const SpriteTextures::Picture picture =
        SpriteTexture(item, boxPixels, mirrored, fitted, software_ ? &tint : nullptr);
    if (picture.texture == nullptr) return;
    // The tinted copy already holds the colour, so only alpha is left to apply. Applying the tint
    // again would multiply it twice, turning a white pixel tinted to 128 into about 64.
    SetTint(picture.texture, software_ ? SDL_Color{255, 255, 255, tint.a} : tint);
    SDL_SetTextureBlendMode(picture.texture, picture.opaque && tint.a == 255 ? SDL_BLENDMODE_NONE
                                                                             : SDL_BLENDMODE_BLEND);
    const SDL_FRect dst{at.center.x - fitted.x * 0.5f, at.center.y - fitted.y * 0.5f, fitted.x,
                        fitted.y};
    // SDL turns clockwise for positive angles while items turn counter-clockwise, hence the minus.
    // The flip is left out when the texture is already mirrored, or the two would cancel out.
    SDL_RenderCopyExF(&renderer_, picture.texture, nullptr, &dst, -item.rotation, nullptr,
                      item.flipX && !mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

// A backdrop: the picture is rasterised large enough to cover the box and its middle is shown.
void Painter::DrawCovering(const DrawItem& item, const ItemPlacement& at, Vec2 boxPixels) {
    if (item.sprite > sprites_.Catalog().Count()) return;
    const float aspect = sprites_.AspectOf(item.sprite);
    // Guards the division by the aspect, which is height over width.
    if (aspect <= 0.0f) return;
    // The larger of the two widths that fill the box in one direction. A 400 by 300 box with
    // aspect 0.5 needs max(400, 600) = 600, and the picture is then 600 by 300.
    const float coverWidth = std::max(boxPixels.x, boxPixels.y / aspect);
    const SDL_Color tint = ToSdl(item.tint);
    const SpriteTextures::Picture picture =
        software_ ? spriteTextures_.GetTinted(item.sprite, coverWidth, item.flipX, tint)
                  : spriteTextures_.Get(item.sprite, coverWidth, false);
    int width = 0;
    int height = 0;
    if (picture.texture == nullptr ||
        SDL_QueryTexture(picture.texture, nullptr, nullptr, &width, &height) != 0) {
        return;
    }
    // Allows for a texture whose width differs from the one requested. In the example above, a 600
    // wide texture gives 1 and a source 400 wide starting at 100; a 300 wide one gives 0.5 and a
    // source 200 wide starting at 50.
    const float perPixel = static_cast<float>(width) / coverWidth;  // texture pixels a box pixel
    const float srcWidth = std::min(static_cast<float>(width), boxPixels.x * perPixel);
    const float srcHeight = std::min(static_cast<float>(height), boxPixels.y * perPixel);
    const SDL_Rect src{
        static_cast<int>(std::lround((static_cast<float>(width) - srcWidth) * 0.5f)),
        static_cast<int>(std::lround((static_cast<float>(height) - srcHeight) * 0.5f)),
        static_cast<int>(std::lround(srcWidth)), static_cast<int>(std::lround(srcHeight))};
    const SDL_FRect dst{at.center.x - boxPixels.x * 0.5f, at.center.y - boxPixels.y * 0.5f,
                        boxPixels.x, boxPixels.y};
    SetTint(picture.texture, software_ ? SDL_Color{255, 255, 255, tint.a} : tint);
    SDL_SetTextureBlendMode(picture.texture, picture.opaque && tint.a == 255 ? SDL_BLENDMODE_NONE
                                                                             : SDL_BLENDMODE_BLEND);
    const bool flip = item.flipX && !software_;
    SDL_RenderCopyExF(&renderer_, picture.texture, &src, &dst, -item.rotation, nullptr,
                      flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

void Painter::DrawHorizontalFill(const DrawItem& item, const ItemPlacement& at, Vec2 boxPixels,
                                 float unit) {
    const float fill = std::clamp(item.fill, 0.0f, 1.0f);
    if (fill <= 0.0f) return;
    const SDL_Color tint = ToSdl(item.tint);
    if (item.sprite == NO_SPRITE) {
        // The bar keeps its left edge; its centre moves left as it empties.
        const float width = boxPixels.x * fill;
        // A bar 200 wide at fill 0.25 is 50 wide and its centre moves by (50 - 200) / 2 = -75, so
        // its left edge stays at -100. Apply takes the shift along the bar's own axis when it is
        // turned.
        const ItemPlacement bar{at.Apply({(width - boxPixels.x) * 0.5f, 0.0f}), at.cosAngle,
                                at.sinAngle};
        DrawPanel(bar, {width * 0.5f, boxPixels.y * 0.5f}, item.cornerRadius * unit, 0.0f, tint,
                  {});
        return;
    }
    Vec2 fitted;
    // The mirrored texture is requested with a graphics card too, because only part of the picture
    // is copied.
    SDL_Texture* texture = SpriteTexture(item, boxPixels, item.flipX, fitted).texture;
    if (texture == nullptr) return;
    int textureWidth = 0;
    int textureHeight = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &textureWidth, &textureHeight);
    // The cut falls on a whole texture column, and the drawn width below follows it so the picture
    // keeps its scale. A 64 wide texture at fill 0.3 shows 19 columns; a fill that rounds to 0
    // columns draws nothing.
    const int shown = static_cast<int>(std::lround(static_cast<float>(textureWidth) * fill));
    if (shown <= 0) return;
    // A flipped picture shows its source's right part on the left: the mirrored texture's left.
    const SDL_Rect src{0, 0, shown, textureHeight};
    const float width = fitted.x * static_cast<float>(shown) / static_cast<float>(textureWidth);
    const SDL_FRect dst{at.center.x - fitted.x * 0.5f, at.center.y - fitted.y * 0.5f, width,
                        fitted.y};
    // The pivot is the centre of the full picture, not of the part shown, so a turned bar does not
    // shift as it empties.
    const SDL_FPoint pivot{fitted.x * 0.5f, fitted.y * 0.5f};
    // This texture was requested without a tint, so the full colour is applied here with either
    // renderer.
    SetTint(texture, tint);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_RenderCopyExF(&renderer_, texture, &src, &dst, -item.rotation, &pivot, SDL_FLIP_NONE);
}

void Painter::DrawRadialFill(const DrawItem& item, const ItemPlacement& at, Vec2 boxPixels) {
    Vec2 fitted = boxPixels;
    SDL_Texture* texture = nullptr;
    if (item.sprite != NO_SPRITE) {
        texture = SpriteTexture(item, boxPixels, false, fitted).texture;
        // A sprite that cannot be drawn leaves the item out instead of showing a plain shape in
        // its place.
        if (texture == nullptr) return;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    // The texture was requested unmirrored, so the flip is passed on to the shape.
    shapes_.RadialFill(renderer_, at, fitted * 0.5f, item.fill, texture, item.flipX,
                       ToSdl(item.tint));
}

void Painter::DrawText(const DrawItem& item, Vec2 anchor, float unit) {
    if (item.text == nullptr || item.text->empty() || item.tint.a <= 0.0f) return;
    // At 108 pixels a unit, world text of size 0.5 is rendered at 54 pixels.
    const int pixels =
        std::clamp(static_cast<int>(std::lround(item.size.y * unit)), 1, MAX_TEXT_PIXELS);
    const SDL_Color color = ToSdl(item.tint);
    const TextTextures::Label label = textTextures_.Get(*item.text, pixels, color, item.align);
    if (label.texture == nullptr) return;
    float width = static_cast<float>(label.width);
    float height = static_cast<float>(label.height);
    const float room = item.size.x * unit;
    // Both sides shrink by the same ratio: a 200 by 40 label with room for 100 becomes 100 by 20.
    // A size.x of 0 sets no limit.
    if (item.shrinkToFit && room > 0.0f && width > room) {
        height *= room / width;
        width = room;
    }
    float left = anchor.x - width * 0.5f;
    if (item.align == TextAlign::Left) left = anchor.x;
    if (item.align == TextAlign::Right) left = anchor.x - width;
    const SDL_FRect dst{left, anchor.y - height * 0.5f, width, height};
    // The pivot is relative to dst, so this is the anchor itself: x is 0 for left-aligned text and
    // the full width for right-aligned. Turned text therefore swings about its anchor.
    const SDL_FPoint pivot{anchor.x - left, height * 0.5f};
    // The colour was handed to Get for the label's picture, so only alpha is set here.
    SDL_SetTextureAlphaMod(label.texture, color.a);
    SDL_RenderCopyExF(&renderer_, label.texture, nullptr, &dst, -item.rotation, &pivot,
                      SDL_FLIP_NONE);
}

}  // namespace platform
