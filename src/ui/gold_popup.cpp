/*
 * Shows an amount of gold as a label that rises and fades. GoldPopups::Start builds a pool on a
 * child entity, and the static Show finds that pool through the canvas name, takes a popup, and
 * sets its text and place before activating it. OnEnable then notes the origin and time, from
 * which GoldPopup::Update works out height and alpha until it deactivates its own entity.
 */
#include "ui/gold_popup.h"

#include <algorithm>
#include <string>

#include "platform/entity/entity.h"
#include "platform/entity/world.h"
#include "platform/registry/type_builder.h"
#include "platform/time/game_time.h"
#include "platform/ui/text.h"
#include "pools/object_pooler.h"
#include "ui/screen_controls.h"

namespace {
// The canvas that draws the health bars holds the popups too.
constexpr const char* POPUP_CANVAS = "CanvasHealthBar";
}  // namespace

void GoldPopup::OnEnable() {
    origin_ = GetEntity().Position();
    shownAt_ = platform::Time().time;
    // A reused popup still has the alpha its last fade left, so it is made opaque again.
    if (auto* label = GetEntity().GetComponent<platform::Text>()) label->color.a = 1.0f;
}

void GoldPopup::Update() {
    const float t = static_cast<float>(platform::Time().time - shownAt_) / LIFETIME;
    if (t >= 1.0f) {
        GetEntity().SetActive(false);
        return;
    }
    const float f = std::clamp(t, 0.0f, 1.0f);
    // Computed from the origin and not added up, so the frame rate does not alter the path. At
    // 0.45 seconds f is 0.5: the label is 0.35 units up with an alpha of 0.875.
    GetEntity().SetPosition({origin_.x, origin_.y + RISE * f, origin_.z});
    // Fully readable for most of its rise, then gone quickly.
    if (auto* label = GetEntity().GetComponent<platform::Text>()) label->color.a = 1.0f - f * f * f;
}

void GoldPopups::Start() {
    platform::Entity& holder = GetEntity().GetWorld().CreateEntity("GoldPopupPooler");
    holder.SetParent(&GetEntity(), false);
    auto* pool = holder.AddComponent<ObjectPooler>();
    pool->PooledObject = popupTemplate;
    pool->Initialize();
    pool_ = holder.GetRef<ObjectPooler>();
}

void GoldPopups::Show(platform::Vec3 at, float amount) {
    // A null at one step carries through the rest, so a missing world, canvas, component, pool or
    // popup ends in the same quiet return.
    platform::World* world = platform::World::Current();
    platform::Entity* canvas = world != nullptr ? world->Find(POPUP_CANVAS) : nullptr;
    const GoldPopups* popups = canvas != nullptr ? canvas->GetComponent<GoldPopups>() : nullptr;
    ObjectPooler* pool = popups != nullptr ? popups->pool_.Get() : nullptr;
    platform::Entity* popup = pool != nullptr ? pool->GetPooledObject() : nullptr;
    if (popup == nullptr) return;
    if (auto* label = popup->GetComponent<platform::Text>())
        label->text = "+" + screen::NumberText(amount);
    // The position must be set before activation, because OnEnable takes it as the origin; the
    // other way round the popup could rise from where it was last used.
    popup->SetPosition(at);
    popup->SetActive(true);
}

void RegisterGoldPopupComponents() {
    platform::Register<GoldPopup>("GoldPopup");
    platform::Register<GoldPopups>("GoldPopups").Field("popupTemplate", &GoldPopups::popupTemplate);
}
