#pragma once

#include <cstddef>
#include <string>

#include "platform/entity/entity.h"
#include "platform/registry/registry.h"

namespace platform {

// Pieces of the load checks of component types (TypeBuilder::Needs): each returns what it looked
// for, or nullptr / false with a message naming the entity path and what is missing, so that a
// template that lost a child or a state fails its load instead of the game failing quietly later.

// The child at the index, which must carry the component type when one is named.
const Entity* NeedChild(const Entity* parent, std::size_t index, std::string& error);
template <class C>
const Entity* NeedChildWith(const Entity* parent, std::size_t index, std::string& error) {
    const Entity* child = NeedChild(parent, index, error);
    if (child == nullptr || child->GetComponent<C>() != nullptr) return child;
    const TypeInfo* type = Registry::Get().Find(std::type_index(typeid(C)));
    error = child->Path() + " (child " + std::to_string(index) + " of " + parent->Path() +
            ") has no " + (type != nullptr ? type->name : "such") + " component";
    return nullptr;
}

// The entity's Animator has every one of the states.
bool NeedStates(const Entity* entity, std::initializer_list<std::string_view> states,
                std::string& error);
bool NeedState(const Entity* entity, std::string_view state, std::string& error);

}  // namespace platform
