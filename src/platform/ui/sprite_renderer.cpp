#include "platform/ui/sprite_renderer.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/entity/entity.h"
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

void SpriteRenderer::Draw(DrawList& list) {
    if (ResolveSprite(sprite) == NO_SPRITE) return;
    const Transform world = GetEntity().WorldTransform();
    const Vec2 box = BoxOf(size);
    DrawItem item;
    item.kind = DrawKind::Sprite;
    item.space = DrawSpace::World;
    item.sprite = sprite.id;
    item.center = world.position.Xy();
    item.size = {box.x * std::fabs(world.scale.x), box.y * std::fabs(world.scale.y)};
    item.rotation = world.rotation;
    item.tint = Multiply(color, animationTint_);
    item.flipX = flipX != (world.scale.x < 0.0f);
    item.sortingOrder = sortingOrder;
    item.z = world.position.z;
    list.world.push_back(item);
}

}  // namespace platform
