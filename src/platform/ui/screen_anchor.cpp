/*
 * Rescales and moves a world entity so that it holds its size and place on the screen while the
 * camera's view changes. OnEnable joins the draw system and places the entity at once; Arrange
 * repeats the same placement later, and Draw adds nothing to the picture. Place settles the scale
 * first and, when anchored, converts a canvas point to world units.
 */
#include "platform/ui/screen_anchor.h"

#include <utility>

#include "platform/engine/engine.h"
#include "platform/entity/entity.h"
#include "platform/render/view_mapping.h"
#include "platform/ui/camera.h"
#include "platform/ui/ui_rect.h"

namespace platform {

namespace {
constexpr float REFERENCE_VIEW_HEIGHT = 10.0f;

// Towards the middle of the canvas from the side the anchor hangs on.
float Inward(float anchor, float margin) {
    if (anchor < 0.5f) return margin;
    if (anchor > 0.5f) return -margin;
    return 0.0f;
}
}  // namespace

void ScreenAnchor::OnEnable() {
    GetEngine().Drawing().Add(*this);
    Place();
}

void ScreenAnchor::OnDisable() {
    GetEngine().Drawing().Remove(*this);
}

void ScreenAnchor::Arrange() {
    Place();
}

void ScreenAnchor::Draw(DrawList&) {}

void ScreenAnchor::Place() {
    const Camera* camera = Camera::Main();
    if (camera == nullptr) return;
    const CameraView view = camera->View();
    Entity& entity = GetEntity();
    // Written only when it changes, so the placements below stay computed from frame to frame.
    const Transform& local = std::as_const(entity).Local();
    // Captured once, on the first pass that finds a camera: later passes overwrite the local
    // scale, and reading that back would compound the factor.
    if (!hasBaseScale_) {
        baseScale_ = local.scale;
        hasBaseScale_ = true;
    }
    // A view 12 units high gives 1.2, so a base scale of 0.5 becomes 0.6.
    const float scale = view.height / REFERENCE_VIEW_HEIGHT;
    const Vec3 scaled{baseScale_.x * scale, baseScale_.y * scale, baseScale_.z};
    if (!(local.scale == scaled)) entity.SetLocalScale(scaled);
    if (!anchored) return;
    Vec2 canvas{anchor.x * view.canvas.x + offset.x, anchor.y * view.canvas.y + offset.y};
    if (safeArea) {
        const Vec2 margins = SafeMargins(view.canvas);
        canvas = canvas + Vec2{Inward(anchor.x, margins.x), Inward(anchor.y, margins.y)};
    }
    const Vec2 world = CanvasToWorld(view, canvas);
    const Vec3 now = entity.Position();
    if (now.x != world.x || now.y != world.y) entity.SetPosition({world.x, world.y, now.z});
}

}  // namespace platform
