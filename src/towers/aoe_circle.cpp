/*
 * Draws the range disc as one world-space circle for each Draw call. Being enabled registers the
 * component with the engine's drawing and being disabled removes it; the radius is read from the
 * entity's scale at each draw, so rescaling needs no further call.
 */
#include "towers/aoe_circle.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/entity/entity.h"

// Only the x scale counts, and its sign is ignored. A scale of 3.25 with margin 1 gives 2.25; a
// scale of 0.5 gives 0, and Draw() then adds nothing.
float AOECircle::DrawnRadius() const {
    const platform::Vec3 scale = GetEntity().LossyScale();
    return std::max(0.0f, std::fabs(scale.x) - margin);
}

void AOECircle::OnEnable() {
    platform::GetEngine().Drawing().Add(*this);
}

void AOECircle::OnDisable() {
    platform::GetEngine().Drawing().Remove(*this);
}

void AOECircle::Draw(platform::DrawList& list) {
    const float radius = DrawnRadius();
    if (radius <= 0.0f) return;
    const platform::Vec3 at = GetEntity().Position();
    platform::DrawItem item;
    item.kind = platform::DrawKind::Circle;
    item.space = platform::DrawSpace::World;
    item.center = at.Xy();
    item.size = {2.0f * radius, 2.0f * radius};
    item.tint = {color.r, color.g, color.b, color.a * fillAlpha};
    item.outline = {color.r, color.g, color.b, color.a * outlineAlpha};
    item.outlineWidth = outlineWidth;
    item.sortingOrder = sortingOrder;
    item.z = at.z;
    list.world.push_back(item);
}
