#pragma once

#include "platform/engine/draw_system.h"
#include "platform/entity/component.h"
#include "platform/math/vec.h"

namespace platform {

// A control that lives in the world (a build bar, a tower's ring menu) but belongs to the
// screen: it keeps the size on screen that its own scale has in a 10-unit view, however much
// the camera shows (a 4:3 tablet shows more), and, when anchored, its place on the screen: the
// canvas point `anchor` (0..1 of the canvas, origin top left) plus `offset` canvas pixels (y down),
// moved in by the safe margins when safeArea is set. It places its entity at the end of every
// frame, drawn or not, so the next frame's presses and the picture agree at every shape.
class ScreenAnchor : public Component, public Drawable {
public:
    bool anchored = true;
    Vec2 anchor{0.5f, 0.5f};
    Vec2 offset;
    bool safeArea = false;

    void OnEnable() override;
    void OnDisable() override;
    void Arrange() override;
    void Draw(DrawList& list) override;

    // Puts the entity where the main camera's view wants it now.
    void Place();

private:
    Vec3 baseScale_;  // the entity's scale as the data gives it, for a 10-unit view
    bool hasBaseScale_ = false;
};

}  // namespace platform
