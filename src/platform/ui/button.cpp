/*
 * Turns pointer presses into calls on other entities' components. OnEnable registers the button
 * with the pointer router if it has a canvas; a press then travels through pointer_ to Press and
 * Release, and a release inside leads to Click, which runs the bindings. The canvas walk asks
 * ApplyLook how to draw the tree below, using the same pressed_ flag.
 */
#include "platform/ui/button.h"

#include "platform/engine/engine.h"
#include "platform/entity/entity.h"
#include "platform/log/log.h"
#include "platform/registry/registry.h"
#include "platform/ui/canvas.h"

namespace platform {

namespace {

void Call(const Button& button, const ButtonBinding& binding) {
    Entity* target = binding.target.Get();
    Component* component = nullptr;
    if (target != nullptr) {
        for (const auto& c : target->Components()) {
            // The first component that is of the bound type, or derives from it, takes the call;
            // later matches are ignored.
            if (c->Type() != nullptr && c->Type()->IsA(*binding.component)) {
                component = c.get();
                break;
            }
        }
    }
    if (component == nullptr) {
        // The target went away since the scene loaded (destroyed with its level, say).
        LogWarning("button %s: the target of %s is gone; nothing called",
                   button.GetEntity().Path().c_str(), binding.description.c_str());
        return;
    }
    binding.op->call(*component, binding.arg);
}

}  // namespace

void Button::OnEnable() {
    Canvas* canvas = FindCanvas(GetEntity());
    canvas_ = canvas != nullptr ? ComponentRef<Canvas>(canvas->EntityHandle(), canvas)
                                : ComponentRef<Canvas>{};
    if (canvas != nullptr) {
        GetEngine().Pointer().AddControl(*this);
        registered_ = true;
    }
}

// Leaves no press behind: a button disabled while held neither clicks nor looks pressed when it is
// enabled again.
void Button::OnDisable() {
    if (registered_) GetEngine().Pointer().RemoveControl(*this);
    registered_ = false;
    pointer_.Cancel();
    pressed_ = false;
    treeIndex_ = -1;
}

void Button::Update() {
    pointer_.Drag(GetEntity());
}

void Button::Press() {
    pressed_ = interactable;
}

void Button::Release(bool inside) {
    const bool wasPressed = pressed_;
    // Cleared before Click, so bindings already see the button as released. interactable is tested
    // again because it may have changed since the press.
    pressed_ = false;
    if (wasPressed && inside && interactable) Click();
}

void Button::Click() {
    if (clickSound) clickSound();
    // A binding may switch this button's screen off; the list itself stays as it is.
    for (const ButtonBinding& binding : onClick) Call(*this, binding);
}

bool Button::ContainsPoint(Vec2 canvas) const {
    const Canvas* c = canvas_.Get();
    if (c == nullptr || !c->IsActiveAndEnabled() || !IsActiveAndEnabled()) return false;
    // Grows the area to the minimum touch size, while HitsPicture tests the bare rectangle.
    return ComputeFrame(GetEntity(), *c).Contains(canvas, MIN_TOUCH_SIZE);
}

bool Button::HitsPicture(Vec2 canvas) const {
    const Canvas* c = canvas_.Get();
    if (c == nullptr || !c->IsActiveAndEnabled() || !IsActiveAndEnabled()) return false;
    return ComputeFrame(GetEntity(), *c).Contains(canvas);
}

// Tints multiply, so nested buttons add up: two disabled ones give an opacity of 0.6 x 0.6 = 0.36.
// A held button loses its pressed look while the pointer is off its touch area.
UiLook Button::ApplyLook(UiLook look) const {
    if (!interactable) {
        look.tint = Multiply(look.tint, DISABLED_TINT);
    } else if (pressed_ && ContainsPoint(GetEngine().Input().current.canvas)) {
        look.tint = Multiply(look.tint, PRESSED_TINT);
        look.yOffset += PRESSED_OFFSET;
    }
    return look;
}

int Button::PointerOrder() const {
    const Canvas* c = canvas_.Get();
    return c != nullptr ? c->PointerOrderOf(treeIndex_, true) : 0;
}

}  // namespace platform
