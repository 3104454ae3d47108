#include "platform/ui/sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/entity/entity.h"
#include "platform/ui/camera.h"
#include "platform/ui/graphic.h"
#include "platform/ui/sprite_lookup.h"

namespace platform {

namespace {
// The back end fits a picture inside its box keeping the aspect, so a free side is a very long
// one; no picture of ours is this far from square.
constexpr float FREE_SIDE = 64.0f;

Vec2 BoxOf(Vec2 size) {
    if (size.x <= 0.0f && size.y <= 0.0f) return {1.0f, 1.0f};
    if (size.x <= 0.0f) return {size.y * FREE_SIDE, size.y};
    if (size.y <= 0.0f) return {size.x, size.x * FREE_SIDE};
    return size;
}
}  // namespace

void SpriteRenderer::OnEnable() {
    GetEngine().Drawing().Add(*this);
}

void SpriteRenderer::OnDisable() {
    GetEngine().Drawing().Remove(*this);
}

namespace {
// The box centred on a backdrop's position that reaches every edge of the main camera's view.
Vec2 CoverBox(Vec2 position, Vec2 smallest) {
    const Camera* camera = Camera::Main();
    if (camera == nullptr) return smallest;
    const CameraView view = camera->View();
    const float halfWidth = std::fabs(view.center.x - position.x) + view.Width() * 0.5f;
    const float halfHeight = std::fabs(view.center.y - position.y) + view.height * 0.5f;
    return {std::max(smallest.x, 2.0f * halfWidth), std::max(smallest.y, 2.0f * halfHeight)};
}
}  // namespace

void SpriteRenderer::Draw(DrawList& list) {
    if (ResolveSprite(sprite) == NO_SPRITE) return;
    const Transform world = GetEntity().WorldTransform();
    const Vec2 box = coverView ? CoverBox(world.position.Xy(), BoxOf(size)) : BoxOf(size);
    DrawItem item;
    item.kind = DrawKind::Sprite;
    item.space = DrawSpace::World;
    item.sprite = sprite.id;
    item.center = world.position.Xy();
    item.size = {box.x * std::fabs(world.scale.x), box.y * std::fabs(world.scale.y)};
    item.rotation = world.rotation;
    item.cover = coverView;
    item.tint = Multiply(color, animationTint_);
    item.flipX = flipX != (world.scale.x < 0.0f);
    item.sortingOrder = sortingOrder;
    item.z = world.position.z;
    list.world.push_back(item);
}

}  // namespace platform
