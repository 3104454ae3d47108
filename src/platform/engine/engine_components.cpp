/*
 * Registers the collider, user interface and animation components once per process; later calls
 * return at the static flag.
 */
#include "platform/engine/engine_components.h"

#include "platform/animation/animation.h"
#include "platform/colliders/colliders.h"
#include "platform/ui/ui.h"

namespace platform {

void RegisterEngineComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterColliderComponents();
    RegisterUiComponents();
    RegisterAnimationComponents();
}

}  // namespace platform
