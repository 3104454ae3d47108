#pragma once

#include <memory>
#include <string>

#include "platform/animation/animator_controller.h"

namespace platform {

// The controller named name (assets/animations/<name>.json under the engine's assets), read and
// checked once and then shared by every animator that uses it. nullptr with a message naming
// the file and the problem when it will not load.
std::shared_ptr<const AnimatorController> LoadAnimatorController(const std::string& name,
                                                                 std::string& error);

}  // namespace platform
