#pragma once

#include "platform/engine/draw_system.h"
#include "platform/entity/component.h"
#include "platform/registry/asset_refs.h"

namespace platform {

// A picture in the world at its entity's position, rotation and scale. size is the box in world
// units that the picture fits into keeping its aspect; a side of 0 leaves that side free (the
// picture is as tall, or as wide, as its aspect makes it). Sprites draw by sortingOrder, then
// by z (nearer, smaller z, on top). The animator tints on top of color.
class SpriteRenderer : public Component, public Drawable {
public:
    SpriteRef sprite;
    Vec2 size{1.0f, 1.0f};
    Color color;
    bool flipX = false;
    int sortingOrder = 0;
    // A backdrop: drawn at least large enough to cover the main camera's view on every screen
    // shape, keeping its aspect (cut to the view); size is its smallest box.
    bool coverView = false;

    void SetAnimationTint(Color tint) { animationTint_ = tint; }
    Color AnimationTint() const { return animationTint_; }

    void OnEnable() override;
    void OnDisable() override;
    void Draw(DrawList& list) override;

private:
    Color animationTint_;
};

}  // namespace platform
