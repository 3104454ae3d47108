#pragma once

#include "platform/engine/draw_system.h"
#include "platform/entity/component.h"
#include "platform/math/vec.h"
#include "platform/render/view_mapping.h"

namespace platform {

// The world camera: an orthographic view centred on its entity, at least orthographicSize
// world units from the centre to the top edge (5 shows 10 units of height, 17.78 wide on the
// 16:9 reference screen, 23.3 on a 21:9 phone). A camera given an area to keep in view shows
// all of it on every screen shape: it shows more height where the screen is too narrow for the
// area's width (a 4:3 tablet), and moves its centre no further than the area needs. The first
// enabled camera is the main one: each frame it sets the view of the draw list and the
// pointer's world mapping.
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

    // The world rectangle that stays in view whatever the screen's shape (a level's roads and
    // building spots); an empty one (min not below max) keeps nothing.
    void KeepInView(Vec2 min, Vec2 max);

    // The view on the engine's current canvas.
    CameraView View() const;
    Vec2 Center() const { return View().center; }
    float ViewHeight() const { return View().height; }
    // Canvas pixels (1080 high, origin top left, y down) to world points and back.
    Vec2 ScreenToWorld(Vec2 canvas) const;
    Vec2 WorldToScreen(Vec2 world) const;

private:
    void ApplyToPointer() const;

    Vec2 keepMin_;
    Vec2 keepMax_;
};

// The view of a camera at `center` showing at least `minHeight` units on `canvas` that keeps
// the rectangle keepMin..keepMax in view (nothing kept when it is empty).
CameraView FitView(Vec2 center, float minHeight, Vec2 canvas, Vec2 keepMin, Vec2 keepMax);

}  // namespace platform
