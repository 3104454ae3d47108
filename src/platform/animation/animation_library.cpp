/*
 * Loads animation controllers by name and shares one read-only copy per file path. A request
 * passes the name check, then the cache, and only then goes to the disk.
 */
#include "platform/animation/animation_library.h"

#include <map>

#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"
#include "platform/scene/template_library.h"

namespace platform {

namespace {
// Controllers by file path; pooled entities made during play find theirs here without
// touching the disk.
std::map<std::string, std::shared_ptr<const AnimatorController>>& Cache() {
    static std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
    return cache;
}
}  // namespace

std::shared_ptr<const AnimatorController> LoadAnimatorController(const std::string& name,
                                                                 std::string& error) {
    // Refusing ".." stops a name from stepping up out of the animations folder.
    if (name.empty() || name.find("..") != std::string::npos) {
        error = "expected an animation controller name such as \"towers/normal\"";
        return nullptr;
    }
    if (!HasEngine()) {
        error = "animation controllers load through the engine";
        return nullptr;
    }
    // The full path is the cache key, so the same name under another assets folder is a separate
    // entry.
    const std::string file = GetEngine().AssetsDir() + "/animations/" + name + ".json";
    if (auto it = Cache().find(file); it != Cache().end()) return it->second;
    nlohmann::json document;
    if (!ReadJsonFile(file, document, error)) return nullptr;
    auto controller = ReadAnimatorController(document, name, file, error);
    // A failed load is not cached, so the next request reads the file again.
    if (controller != nullptr) Cache().emplace(file, controller);
    return controller;
}

}  // namespace platform
