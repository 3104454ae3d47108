#pragma once

#include "platform/engine/draw_system.h"
#include "platform/entity/component.h"
#include "platform/math/vec.h"

namespace platform {

// The world camera: an orthographic view centred on its entity, orthographicSize world units
// from the centre to the top edge (5 shows 10 units of height, 17.78 wide on the 16:9
// reference screen). The first enabled camera is the main one: each frame it sets the view of
// the draw list and the pointer's world mapping.
class Camera : public Component, public Drawable {
public:
    float orthographicSize = 5.0f;
    Color background{0.08f, 0.09f, 0.12f, 1.0f};

    // The main camera, or nullptr when no camera is enabled.
    static Camera* Main();

    void OnEnable() override;
    void OnDisable() override;
    void Arrange() override;
    void Draw(DrawList& list) override;

    Vec2 Center() const;
    float ViewHeight() const { return 2.0f * orthographicSize; }
    // Reference-canvas pixels (1920x1080, origin top left, y down) to world points and back.
    Vec2 ScreenToWorld(Vec2 canvas) const;
    Vec2 WorldToScreen(Vec2 world) const;

private:
    void ApplyToPointer() const;
};

}  // namespace platform
