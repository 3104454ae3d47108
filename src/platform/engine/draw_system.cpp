/*
 * Runs through the registered drawables in the order they were added, to arrange or to draw; it
 * holds bare pointers, so each must be removed before it is destroyed.
 */
#include "platform/engine/draw_system.h"

#include <algorithm>

namespace platform {

void DrawSystem::Add(Drawable& drawable) {
    drawables_.push_back(&drawable);
}

void DrawSystem::Remove(Drawable& drawable) {
    auto it = std::find(drawables_.begin(), drawables_.end(), &drawable);
    if (it != drawables_.end()) drawables_.erase(it);
}

void DrawSystem::Arrange() {
    for (Drawable* d : drawables_) d->Arrange();
}

void DrawSystem::Collect(DrawList& list) {
    for (Drawable* d : drawables_) d->Draw(list);
}

}  // namespace platform
