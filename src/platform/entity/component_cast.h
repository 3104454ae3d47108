#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <typeinfo>
#include <vector>

#include "platform/entity/component.h"

namespace platform {

// The dense number (from 1) of a component's dynamic type; 0 is never given.
std::uint32_t ComponentTypeNumber(const std::type_info& type);

// dynamic_cast of a component, remembered per dynamic type. dynamic_cast walks the class tree and
// compares type names on every call, while the engine asks the same questions of the same few
// dozen component types every frame; without virtual bases the answer is a fixed offset.
template <class T>
T* ComponentCast(Component* c) {
    constexpr std::ptrdiff_t UNKNOWN = std::numeric_limits<std::ptrdiff_t>::min();
    constexpr std::ptrdiff_t NOT_A = std::numeric_limits<std::ptrdiff_t>::max();
    if (c == nullptr) return nullptr;
    const std::uint32_t number = c->TypeNumber();
    if (number == 0) return dynamic_cast<T*>(c);
    static std::vector<std::ptrdiff_t> offsets;
    if (offsets.size() <= number) offsets.resize(number + 1, UNKNOWN);
    std::ptrdiff_t& offset = offsets[number];
    if (offset == UNKNOWN) {
        T* t = dynamic_cast<T*>(c);
        offset = t == nullptr ? NOT_A : reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c);
    }
    return offset == NOT_A ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
}

template <class T>
const T* ComponentCast(const Component* c) {
    return ComponentCast<T>(const_cast<Component*>(c));
}

}  // namespace platform
