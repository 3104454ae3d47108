/*
 * Checks that an entity can play the states its component relies on, and puts the reason in error
 * when it cannot. NeedStates runs NeedState for each name and stops at the first failure, so the
 * message tells of one missing state at a time.
 */
#include "platform/animation/state_checks.h"

#include "platform/animation/animator.h"
#include "platform/entity/entity.h"

namespace platform {

bool NeedState(const Entity* entity, std::string_view state, std::string& error) {
    const Animator* animator = entity != nullptr ? entity->GetComponent<Animator>() : nullptr;
    if (animator == nullptr || animator->Controller() == nullptr) {
        // A null entity lands here too and has no path to print.
        error = (entity != nullptr ? entity->Path() : std::string("the animated entity")) +
                " has no Animator with a controller, which should play \"" + std::string(state) +
                "\"";
        return false;
    }
    if (animator->Controller()->FindState(state) >= 0) return true;
    // entity cannot be null here, since an animator was found on it.
    error = entity->Path() + ": the animation controller \"" + animator->Controller()->name +
            "\" has no state \"" + std::string(state) + "\"";
    return false;
}

bool NeedStates(const Entity* entity, std::initializer_list<std::string_view> states,
                std::string& error) {
    for (std::string_view state : states) {
        if (!NeedState(entity, state, error)) return false;
    }
    return true;
}

}  // namespace platform
