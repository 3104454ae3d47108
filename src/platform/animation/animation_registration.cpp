/*
 * Registers Animator so that its operations can be called, and its controller set, by name.
 * Reading the controller field loads the controller at once, while the check of its targets waits
 * until the tree exists.
 */
#include "platform/animation/animation.h"
#include "platform/entity/entity.h"
#include "platform/registry/load_context.h"
#include "platform/registry/type_builder.h"

namespace platform {

namespace {

// Reads the controller by name and, once the file's tree is built, checks that every child
// the controller animates is there.
bool ReadController(Component& c, const nlohmann::json& j, LoadContext& ctx, std::string& error) {
    if (!j.is_string()) return error = "expected an animation controller name", false;
    auto& animator = static_cast<Animator&>(c);
    if (!animator.SetController(j.get<std::string>(), error)) return false;
    Entity* owner = ctx.Current();
    // The children may not be built yet while the field is being read, so the path check is
    // deferred. The lambda holds the animator by reference and the owner as a plain pointer, so
    // both must still exist when it runs.
    ctx.Defer("Animator.controller", [&animator, owner](std::string& problem) {
        const AnimatorController& data = *animator.Controller();
        for (const std::string& path : data.targets) {
            if (owner != nullptr && owner->FindDescendant(path) == nullptr) {
                problem = data.file + ": animation \"" + data.name + "\" names \"" + path +
                          "\", which is not below " + owner->Path();
                return false;
            }
        }
        return true;
    });
    return true;
}

}  // namespace

void RegisterAnimationComponents() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    Register<Animator>("Animator")
        .Op("Play", &Animator::Play)
        .Op("SetTrigger", &Animator::SetTrigger)
        .Op("CurrentState", &Animator::CurrentState);
    // The field is added by hand because it needs ReadController: setting it must load the file
    // and queue the target check, not just store a string.
    TypeInfo& info = Registry::Get().Add("Animator", std::type_index(typeid(Animator)), {});
    info.fields.push_back({"controller", ReadController});
}

}  // namespace platform
