#pragma once

#include <vector>

#include "platform/engine/draw_system.h"
#include "platform/entity/component.h"
#include "platform/registry/asset_refs.h"

// Draws a road along its entity's children (the road's waypoints): a chain of overlapping dirt
// dots over a chain of darker edge dots, laid every `spacing` x `dotSize` world units. The chain is
// worked out once, from the waypoints as the level placed them.
class RoadPainter : public platform::Component, public platform::Drawable {
public:
    float dotSize = 1.0f;
    float spacing = 0.12f;  // as a share of dotSize
    platform::SpriteRef dotSprite{"terrain/road_dot", 0};
    platform::SpriteRef edgeSprite{"terrain/road_dot_edge", 0};
    int sortingOrder = -90;  // the edges; the dots draw one above

    // The dot centres along the waypoints, the first and last waypoints included.
    static std::vector<platform::Vec2> LayDots(const std::vector<platform::Vec2>& waypoints,
                                               float step);
    const std::vector<platform::Vec2>& Dots() const { return dots_; }

    void OnEnable() override;
    void OnDisable() override;
    void Draw(platform::DrawList& list) override;

private:
    std::vector<platform::Vec2> dots_;
};
