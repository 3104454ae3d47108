#pragma once

// Animation controllers as data: the Animator component and the controllers it plays.
#include "platform/animation/animator.h"

namespace platform {

// Registers Animator with its field and operations; calling it again does nothing.
void RegisterAnimationComponents();

}  // namespace platform
