/*
 * Wraps the usual HUD changes to labels, mask fills and visibility. Each helper resolves its
 * EntityRef on every call and does nothing, or returns null, zero or false, when the target is
 * missing.
 */
#include "ui/hud_controls.h"

#include "platform/engine/engine.h"
#include "platform/entity/entity.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace hud {

platform::Text* LabelOf(const platform::Entity* entity) {
    return entity != nullptr ? entity->GetComponentInChildren<platform::Text>(true) : nullptr;
}

void SetLabel(platform::EntityRef entity, std::string text) {
    if (platform::Text* label = LabelOf(entity.Get())) label->text = std::move(text);
}

// Points into the label itself, so use it at once and don't keep it: it changes with the label and
// dies with it.
const std::string* LabelText(platform::EntityRef entity) {
    const platform::Text* label = LabelOf(entity.Get());
    return label != nullptr ? &label->text : nullptr;
}

namespace {
platform::Image* MaskImage(platform::EntityRef entity) {
    platform::Entity* e = entity.Get();
    platform::Entity* mask = e != nullptr ? e->FindChild("Mask") : nullptr;
    return mask != nullptr ? mask->GetComponent<platform::Image>() : nullptr;
}
}  // namespace

void SetMaskFill(platform::EntityRef entity, float fraction) {
    if (platform::Image* image = MaskImage(entity)) image->fillAmount = fraction;
}

// Zero can mean an empty fill or a missing image.
float MaskFill(platform::EntityRef entity) {
    const platform::Image* image = MaskImage(entity);
    return image != nullptr ? image->fillAmount : 0.0f;
}

// Reads the entity's own flag only; one under a hidden parent still counts as shown.
bool IsShown(platform::EntityRef entity) {
    const platform::Entity* e = entity.Get();
    return e != nullptr && e->ActiveSelf();
}

void SetShown(platform::EntityRef entity, bool shown) {
    if (platform::Entity* e = entity.Get()) e->SetActive(shown);
}

void Toggle(platform::EntityRef entity) {
    // Flips that same own flag, whatever the parents' state.
    if (platform::Entity* e = entity.Get()) e->SetActive(!e->ActiveSelf());
}

void SetChildShown(platform::EntityRef entity, std::size_t index, bool shown) {
    platform::Entity* e = entity.Get();
    // A missing entity and a missing child are both ignored.
    if (platform::Entity* child = e != nullptr ? e->Child(index) : nullptr) child->SetActive(shown);
}

bool IsChildShown(platform::EntityRef entity, std::size_t index) {
    const platform::Entity* e = entity.Get();
    const platform::Entity* child = e != nullptr ? e->Child(index) : nullptr;
    return child != nullptr && child->ActiveSelf();
}

void ShowAdvertisementIfReady() {
    platform::AdProvider& ads = platform::GetEngine().Ads();
    if (ads.IsReady()) ads.Show();
}

}  // namespace hud
