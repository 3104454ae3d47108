#include "platform/engine/engine_components.h"

#include "platform/colliders/colliders.h"

namespace platform {

void RegisterEngineComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterColliderComponents();
}

}  // namespace platform
