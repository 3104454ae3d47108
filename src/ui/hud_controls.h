#pragma once

#include <string>
#include <string_view>

#include "platform/entity/entity_ref.h"

namespace platform {
class Entity;
class Text;
}  // namespace platform

// Small helpers for the HUD's scene entities: labels, fills and visibility. Every helper
// tolerates a missing entity, since the interface may be torn down while they run.
namespace hud {

// The first label on the entity or among its children, shown or not.
platform::Text* LabelOf(const platform::Entity* entity);
void SetLabel(platform::EntityRef entity, std::string text);
// The label's text, or null when the entity or its label is missing.
const std::string* LabelText(platform::EntityRef entity);
// The fill of the image on the entity's child "Mask".
void SetMaskFill(platform::EntityRef entity, float fraction);
float MaskFill(platform::EntityRef entity);

bool IsShown(platform::EntityRef entity);
void SetShown(platform::EntityRef entity, bool shown);
void Toggle(platform::EntityRef entity);
void SetChildShown(platform::EntityRef entity, std::size_t index, bool shown);
bool IsChildShown(platform::EntityRef entity, std::size_t index);

// The HUD's pause, replay and leave buttons show an advertisement when one is ready.
void ShowAdvertisementIfReady();

}  // namespace hud
