/*
 * Numbers component types 1, 2, 3 in order of first request, so ComponentCast can index its offset
 * tables by them.
 */
#include "platform/entity/component_cast.h"

#include <typeindex>
#include <unordered_map>

namespace platform {

std::uint32_t ComponentTypeNumber(const std::type_info& type) {
    static std::unordered_map<std::type_index, std::uint32_t> numbers;
    const auto [it, added] =
        numbers.try_emplace(std::type_index(type), static_cast<std::uint32_t>(numbers.size() + 1));
    return it->second;
}

}  // namespace platform
