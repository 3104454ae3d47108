#pragma once

namespace platform {

// Registers the engine's own component types (drawing, user interface, animation, physics).
void RegisterEngineComponents();

}  // namespace platform
