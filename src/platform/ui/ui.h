#pragma once

// The engine's drawing and user-interface components: Camera, SpriteRenderer, ParticleEmitter
// in the world; Canvas, UIRect, Image, Panel, Text and Button on the reference canvas.
#include "platform/ui/button.h"
#include "platform/ui/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/panel.h"
#include "platform/ui/particle_emitter.h"
#include "platform/ui/screen_anchor.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_rect.h"

namespace platform {

// Registers every component above with its data fields and operations; calling it again does
// nothing.
void RegisterUiComponents();

}  // namespace platform
