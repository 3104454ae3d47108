#pragma once

#include "platform/math/vec.h"

namespace platform {

// Local placement of an entity relative to its parent: position (z orders drawing and picking,
// smaller is nearer the camera), rotation about z in degrees, and scale.
struct Transform {
    Vec3 position;
    float rotation = 0.0f;
    Vec3 scale{1.0f, 1.0f, 1.0f};

    // Maps a point given in this transform's local space to its parent's space.
    Vec3 Apply(Vec3 p) const;
    // The inverse of Apply.
    Vec3 Unapply(Vec3 p) const;
    // This transform followed by (inside) the child: the child's placement in this one's parent
    // space.
    Transform Compose(const Transform& child) const;
};

}  // namespace platform
