#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

class Entity;

// For the load checks of component types (TypeBuilder::Needs): the entity's Animator has a
// controller with every one of the states; false with a message naming the entity, the
// controller and the missing state.
bool NeedStates(const Entity* entity, std::initializer_list<std::string_view> states,
                std::string& error);
bool NeedState(const Entity* entity, std::string_view state, std::string& error);

}  // namespace platform
