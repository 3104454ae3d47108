#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

// A sprite named in data ("towers/normal"), resolved to the renderer's id when loaded.
struct SpriteRef {
    std::string name;
    std::uint32_t id = 0;
    bool operator==(const SpriteRef& o) const { return name == o.name; }
};

// A sound clip named in data ("sfx/button_click"), resolved to the audio device's id.
struct ClipRef {
    std::string name;
    std::uint32_t id = 0;
};

// How loaders turn names into ids; the engine installs the renderer's and the audio device's.
// A lookup returns false when the name is unknown.
struct AssetLookups {
    std::function<bool(const std::string&, std::uint32_t&)> sprite;
    std::function<bool(const std::string&, std::uint32_t&)> clip;
    static AssetLookups& Get();
};

}  // namespace platform
