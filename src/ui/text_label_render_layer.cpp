/*
 * Reads the parent's drawing order once, in Start, so later changes to it do not reach the label.
 */
#include "ui/text_label_render_layer.h"

#include "platform/entity/entity.h"
#include "platform/ui/graphic.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text.h"

void TextLabelRenderLayer::Start() {
    auto* label = GetEntity().GetComponent<platform::Text>();
    platform::Entity* parent = GetEntity().Parent();
    if (label == nullptr || parent == nullptr) return;
    // A sprite is preferred to a UI graphic; with its order at 5, the label gets 6.
    if (const auto* sprite = parent->GetComponent<platform::SpriteRenderer>()) {
        label->sortingOrder = sprite->sortingOrder + 1;
    } else if (const auto* graphic = parent->GetComponent<platform::UiGraphic>()) {
        label->sortingOrder = graphic->sortingOrder + 1;
    }
}
