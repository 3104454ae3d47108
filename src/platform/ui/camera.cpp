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

Vec2 Camera::Center() const {
    return GetEntity().Position().Xy();
}

Vec2 Camera::ScreenToWorld(Vec2 canvas) const {
    return CanvasToWorld(Center(), ViewHeight(), canvas);
}

Vec2 Camera::WorldToScreen(Vec2 world) const {
    return WorldToCanvas(Center(), ViewHeight(), world);
}

void Camera::ApplyToPointer() const {
    GetEngine().Pointer().SetCamera(Center(), ViewHeight());
}

}  // namespace platform
