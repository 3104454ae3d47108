#include "platform/registry/load_context.h"

#include "platform/entity/entity.h"
#include "platform/entity/world.h"

namespace platform {

bool LoadContext::RunFixups(std::string& error) {
    for (auto& pending : fixups_) {
        std::string problem;
        if (!pending.fixup(problem)) {
            error = file_ + ": " + pending.where + ": " + problem;
            return false;
        }
    }
    fixups_.clear();
    return true;
}

Entity* LoadContext::ResolvePath(const std::string& path, Entity* from) const {
    if (path.empty()) return nullptr;
    if (path.front() == '/') {
        const std::string_view rest = std::string_view(path).substr(1);
        const auto slash = rest.find('/');
        for (Entity* root : builtRoots_) {
            if (root->Name() != rest.substr(0, slash)) continue;
            if (slash == std::string_view::npos) return root;
            if (Entity* found = root->FindDescendant(rest.substr(slash + 1))) return found;
        }
        return World::Current()->FindPath(path);
    }
    if (path.rfind("~/", 0) == 0) return root_ != nullptr ? root_->FindDescendant(path.substr(2)) : nullptr;
    if (path == "~") return root_;
    return from != nullptr ? from->FindDescendant(path) : nullptr;
}

}  // namespace platform
