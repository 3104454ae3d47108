/*
 * Lists the SVG files below the sprites folder, sorts them by name and numbers them from 1,
 * filling the containers only after the whole walk succeeded.
 */
#include "platform/render/sprite_catalog.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

namespace platform {

namespace fs = std::filesystem;

bool SpriteCatalog::Scan(const std::string& assetsDir, std::string& error) {
    names_.clear();
    paths_.clear();
    ids_.clear();
    const fs::path root = fs::path(assetsDir) / "sprites";
    std::error_code code;
    if (!fs::exists(root, code)) return true;

    std::vector<std::pair<std::string, std::string>> found;  // name, path
    fs::recursive_directory_iterator it(root, code);
    for (; !code && it != fs::recursive_directory_iterator(); it.increment(code)) {
        const fs::path& path = it->path();
        if (!it->is_regular_file(code) || path.extension() != ".svg") continue;
        fs::path name = path.lexically_relative(root);
        // sprites/enemies/runner.svg becomes "enemies/runner", with forward slashes on every
        // platform.
        name.replace_extension();
        found.emplace_back(name.generic_string(), path.string());
    }
    if (code) {
        error = root.string() + ": cannot list the sprites: " + code.message();
        return false;
    }
    // Directory order is unspecified, so this sort is what makes the ids repeatable.
    std::sort(found.begin(), found.end());
    for (auto& [name, path] : found) {
        names_.push_back(name);
        paths_.push_back(std::move(path));
        // Taken after the push, the size gives the first name id 1, which NameOf and PathOf turn
        // back into index 0.
        ids_.emplace(std::move(name), static_cast<SpriteId>(names_.size()));
    }
    return true;
}

SpriteId SpriteCatalog::IdOf(const std::string& name) const {
    const auto it = ids_.find(name);
    return it == ids_.end() ? NO_SPRITE : it->second;
}

}  // namespace platform
