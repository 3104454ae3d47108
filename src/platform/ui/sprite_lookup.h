#pragma once

#include "platform/registry/asset_refs.h"
#include "platform/render/draw_list.h"

namespace platform {

// The renderer's id of a sprite. Sprites read from data carry it already; one set by code with
// only its name gets it here on first use.
SpriteId ResolveSprite(SpriteRef& sprite);

}  // namespace platform
