#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/draw_list.h"

namespace platform {

// The sprite names of an assets folder: every SVG file below assetsDir/sprites, named by its
// path there without the extension ("enemies/runner"). Names are interned to ids 1..n in name
// order, so the same assets always give the same ids.
class SpriteCatalog {
public:
    // A missing sprites folder gives an empty catalog; a folder that cannot be read is an error.
    bool Scan(const std::string& assetsDir, std::string& error);

    SpriteId IdOf(const std::string& name) const;  // NO_SPRITE when unknown
    bool Has(const std::string& name) const { return IdOf(name) != NO_SPRITE; }
    std::size_t Count() const { return names_.size(); }
    // Names and file paths by id; ids run from 1 to Count().
    const std::string& NameOf(SpriteId id) const { return names_.at(id - 1); }
    const std::string& PathOf(SpriteId id) const { return paths_.at(id - 1); }

private:
    std::vector<std::string> names_;
    std::vector<std::string> paths_;
    std::unordered_map<std::string, SpriteId> ids_;
};

}  // namespace platform
