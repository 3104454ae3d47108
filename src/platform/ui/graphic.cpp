/*
 * Places a graphic and hands it to Emit, in one of two ways chosen in OnEnable. Under a canvas,
 * the canvas walk calls DrawOnCanvas with a finished frame and look; without one, the graphic
 * registers as a drawable of its own and Draw places it from its world transform. Pointer input
 * works only under a canvas, where presses go through pointer_ to the entity's components and the
 * nearest button.
 */
#include "platform/ui/graphic.h"

#include <cmath>
#include <numbers>

#include "platform/engine/engine.h"
#include "platform/entity/entity.h"
#include "platform/ui/canvas.h"

namespace platform {

namespace {

// Text sizes are given in reference pixels; in the world they keep the size they have on a
// screen showing 10 units of height (108 pixels per unit).
constexpr float WORLD_UNITS_PER_PIXEL = 10.0f / 1080.0f;
constexpr float DEG_TO_RAD = std::numbers::pi_v<float> / 180.0f;

// Without a UIRect the graphic is one unit square, centred on its entity. Size is kept positive; a
// negative x scale is passed on as flipX instead.
GraphicPlacement WorldPlacement(const Entity& entity) {
    const Transform world = entity.WorldTransform();
    const UIRect* rect = entity.GetComponent<UIRect>();
    const Vec2 pivot = rect != nullptr ? rect->pivot : Vec2{0.5f, 0.5f};
    const Vec2 base = rect != nullptr ? rect->sizeDelta : Vec2{1.0f, 1.0f};
    const Vec2 size{std::fabs(base.x * world.scale.x), std::fabs(base.y * world.scale.y)};
    // The pivot is measured from the top left, so the centre lies right of and below it.
    const Vec2 offset{(0.5f - pivot.x) * size.x, -(0.5f - pivot.y) * size.y};
    const float c = std::cos(world.rotation * DEG_TO_RAD);
    const float s = std::sin(world.rotation * DEG_TO_RAD);
    GraphicPlacement at;
    at.space = DrawSpace::World;
    // Turns the offset with the entity. A 2x1 graphic with pivot (0, 0) has offset (1, -0.5); at
    // 90 degrees its centre lies at (0.5, 1) from the entity.
    at.center = {world.position.x + c * offset.x - s * offset.y,
                 world.position.y + s * offset.x + c * offset.y};
    at.size = size;
    at.rotation = world.rotation;
    at.flipX = world.scale.x < 0.0f;
    at.textScale = WORLD_UNITS_PER_PIXEL * std::fabs(world.scale.y);
    at.z = world.position.z;
    return at;
}

}  // namespace

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

void UiGraphic::OnEnable() {
    Canvas* canvas = FindCanvas(GetEntity());
    canvas_ = canvas != nullptr ? ComponentRef<Canvas>(canvas->EntityHandle(), canvas)
                                : ComponentRef<Canvas>{};
    if (canvas != nullptr) {
        // Not added as a drawable here, since the canvas walk already draws it and it would appear
        // twice.
        if (TakesPointer()) {
            GetEngine().Pointer().AddControl(*this);
            registeredPointer_ = true;
        }
    } else {
        GetEngine().Drawing().Add(*this);
        registeredDrawable_ = true;
    }
}

void UiGraphic::OnDisable() {
    // The flags record what OnEnable really did, so removal does not depend on asking TakesPointer
    // or looking for the canvas again.
    if (registeredPointer_) GetEngine().Pointer().RemoveControl(*this);
    if (registeredDrawable_) GetEngine().Drawing().Remove(*this);
    registeredPointer_ = false;
    registeredDrawable_ = false;
    pointer_.Cancel();
    treeIndex_ = -1;
}

void UiGraphic::Update() {
    pointer_.Drag(GetEntity());
}

void UiGraphic::DrawOnCanvas(std::vector<DrawItem>& out, const LayoutFrame& frame,
                             const UiLook& look, int canvasOrder) {
    GraphicPlacement at;
    at.space = DrawSpace::Canvas;
    // Canvas y runs downward, so a positive yOffset lowers the picture. Only the drawing moves:
    // HitTest works from the frame without it.
    at.center = frame.Center() + Vec2{0.0f, look.yOffset};
    at.size = frame.Size();
    at.rotation = frame.rotation;
    at.flipX = frame.scale.x < 0.0f;
    at.textScale = std::fabs(frame.scale.y);
    // Under a canvas the canvas's order counts; the graphic's own sortingOrder is used only in the
    // world.
    at.sortingOrder = canvasOrder;
    at.tint = Multiply(look.tint, animationTint_);
    Emit(out, at);
}

void UiGraphic::Draw(DrawList& list) {
    GraphicPlacement at = WorldPlacement(GetEntity());
    at.sortingOrder = sortingOrder;
    at.tint = animationTint_;
    Emit(list.world, at);
}

bool UiGraphic::HitTest(Vec2 canvas) const {
    const Canvas* c = canvas_.Get();
    if (c == nullptr || !c->IsActiveAndEnabled()) return false;
    // Tests the exact rectangle, with no minimum touch size as a button has.
    return ComputeFrame(GetEntity(), *c).Contains(canvas);
}

bool UiGraphic::IsPartOfButton() const {
    return NearestButton(GetEntity()) != nullptr;
}

int UiGraphic::PointerOrder() const {
    const Canvas* c = canvas_.Get();
    // Passing false gives the even number of the pair, one below a button with the same tree
    // index.
    return c != nullptr ? c->PointerOrderOf(treeIndex_, false) : 0;
}

void UiGraphic::OnControlPress() {
    pointer_.Press(GetEntity());
}

void UiGraphic::OnControlRelease(bool /*inside*/) {
    pointer_.Release(GetEntity());
}

}  // namespace platform
