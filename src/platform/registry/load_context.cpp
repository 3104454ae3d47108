/*
 * Completes a load once its entities exist: runs the queued fixups and checks, and turns entity
 * paths into entities for them. Both stop or return null at the first thing missing, and RunFixups
 * adds file and place to the message.
 */
#include "platform/registry/load_context.h"

#include "platform/entity/entity.h"
#include "platform/entity/world.h"

namespace platform {

bool LoadContext::RunFixups(std::string& error) {
    for (auto* list : {&fixups_, &checks_}) {
        // A fixup must not queue another one into the list being walked, since growing the vector
        // would invalidate this loop.
        for (auto& pending : *list) {
            std::string problem;
            if (!pending.fixup(problem)) {
                error = file_ + ": " + pending.where + ": " + problem;
                return false;
            }
        }
    }
    fixups_.clear();
    checks_.clear();
    return true;
}

Entity* LoadContext::ResolvePath(const std::string& path, Entity* from) const {
    if (path.empty()) return nullptr;
    if (path.front() == '/') {
        if (builtRoots_.empty()) return World::Current()->FindPath(path);
        const std::string_view rest = std::string_view(path).substr(1);
        const auto slash = rest.find('/');
        auto under = [&](Entity* root) -> Entity* {
            // For "/A/B/C" the root must be named "A" and "B/C" is looked up below it. For "/A"
            // there is no second slash, so the whole rest is the name and the root itself is the
            // answer.
            if (root == nullptr || root->Name() != rest.substr(0, slash)) return nullptr;
            if (slash == std::string_view::npos) return root;
            return root->FindDescendant(rest.substr(slash + 1));
        };
        // Roots of this load come first, so they win over a persistent root of the same name.
        for (Entity* root : builtRoots_) {
            if (Entity* found = under(root)) return found;
        }
        // A scene replaces every root that is not persistent, so a reference into the rest of the
        // old scene would silently read empty once the load is done.
        World& world = *World::Current();
        for (const EntityRef& ref : world.Roots()) {
            Entity* root = world.Resolve(ref);
            if (root == nullptr || !world.IsPersistent(*root)) continue;
            if (Entity* found = under(root)) return found;
        }
        return nullptr;
    }
    if (path.rfind("~/", 0) == 0)
        return root_ != nullptr ? root_->FindDescendant(path.substr(2)) : nullptr;
    if (path == "~") return root_;
    return from != nullptr ? from->FindDescendant(path) : nullptr;
}

}  // namespace platform
