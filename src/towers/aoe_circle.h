#pragma once

#include "platform/engine/draw_system.h"
#include "platform/entity/component.h"
#include "platform/math/vec.h"

// The picture of a tower's range: a soft translucent disc with a brighter outline, tinted by
// `color` (white where the tower may stand, red where it may not). The tower menu scales its
// entity to (r + 1) for a range radius r, so the disc is drawn `margin` world units inside that
// scale and matches the range at every radius.
class AOECircle : public platform::Component, public platform::Drawable {
public:
    platform::Color color;  // the tint; the disc and outline alphas below apply on top
    float fillAlpha = 0.2f;
    float outlineAlpha = 0.85f;
    float outlineWidth = 0.05f;  // world units, whatever the scale
    float margin = 1.0f;         // world units taken off the scaled radius
    int sortingOrder = -1;       // under the towers, over the ground

    // The radius drawn for the entity's current scale, in world units.
    float DrawnRadius() const;

    void OnEnable() override;
    void OnDisable() override;
    void Draw(platform::DrawList& list) override;
};
