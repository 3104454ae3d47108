/*
 * Turns a requested sprite width into a cached texture, made on first use. The width becomes a
 * raster step, and id, mirroring and step form a key; tinted pictures share the same map with
 * their tint in the upper bits. A tinted copy is computed from the surface kept by the plain
 * entry, so the plain one is found or made first. Requests stamp their entries with the current
 * frame, and EndFrame goes by these stamps, so a returned texture pointer should not be held
 * across frames.
 */
#include "platform/render/sdl/sprite_textures.h"

#include <algorithm>

#include "platform/render/sprite_sizing.h"

namespace platform {
namespace {

// Below this many entries EndFrame drops nothing, however old.
constexpr std::size_t LARGE_CACHE = 1024;
// About ten seconds at 60 frames a second.
constexpr std::uint64_t UNUSED_FRAMES = 600;
constexpr int TINT_STEPS = 31;

// Maps 0..255 to 0..31, with 127 added to round to the nearest step: 4 gives 0, 5 gives 1, 128
// gives 16 and 255 gives 31.
std::uint32_t TintStep(Uint8 channel) {
    return static_cast<std::uint32_t>((channel * TINT_STEPS + 127) / 255);
}

void SetUp(SDL_Texture* texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
}

// Reverses each row of a 32-bit surface; says whether every pixel is opaque on the way.
bool MirrorAndCheckOpaque(SDL_Surface& surface, bool mirror) {
    if (surface.format->BytesPerPixel != 4 || SDL_LockSurface(&surface) != 0) return false;
    const Uint32 alpha = surface.format->Amask;
    bool opaque = true;
    auto* rows = static_cast<Uint8*>(surface.pixels);
    for (int y = 0; y < surface.h; ++y) {
        // The pitch is in bytes and may exceed the width times four, so rows are found through it.
        auto* row = reinterpret_cast<Uint32*>(rows + y * surface.pitch);
        if (mirror) std::reverse(row, row + surface.w);
        // The scan ends at the first see-through pixel, but the row loop goes on, as the later
        // rows may still need reversing.
        for (int x = 0; x < surface.w && opaque; ++x)
            opaque = alpha == 0 || (row[x] & alpha) == alpha;
    }
    SDL_UnlockSurface(&surface);
    return opaque;
}

}  // namespace

SpriteTextures::Entry SpriteTextures::Make(SpriteId id, int step, bool mirrored) {
    // A failed raster is kept as a null texture so a bad sprite costs one attempt, not one a
    // frame.
    Entry entry;
    SurfacePtr surface = library_.Rasterise(id, RasterWidthOfStep(step));
    if (surface) {
        entry.opaque = MirrorAndCheckOpaque(*surface, mirrored);
        entry.texture.reset(SDL_CreateTextureFromSurface(&renderer_, surface.get()));
    }
    if (entry.texture) {
        SetUp(entry.texture.get());
        // Kept only together with a texture; GetTinted takes missing pixels as the sign that the
        // plain picture failed.
        entry.pixels = std::move(surface);
    } else {
        SDL_Log("sprite %s: cannot rasterise at width %d: %s",
                library_.Catalog().NameOf(id).c_str(), RasterWidthOfStep(step), SDL_GetError());
    }
    return entry;
}

// Tints a copy, since other tints start from the same plain surface. Alpha is left alone, so the
// plain picture's opacity holds for the copy too. On failure the texture stays null, and GetTinted
// caches that as well.
SpriteTextures::Entry SpriteTextures::MakeTinted(const SDL_Surface& plain, bool opaque,
                                                 std::uint32_t tint) {
    Entry entry;
    entry.opaque = opaque;
    SurfacePtr copy(SDL_ConvertSurface(const_cast<SDL_Surface*>(&plain), plain.format, 0));
    if (!copy || copy->format->BytesPerPixel != 4 || SDL_LockSurface(copy.get()) != 0) {
        return entry;
    }
    const SDL_PixelFormat& f = *copy->format;
    const std::uint32_t factor[3] = {tint >> 16, (tint >> 8) & 0xff, tint & 0xff};
    const auto scale = [](Uint32 value, std::uint32_t step) {
        // Rounded division by 31: value 200 at step 16 gives 3215 / 31 = 103, and step 31 returns
        // the value unchanged. The result never exceeds the value, so it cannot spill into a
        // neighbouring channel when shifted back.
        return (value * step + TINT_STEPS / 2) / TINT_STEPS;
    };
    auto* rows = static_cast<Uint8*>(copy->pixels);
    for (int y = 0; y < copy->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(rows + y * copy->pitch);
        for (int x = 0; x < copy->w; ++x) {
            const Uint32 p = row[x];
            const Uint32 r = scale((p & f.Rmask) >> f.Rshift, factor[0]);
            const Uint32 g = scale((p & f.Gmask) >> f.Gshift, factor[1]);
            const Uint32 b = scale((p & f.Bmask) >> f.Bshift, factor[2]);
            row[x] = (p & f.Amask) | (r << f.Rshift) | (g << f.Gshift) | (b << f.Bshift);
        }
    }
    SDL_UnlockSurface(copy.get());
    entry.texture.reset(SDL_CreateTextureFromSurface(&renderer_, copy.get()));
    if (entry.texture) SetUp(entry.texture.get());
    return entry;
}

// The id, step and mirroring matter only on a miss and must be the ones packed into the key. The
// returned reference survives later insertions, as unordered_map does not move its elements.
SpriteTextures::Entry& SpriteTextures::Find(std::uint64_t key, SpriteId id, int step,
                                            bool mirrored) {
    auto it = textures_.find(key);
    if (it == textures_.end()) it = textures_.emplace(key, Make(id, step, mirrored)).first;
    it->second.lastUsedFrame = frame_;
    return it->second;
}

// Keys: the tint's steps (none for the plain picture), the sprite, the mirroring, the step.
SpriteTextures::Picture SpriteTextures::Get(SpriteId id, float pixelWidth, bool mirrored) {
    const int step = RasterStep(pixelWidth);
    // Step in bits 0..7, mirroring in bit 8, id from bit 9: id 3, mirrored, step 5 gives 1536 +
    // 256 + 5 = 1797. A step of 256 or more would run into the mirroring bit.
    const std::uint64_t key = (static_cast<std::uint64_t>(id) << 9) |
                              (static_cast<std::uint64_t>(mirrored) << 8) |
                              static_cast<std::uint64_t>(step);
    const Entry& entry = Find(key, id, step, mirrored);
    return {entry.texture.get(), entry.opaque};
}

SpriteTextures::Picture SpriteTextures::GetTinted(SpriteId id, float pixelWidth, bool mirrored,
                                                  SDL_Color tint) {
    const std::uint32_t steps =
        (TintStep(tint.r) << 16) | (TintStep(tint.g) << 8) | TintStep(tint.b);
    const int step = RasterStep(pixelWidth);
    const std::uint64_t plainKey = (static_cast<std::uint64_t>(id) << 9) |
                                   (static_cast<std::uint64_t>(mirrored) << 8) |
                                   static_cast<std::uint64_t>(step);
    // Looked up even when the tinted copy exists, which also renews the plain entry's stamp and so
    // keeps its pixels for further tints.
    const Entry& plain = Find(plainKey, id, step, mirrored);
    constexpr std::uint32_t WHITE = (TINT_STEPS << 16) | (TINT_STEPS << 8) | TINT_STEPS;
    // Full steps on all channels would change nothing, so white shares the plain texture.
    if (steps == WHITE || !plain.pixels) return {plain.texture.get(), plain.opaque};
    // The + 1 keeps black, whose steps are 0, from falling on the plain picture's key.
    const std::uint64_t key = (static_cast<std::uint64_t>(steps + 1) << 40) | plainKey;
    auto it = textures_.find(key);
    if (it == textures_.end()) {
        it = textures_.emplace(key, MakeTinted(*plain.pixels, plain.opaque, steps)).first;
    }
    it->second.lastUsedFrame = frame_;
    return {it->second.texture.get(), it->second.opaque};
}

void SpriteTextures::EndFrame() {
    // Advanced before the test, so an entry used in the frame just ended has age 1 and stays; one
    // is dropped from age 601.
    ++frame_;
    if (textures_.size() < LARGE_CACHE) return;
    std::erase_if(textures_, [this](const auto& item) {
        return frame_ - item.second.lastUsedFrame > UNUSED_FRAMES;
    });
}

}  // namespace platform
