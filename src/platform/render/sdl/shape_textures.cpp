/*
 * Works out the pixels of rounded rectangles and ellipses on the CPU and keeps the result as
 * textures. Draw packs the look into a four-word key, has Make build the texture on first use, and
 * copies it around the given centre. Make turns each pixel's distance from the edge into a
 * coverage and a mix of fill and outline. EndFrame advances the frame number that Draw stamps on
 * entries, so unused textures age only if it is called every frame.
 */
#include "platform/render/sdl/shape_textures.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr std::size_t LARGE_CACHE = 512;
constexpr std::uint64_t UNUSED_FRAMES = 600;
constexpr float FEATHER = 1.0f;
constexpr int LARGEST_SIDE = 4096;

// Quarter pixels are as fine as a look's sizes need to be told apart.
std::uint32_t Quarters(float pixels) {
    // The clamp keeps the result within 16 bits (16383 * 4 = 65532), so two half sizes fit one key
    // word. 10.0 and 10.1 both give 40 and so share a texture.
    return static_cast<std::uint32_t>(std::lround(std::clamp(pixels, 0.0f, 16383.0f) * 4.0f));
}

std::uint32_t Packed(SDL_Color c) {
    return (static_cast<std::uint32_t>(c.r) << 24) | (static_cast<std::uint32_t>(c.g) << 16) |
           (static_cast<std::uint32_t>(c.b) << 8) | c.a;
}

// Signed distance from the shape's edge in pixels, negative inside.
float EdgeDistance(const ShapeTextures::Look& look, Vec2 p) {
    if (look.shape == ShapeTextures::Shape::Ellipse) {
        const Vec2 r = look.half;
        if (r.x == r.y) return std::hypot(p.x, p.y) - r.x;
        // k is 1 on the edge, and dividing by its gradient turns the excess into approximate
        // pixels. With radii 20 and 10 and p = (22, 0), k is 1.1 and slope 0.055, giving 0.1 * 1.1
        // / 0.055 = 2. At the centre slope is 0, so the shorter radius answers.
        const float k = std::hypot(p.x / r.x, p.y / r.y);
        const float slope = std::hypot(p.x / (r.x * r.x), p.y / (r.y * r.y));
        return slope > 0.0f ? (k - 1.0f) * k / slope : -std::min(r.x, r.y);
    }
    // Folds p into one quadrant and measures from the corner circle's centre. For half (50, 20),
    // radius 5 and p = (48, 18), q is (3, 3) and the distance 4.24 - 5 = -0.76, just inside.
    const Vec2 q{std::fabs(p.x) - (look.half.x - look.radius),
                 std::fabs(p.y) - (look.half.y - look.radius)};
    const float outside = std::hypot(std::max(q.x, 0.0f), std::max(q.y, 0.0f));
    return outside + std::min(std::max(q.x, q.y), 0.0f) - look.radius;
}

// The fill and the outline mixed by t, then faded by coverage; straight alpha as ARGB.
Uint32 Mix(SDL_Color fill, SDL_Color rim, float t, float coverage) {
    const float fa = fill.a / 255.0f;
    const float ra = rim.a / 255.0f;
    const float a = fa + (ra - fa) * t;
    if (a <= 0.0f || coverage <= 0.0f) return 0;
    const auto channel = [&](Uint8 f, Uint8 r) {
        // Weighting by alpha keeps a transparent fill's colour out of the rim: fill alpha 0,
        // opaque rim 200 and t 0.5 give 100 / 0.5 = 200.
        const float premultiplied = f * fa + (r * ra - f * fa) * t;
        return static_cast<Uint32>(std::lround(std::clamp(premultiplied / a, 0.0f, 255.0f)));
    };
    const auto alpha = static_cast<Uint32>(std::lround(std::clamp(a * coverage, 0.0f, 1.0f) * 255));
    return (alpha << 24) | (channel(fill.r, rim.r) << 16) | (channel(fill.g, rim.g) << 8) |
           channel(fill.b, rim.b);
}

}  // namespace

std::size_t ShapeTextures::KeyHash::operator()(const std::array<std::uint32_t, 4>& key) const {
    std::size_t h = 0;
    for (const std::uint32_t v : key) h = h * 1000003u ^ v;
    return h;
}

ShapeTextures::Entry ShapeTextures::Make(const Look& look) const {
    Entry entry;
    // Room for the feather and a spare pixel on both sides: a half width of 10 gives 22 + 2 = 24.
    entry.width = static_cast<int>(std::ceil(2.0f * (look.half.x + FEATHER))) + 2;
    entry.height = static_cast<int>(std::ceil(2.0f * (look.half.y + FEATHER))) + 2;
    // An entry without a texture is cached too, so Draw returns false for this look without
    // building it again until the entry is dropped.
    if (entry.width > LARGEST_SIDE || entry.height > LARGEST_SIDE) return entry;
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, entry.width, entry.height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface || SDL_LockSurface(surface.get()) != 0) return entry;
    const bool outlined = look.outlineWidth > 0.0f && look.outline.a > 0;
    const SDL_Color rim = outlined ? look.outline : look.fill;
    const float width = std::min(look.outlineWidth, std::min(look.half.x, look.half.y));
    const Vec2 middle{entry.width * 0.5f, entry.height * 0.5f};
    auto* rows = static_cast<Uint8*>(surface->pixels);
    for (int y = 0; y < entry.height; ++y) {
        auto* row = reinterpret_cast<Uint32*>(rows + y * surface->pitch);
        for (int x = 0; x < entry.width; ++x) {
            const float d = EdgeDistance(look, {x + 0.5f - middle.x, y + 0.5f - middle.y});
            const float coverage = std::clamp(1.0f - d / FEATHER, 0.0f, 1.0f);
            // Blends over one pixel around the outline's inner edge: for width 2, t rises from 0
            // at d = -2.5 to 1 at d = -1.5. Without an outline, rim equals the fill and t changes
            // nothing.
            const float t = outlined ? std::clamp(d + width + 0.5f, 0.0f, 1.0f) : 1.0f;
            row[x] = Mix(look.fill, rim, t, coverage);
        }
    }
    SDL_UnlockSurface(surface.get());
    entry.texture.reset(SDL_CreateTextureFromSurface(&renderer_, surface.get()));
    if (entry.texture) SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
    return entry;
}

bool ShapeTextures::Draw(const Look& look, Vec2 center) {
    const std::array<std::uint32_t, 4> key{(Quarters(look.half.x) << 16) | Quarters(look.half.y),
                                           (Quarters(look.radius) << 16) |
                                               Quarters(look.outlineWidth) << 1 |
                                               static_cast<std::uint32_t>(look.shape),
                                           Packed(look.fill), Packed(look.outline)};
    auto it = textures_.find(key);
    if (it == textures_.end()) it = textures_.emplace(key, Make(look)).first;
    Entry& entry = it->second;
    entry.lastUsedFrame = frame_;
    if (!entry.texture) return false;
    const SDL_FRect dst{center.x - entry.width * 0.5f, center.y - entry.height * 0.5f,
                        static_cast<float>(entry.width), static_cast<float>(entry.height)};
    return SDL_RenderCopyF(&renderer_, entry.texture.get(), nullptr, &dst) == 0;
}

void ShapeTextures::EndFrame() {
    ++frame_;
    if (textures_.size() < LARGE_CACHE) return;
    std::erase_if(textures_, [this](const auto& item) {
        return frame_ - item.second.lastUsedFrame > UNUSED_FRAMES;
    });
}

}  // namespace platform
