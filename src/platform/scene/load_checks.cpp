/*
 * Looks up a child entity by index for load checks and reports an absent parent or child in the
 * message.
 */
#include "platform/scene/load_checks.h"

namespace platform {

const Entity* NeedChild(const Entity* parent, std::size_t index, std::string& error) {
    // Null is accepted, so one lookup's result can feed the next.
    if (parent == nullptr) {
        error = "the entity that should hold child " + std::to_string(index) + " is missing";
        return nullptr;
    }
    const Entity* child = parent->Child(index);
    if (child == nullptr) {
        error = parent->Path() + " has no child " + std::to_string(index) + " (it has " +
                std::to_string(parent->ChildCount()) + ")";
    }
    return child;
}

}  // namespace platform
