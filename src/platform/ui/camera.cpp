#include "platform/ui/camera.h"

#include <algorithm>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/entity/entity.h"
#include "platform/render/view_mapping.h"

namespace platform {

namespace {
// Enabled cameras in the order they were enabled; the first is the main camera.
std::vector<Camera*>& EnabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

Camera* Camera::Main() {
    const auto& cameras = EnabledCameras();
    return cameras.empty() ? nullptr : cameras.front();
}

void Camera::OnEnable() {
    EnabledCameras().push_back(this);
    GetEngine().Drawing().Add(*this);
    // Presses are routed before anything draws, so the first frame needs the mapping now.
    if (Main() == this) ApplyToPointer();
}

void Camera::OnDisable() {
    std::erase(EnabledCameras(), this);
    GetEngine().Drawing().Remove(*this);
    if (Camera* next = Main()) next->ApplyToPointer();
}

void Camera::Arrange() {
    if (Main() == this) ApplyToPointer();
}

void Camera::Draw(DrawList& list) {
    if (Main() != this) return;
    list.cameraCenter = Center();
    list.cameraHeight = ViewHeight();
    list.clearColor = background;
}

void Camera::KeepInView(Vec2 min, Vec2 max) {
    keepMin_ = min;
    keepMax_ = max;
    if (Main() == this) ApplyToPointer();
}

CameraView FitView(Vec2 center, float minHeight, Vec2 canvas, Vec2 keepMin, Vec2 keepMax) {
    CameraView view{center, minHeight, canvas};
    if (keepMax.x <= keepMin.x || keepMax.y <= keepMin.y || canvas.y <= 0.0f) return view;
    const Vec2 area = keepMax - keepMin;
    view.height = std::max({minHeight, area.y, area.x * canvas.y / canvas.x});
    // Move the centre only as far as it takes to bring both edges of the area in.
    const Vec2 half{view.Width() * 0.5f, view.height * 0.5f};
    view.center.x = std::clamp(center.x, keepMax.x - half.x, keepMin.x + half.x);
    view.center.y = std::clamp(center.y, keepMax.y - half.y, keepMin.y + half.y);
    return view;
}

CameraView Camera::View() const {
    return FitView(GetEntity().Position().Xy(), 2.0f * orthographicSize, GetEngine().CanvasSize(),
                   keepMin_, keepMax_);
}

Vec2 Camera::ScreenToWorld(Vec2 canvas) const {
    return CanvasToWorld(View(), canvas);
}

Vec2 Camera::WorldToScreen(Vec2 world) const {
    return WorldToCanvas(View(), world);
}

void Camera::ApplyToPointer() const {
    GetEngine().Pointer().SetCamera(View());
}

}  // namespace platform
