#pragma once

#include <vector>

#include "platform/math/vec.h"
#include "platform/render/sdl/sdl_handles.h"

namespace platform {

// Where an item sits on the target: its centre in target pixels and its rotation, so shapes
// are built in local pixel offsets (y down) around the centre and placed in one step.
struct ItemPlacement {
    Vec2 center;
    float cosAngle = 1.0f;
    float sinAngle = 0.0f;

    // Rotation is counter-clockwise on screen, as in the world where y is up.
    static ItemPlacement Of(Vec2 center, float degrees);
    Vec2 Apply(Vec2 local) const {
        return {center.x + local.x * cosAngle + local.y * sinAngle,
                center.y - local.x * sinAngle + local.y * cosAngle};
    }
};

// Panels, circles and radial fills as SDL_RenderGeometry triangles. Edges get a one-pixel
// feather fading to transparent, as the triangles themselves have no anti-aliasing.
// The vertex buffers are kept between calls so steady frames allocate nothing.
class ShapePainter {
public:
    // A rounded rectangle of the given half size; the outline lies inside the edge.
    void RoundedRect(SDL_Renderer& renderer, const ItemPlacement& at, Vec2 half, float radius,
                     float outlineWidth, SDL_Color fill, SDL_Color outline);
    // An ellipse of the given radii (a circle when equal): filled, outlined, or both.
    void Ellipse(SDL_Renderer& renderer, const ItemPlacement& at, Vec2 radii, float outlineWidth,
                 SDL_Color fill, SDL_Color outline);
    // The part of a rectangle (textured or flat) swept clockwise from the top by fraction.
    void RadialFill(SDL_Renderer& renderer, const ItemPlacement& at, Vec2 half, float fraction,
                    SDL_Texture* texture, bool flipX, SDL_Color tint);

private:
    enum class Shape { RoundedRect, Ellipse };
    struct Outline {
        Shape shape;
        Vec2 half;
        float radius;
        int segments;
    };

    void Contour(const Outline& outline, float grow, std::vector<Vec2>& points) const;
    void DrawShape(SDL_Renderer& renderer, const ItemPlacement& at, const Outline& outline,
                   float outlineWidth, SDL_Color fill, SDL_Color edge);
    int AddVertices(const ItemPlacement& at, const std::vector<Vec2>& points, SDL_Color color);
    void AddFan(int center, int first, int count, bool closed);
    void AddRing(int outer, int inner, int count);
    void Flush(SDL_Renderer& renderer, SDL_Texture* texture);

    std::vector<Vec2> outer_;
    std::vector<Vec2> inner_;
    std::vector<Vec2> feather_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace platform
