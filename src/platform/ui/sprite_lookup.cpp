/*
 * Fills in a missing sprite id from its name and stores it, trying again on later calls while it
 * stays NO_SPRITE.
 */
#include "platform/ui/sprite_lookup.h"

#include "platform/engine/engine.h"
#include "platform/render/renderer.h"

namespace platform {

SpriteId ResolveSprite(SpriteRef& sprite) {
    if (sprite.id == NO_SPRITE && !sprite.name.empty() && HasEngine()) {
        sprite.id = GetEngine().GetRenderer().SpriteIdOf(sprite.name);
    }
    return sprite.id;
}

}  // namespace platform
