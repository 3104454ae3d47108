#pragma once

#include "platform/engine/draw_system.h"
#include "platform/entity/component.h"
#include "platform/math/vec.h"
#include "platform/registry/asset_refs.h"

// A development aid: a red line from a point chosen with the space bar to the pointer, drawn
// over the frame with the picture mat (as a row of dots), in fractions of the screen.
class DrawPath : public platform::Component, public platform::Drawable {
public:
    platform::SpriteRef mat;
    platform::Vec2 startVertex;  // screen fractions
    platform::Vec2 mousePos;     // pointer, reference-canvas pixels

    void Example();

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void Draw(platform::DrawList& list) override;
};
