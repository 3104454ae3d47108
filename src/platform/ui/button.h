#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/pointer_router.h"
#include "platform/entity/component.h"
#include "platform/entity/entity_ref.h"
#include "platform/registry/op_arg.h"
#include "platform/ui/control_pointer.h"
#include "platform/ui/graphic.h"

namespace platform {

struct TypeInfo;
struct OpInfo;

// One call a button makes when clicked: an operation of a component on a target entity, with
// its argument. Read from data as {"target": path, "component": type, "op": name, "arg": 3}
// and checked when the file loads.
struct ButtonBinding {
    EntityRef target;
    const TypeInfo* component = nullptr;
    const OpInfo* op = nullptr;
    OpArg arg;
    std::string description;  // "ButtonManager.Replay()", for messages
};

// A clickable control on a canvas. Its rectangle (its UIRect) takes the pointer; a press that
// is released inside it clicks: the game's click sound, then every binding in order. While
// pressed and under the pointer its graphics and everything below it draw darker and 4 px
// lower; while not interactable they draw grey at 60% opacity and it ignores the pointer
// (still keeping presses from the battlefield).
// Every button takes presses over at least this square of canvas pixels (about 9 mm on a
// 6.5-inch phone), centred on its rectangle, even where its picture is smaller.
inline constexpr float MIN_TOUCH_SIZE = 110.0f;

class Button : public Component, public PointerControl {
public:
    bool interactable = true;
    std::vector<ButtonBinding> onClick;

    // Set by the game to play its click; called on every click.
    static inline std::function<void()> clickSound;

    static constexpr Color PRESSED_TINT{0.8f, 0.8f, 0.8f, 1.0f};
    static constexpr float PRESSED_OFFSET = 4.0f;
    static constexpr Color DISABLED_TINT{0.54f, 0.54f, 0.54f, 0.6f};

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void Press();
    void Release(bool inside);
    // Plays the click sound and calls the bindings, as a released press does.
    void Click();
    bool IsPressed() const { return pressed_; }
    // Over its touch area: its rectangle, grown to MIN_TOUCH_SIZE where it is smaller.
    bool ContainsPoint(Vec2 canvas) const;

    // Used by the canvas walks.
    UiLook ApplyLook(UiLook look) const;
    void SetTreeIndex(int index) { treeIndex_ = index; }

    bool HitTest(Vec2 canvas) const override { return ContainsPoint(canvas); }
    bool HitsPicture(Vec2 canvas) const override;
    bool IsPartOfButton() const override { return true; }
    int PointerOrder() const override;
    void OnControlPress() override { pointer_.Press(GetEntity()); }
    void OnControlRelease(bool /*inside*/) override { pointer_.Release(GetEntity()); }

private:
    ComponentRef<Canvas> canvas_;
    ControlPointer pointer_;
    int treeIndex_ = -1;
    bool pressed_ = false;
    bool registered_ = false;
};

}  // namespace platform
