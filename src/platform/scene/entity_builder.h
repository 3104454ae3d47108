#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace platform {

class Entity;
class LoadContext;

// The deepest an entity may sit below its scene root (the shipped scenes need 8).
inline constexpr int MAX_ENTITY_DEPTH = 32;

// Turns one entity object of a scene or template file into an inactive entity tree (its
// components made and their fields set, nothing awake yet). On a problem it returns nullptr
// with a message naming the entity path and the field; the caller destroys what was made.
Entity* BuildEntity(const nlohmann::json& object, Entity* parent, LoadContext& ctx,
                    std::string& error);

// Layer names usable in data instead of numbers.
int LayerFromName(const std::string& name);  // -1 when unknown
void AddLayerName(const std::string& name, int layer);

}  // namespace platform
