/*
 * Builds rounded rectangles, ellipses and radial fills as coloured triangles and sends them to SDL
 * in one geometry call per shape. Points are computed as offsets around the item's centre, then
 * rotated and placed through ItemPlacement as they become vertices. DrawShape joins three matching
 * contours into a fill, an outline and a soft edge, while RadialFill makes a single fan. The
 * buffers are shared by both paths and cleared on use, so a shape has to be flushed before the
 * next one starts.
 */
#include "platform/render/sdl/shape_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float FEATHER = 1.0f;

// Keeps the colour and drops just the alpha, so an edge fades out without drifting towards black.
SDL_Color Transparent(SDL_Color color) {
    return {color.r, color.g, color.b, 0};
}

// Segments for one quarter turn, about 2.5 pixels of radius apiece: radius 11 gives ceil(4.4) = 5.
// At least 1 keeps the division in Contour valid.
int CornerSegments(float radius) {
    return std::clamp(static_cast<int>(std::ceil(radius / 2.5f)), 1, 12);
}

// Aims at sides of about 5 pixels, measured on a circle of the larger radius: radii 50 and 20 give
// ceil(314.2 / 5) = 63.
int EllipseSegments(Vec2 radii) {
    const float around = 2.0f * PI * std::max(radii.x, radii.y);
    return std::clamp(static_cast<int>(std::ceil(around / 5.0f)), 12, 160);
}

}  // namespace

// At 90 degrees cos is 0 and sin is 1, so Apply moves the local top point (0, -10) to 10 pixels
// left of the centre, a counter-clockwise turn.
ItemPlacement ItemPlacement::Of(Vec2 center, float degrees) {
    const float radians = degrees * PI / 180.0f;
    return {center, std::cos(radians), std::sin(radians)};
}

void ShapePainter::RoundedRect(SDL_Renderer& renderer, const ItemPlacement& at, Vec2 half,
                               float radius, float outlineWidth, SDL_Color fill,
                               SDL_Color outline) {
    // With half size 40 by 10, a radius of 25 becomes 10, giving round ends. The segment count
    // allows for the feather, the largest contour.
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    DrawShape(renderer, at, {Shape::RoundedRect, half, radius, CornerSegments(radius + FEATHER)},
              outlineWidth, fill, outline);
}

void ShapePainter::Ellipse(SDL_Renderer& renderer, const ItemPlacement& at, Vec2 radii,
                           float outlineWidth, SDL_Color fill, SDL_Color outline) {
    DrawShape(renderer, at, {Shape::Ellipse, radii, 0.0f, EllipseSegments(radii)}, outlineWidth,
              fill, outline);
}

// Contours of one outline always have the same number of points, so rings can pair them.
void ShapePainter::Contour(const Outline& outline, float grow, std::vector<Vec2>& points) const {
    points.clear();
    const Vec2 half{std::max(0.0f, outline.half.x + grow), std::max(0.0f, outline.half.y + grow)};
    if (outline.shape == Shape::Ellipse) {
        for (int i = 0; i < outline.segments; ++i) {
            const float t =
                2.0f * PI * static_cast<float>(i) / static_cast<float>(outline.segments);
            points.push_back({half.x * std::cos(t), half.y * std::sin(t)});
        }
        return;
    }
    // The radius changes with the size, so contours stay parallel: radius 8 with a 3-pixel outline
    // gives 5 inside and 9 at the feather. At radius 0 the corner's points coincide but are still
    // emitted, which keeps the counts equal.
    const float radius = std::clamp(outline.radius + grow, 0.0f, std::min(half.x, half.y));
    const Vec2 corners[4] = {{half.x - radius, -(half.y - radius)},
                             {half.x - radius, half.y - radius},
                             {-(half.x - radius), half.y - radius},
                             {-(half.x - radius), -(half.y - radius)}};
    // Goes clockwise on screen from the top right corner, starting at -90 degrees, which is up as
    // y points down. Both ends of a quarter are included, so 5 segments give 6 points a corner and
    // 24 in total; the straight sides come from joining neighbouring corners.
    for (int corner = 0; corner < 4; ++corner) {
        const float start = (static_cast<float>(corner) - 1.0f) * PI * 0.5f;
        for (int i = 0; i <= outline.segments; ++i) {
            const float t =
                start + PI * 0.5f * static_cast<float>(i) / static_cast<float>(outline.segments);
            points.push_back(corners[corner] + Vec2{radius * std::cos(t), radius * std::sin(t)});
        }
    }
}

void ShapePainter::DrawShape(SDL_Renderer& renderer, const ItemPlacement& at,
                             const Outline& outline, float outlineWidth, SDL_Color fill,
                             SDL_Color edge) {
    const bool outlined = outlineWidth > 0.0f && edge.a > 0;
    if (!outlined && fill.a == 0) return;
    // An outline wider than the shape stops at its middle instead of turning the inner contour
    // inside out.
    const float width = std::min(outlineWidth, std::min(outline.half.x, outline.half.y));
    Contour(outline, 0.0f, outer_);
    Contour(outline, outlined ? -width : 0.0f, inner_);
    Contour(outline, FEATHER, feather_);
    const int count = static_cast<int>(outer_.size());
    const SDL_Color rim = outlined ? edge : fill;

    vertices_.clear();
    indices_.clear();
    // The fill ends at the inner contour, so a half-transparent outline does not show the fill
    // beneath it.
    if (fill.a > 0) {
        const int center = static_cast<int>(vertices_.size());
        vertices_.push_back({{at.center.x, at.center.y}, fill, {0.0f, 0.0f}});
        const int first = AddVertices(at, inner_, fill);
        AddFan(center, first, count, true);
    }
    const int outerAt = AddVertices(at, outer_, rim);
    if (outlined) AddRing(outerAt, AddVertices(at, inner_, edge), count);
    // The feather starts from the outer vertices in the rim colour and fades over the extra pixel
    // outside the edge.
    AddRing(AddVertices(at, feather_, Transparent(rim)), outerAt, count);
    Flush(renderer, nullptr);
}

void ShapePainter::RadialFill(SDL_Renderer& renderer, const ItemPlacement& at, Vec2 half,
                              float fraction, SDL_Texture* texture, bool flipX, SDL_Color tint) {
    fraction = std::clamp(fraction, 0.0f, 1.0f);
    // An empty half size would also divide by zero in the texture coordinates below.
    if (fraction <= 0.0f || half.x <= 0.0f || half.y <= 0.0f) return;
    // Angles run clockwise from the top; the fan gets a point at each corner it passes so its
    // edges follow the rectangle exactly.
    const float end = fraction * 2.0f * PI;
    // Angle from the top to the top right corner. A square has corners at 45, 135, 225 and 315
    // degrees, so fraction 0.5 gives points at 0, 45, 135 and 180 degrees and three triangles.
    const float corner = std::atan2(half.x, half.y);
    const float corners[4] = {corner, PI - corner, PI + corner, 2.0f * PI - corner};
    outer_.clear();
    const auto addAngle = [this, half](float a) {
        const Vec2 dir{std::sin(a), -std::cos(a)};
        // Distance along the ray to the vertical and horizontal sides; the nearer one is where it
        // leaves the rectangle. The huge value stands for a ray parallel to those sides.
        const float tx = std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : 1e30f;
        const float ty = std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : 1e30f;
        outer_.push_back(dir * std::min(tx, ty));
    };
    addAngle(0.0f);
    for (float a : corners) {
        if (a < end) addAngle(a);
    }
    addAngle(end);

    vertices_.clear();
    indices_.clear();
    const auto texCoord = [half, flipX](Vec2 local) {
        const float u = (local.x + half.x) / (2.0f * half.x);
        // Mirrors the picture alone; the sweep stays clockwise.
        return SDL_FPoint{flipX ? 1.0f - u : u, (local.y + half.y) / (2.0f * half.y)};
    };
    vertices_.push_back({{at.center.x, at.center.y}, tint, {0.5f, 0.5f}});
    for (const Vec2& local : outer_) {
        const Vec2 p = at.Apply(local);
        vertices_.push_back({{p.x, p.y}, tint, texCoord(local)});
    }
    // Left open even for a full turn, whose last point already lands back at the top.
    AddFan(0, 1, static_cast<int>(outer_.size()), false);
    Flush(renderer, texture);
}

int ShapePainter::AddVertices(const ItemPlacement& at, const std::vector<Vec2>& points,
                              SDL_Color color) {
    const int first = static_cast<int>(vertices_.size());
    for (const Vec2& local : points) {
        const Vec2 p = at.Apply(local);
        vertices_.push_back({{p.x, p.y}, color, {0.0f, 0.0f}});
    }
    return first;
}

// SDL's software renderer takes two consecutive triangles that share an edge for a rectangle
// and draws some of them wrong (gaps in rings), so neighbouring triangles are emitted apart.
void ShapePainter::AddFan(int center, int first, int count, bool closed) {
    // A closed fan also joins the last point to the first. Even triangles go out before odd ones:
    // 6 points in an open fan give the order 0, 2, 4, 1, 3.
    const int last = closed ? count : count - 1;
    for (int parity = 0; parity < 2; ++parity) {
        for (int i = parity; i < last; i += 2) {
            indices_.insert(indices_.end(), {center, first + i, first + (i + 1) % count});
        }
    }
}

// Both contours need count points in matching order. Each four-sided piece is split along a
// diagonal, and its two halves are emitted in separate passes.
void ShapePainter::AddRing(int outer, int inner, int count) {
    for (int i = 0; i < count; ++i) {
        indices_.insert(indices_.end(), {outer + i, outer + (i + 1) % count, inner + i});
    }
    for (int i = 0; i < count; ++i) {
        const int next = (i + 1) % count;
        indices_.insert(indices_.end(), {outer + next, inner + next, inner + i});
    }
}

void ShapePainter::Flush(SDL_Renderer& renderer, SDL_Texture* texture) {
    if (indices_.empty()) return;
    // Vertex colours carry the tint; texture modulation would apply it twice on some back ends.
    if (texture != nullptr) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_RenderGeometry(&renderer, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}

}  // namespace platform
