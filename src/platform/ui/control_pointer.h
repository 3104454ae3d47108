#pragma once

#include "platform/entity/entity_ref.h"

namespace platform {

class Button;
class Entity;

// What a pressed user-interface control passes on: its entity's components hear the press,
// a drag in each later frame while the pointer is held, and the release (wherever it happens),
// as they would on a collider; the nearest enabled button on the entity or above it, up to
// the canvas, is pressed and released.
class ControlPointer {
public:
    void Press(Entity& entity);
    // Called from the control's Update: sends the frame's drag while held.
    void Drag(Entity& entity);
    void Release(Entity& entity);
    // The control went away while pressed.
    void Cancel();

private:
    ComponentRef<Button> button_;
    bool held_ = false;
    bool pressFrame_ = false;  // the press was routed this frame; drags start next frame
};

// The nearest enabled button on the entity or above it, up to its canvas (or nullptr).
Button* NearestButton(const Entity& entity);

}  // namespace platform
