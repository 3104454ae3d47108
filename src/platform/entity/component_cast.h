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

namespace cast_detail {
inline constexpr std::ptrdiff_t UNKNOWN = std::numeric_limits<std::ptrdiff_t>::min();
inline constexpr std::ptrdiff_t NOT_A = std::numeric_limits<std::ptrdiff_t>::max();

// Per dynamic type number: the offset of the T inside it, NOT_A, or UNKNOWN until asked.
template <class T>
std::vector<std::ptrdiff_t>& Offsets() {
    static std::vector<std::ptrdiff_t> offsets;
    return offsets;
}
}  // namespace cast_detail

// dynamic_cast of a component, remembered per dynamic type. dynamic_cast walks the class tree and
// compares type names on every call, while the engine asks the same questions of the same few
// dozen component types every frame; without virtual bases the answer is a fixed offset.
template <class T>
T* ComponentCast(Component* c) {
    using namespace cast_detail;
    if (c == nullptr) return nullptr;
    const std::uint32_t number = c->TypeNumber();
    if (number == 0) return dynamic_cast<T*>(c);
    std::vector<std::ptrdiff_t>& offsets = Offsets<T>();
    if (offsets.size() <= number) offsets.resize(number + 1, UNKNOWN);
    std::ptrdiff_t& offset = offsets[number];
    if (offset == UNKNOWN) {
        T* t = dynamic_cast<T*>(c);
        offset = t == nullptr ? NOT_A : reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c);
    }
    return offset == NOT_A ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
}

// Whether a component of this type number was found not to be a T (0: not known).
template <class T>
bool KnownNotA(std::uint32_t number) {
    const std::vector<std::ptrdiff_t>& offsets = cast_detail::Offsets<T>();
    return number != 0 && number < offsets.size() && offsets[number] == cast_detail::NOT_A;
}

template <class T>
const T* ComponentCast(const Component* c) {
    return ComponentCast<T>(const_cast<Component*>(c));
}

}  // namespace platform
