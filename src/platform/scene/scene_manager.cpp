/*
 * Reads the scene list and turns scene files into live entities, spread over frames or all at
 * once. LoadAsync queues a load, and Step() advances the front one through StepLoad, which reads
 * the file, builds its roots inactive and hands over to Finish for the swap. LoadNow drives the
 * same steps in a loop. Failures found while reading, building or resolving references end in
 * Fail, which removes the new roots and leaves the old scene standing. The scene numbers and the
 * load count change only after a completed swap.
 */
#include "platform/scene/scene_manager.h"

#include <limits>

#include "platform/entity/entity.h"
#include "platform/entity/world.h"
#include "platform/log/log.h"
#include "platform/registry/load_context.h"
#include "platform/scene/entity_builder.h"
#include "platform/scene/template_library.h"

namespace platform {

namespace {
SceneManager* manager = nullptr;
// Callers hold raw pointers from LoadAsync, so a finished load stays readable until eight later
// ones have finished through Step().
constexpr std::size_t KEEP_FINISHED = 8;
}  // namespace

SceneManager* Scenes() {
    return manager;
}
void SetScenes(SceneManager* m) {
    manager = m;
}

SceneManager::SceneManager(std::string scenesDir, TemplateLibrary& templates)
    : dir_(std::move(scenesDir)), templates_(templates) {}

bool SceneManager::LoadList(std::string& error) {
    const std::string path = dir_ + "/scenes.json";
    nlohmann::json list;
    if (!ReadJsonFile(path, list, error)) return false;
    if (!list.is_object() || !list.contains("scenes") || !list["scenes"].is_array()) {
        error = path + ": expected {\"scenes\": [...]}";
        return false;
    }
    // Cleared only once the file has the right shape, so an unreadable list leaves the earlier one
    // in place. Pointers returned by Find() end here.
    scenes_.clear();
    for (std::size_t i = 0; i < list["scenes"].size(); ++i) {
        const auto& s = list["scenes"][i];
        // value() throws on anything but an object, hence the test first. A missing number or file
        // becomes null and is refused below, while a missing name becomes empty text and passes.
        const nlohmann::json number =
            s.is_object() ? s.value("number", nlohmann::json()) : nlohmann::json();
        const nlohmann::json file =
            s.is_object() ? s.value("file", nlohmann::json()) : nlohmann::json();
        const nlohmann::json name =
            s.is_object() ? s.value("name", nlohmann::json("")) : nlohmann::json();
        // The range is tested as long long before the narrowing to int, so 2147483648 is refused
        // instead of turning into another number.
        const bool fits = number.is_number_integer() && number.get<long long>() >= 0 &&
                          number.get<long long>() <= std::numeric_limits<int>::max();
        if (!fits || !file.is_string() || !name.is_string()) {
            error = path + ": scenes[" + std::to_string(i) +
                    "]: needs a \"number\" from 0 to 2147483647, a text \"file\" and, if it has a "
                    "\"name\", a text one";
            return false;
        }
        scenes_.push_back({number.get<int>(), name.get<std::string>(), file.get<std::string>()});
    }
    return true;
}

const SceneInfo* SceneManager::Find(int number) const {
    // With duplicate numbers the first entry in the list wins.
    for (const auto& s : scenes_) {
        if (s.number == number) return &s;
    }
    return nullptr;
}

const SceneInfo* SceneManager::Find(const std::string& name) const {
    for (const auto& s : scenes_) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

SceneLoad* SceneManager::LoadAsync(int number) {
    const SceneInfo* info = Find(number);
    if (info == nullptr) {
        LogError("there is no scene number %d", number);
        return nullptr;
    }
    return Begin(*info);
}

SceneLoad* SceneManager::LoadAsync(const std::string& name) {
    const SceneInfo* info = Find(name);
    if (info == nullptr) {
        LogError("there is no scene named \"%s\"", name.c_str());
        return nullptr;
    }
    return Begin(*info);
}

SceneLoad* SceneManager::Begin(const SceneInfo& info) {
    auto load = std::make_unique<SceneLoad>();
    // A copy, so reloading the scene list does not disturb a load under way.
    load->scene_ = info;
    SceneLoad* raw = load.get();
    loads_.push_back(std::move(load));
    return raw;
}

// Steps its own load to the end even when others are queued before it; those stay queued and go on
// in later Step() calls.
bool SceneManager::LoadNow(int number, std::string& error) {
    SceneLoad* load = LoadAsync(number);
    if (load == nullptr) {
        error = "there is no scene number " + std::to_string(number);
        return false;
    }
    while (!load->IsDone()) StepLoad(*load);
    // Read the outcome before the load is freed.
    const bool failed = load->Failed();
    if (failed) error = load->Error();
    // Matched by address, because earlier loads may stand before it in the queue. It skips
    // finished_, so no pointer to it may be kept.
    std::erase_if(loads_, [load](const auto& l) { return l.get() == load; });
    return !failed;
}

bool SceneManager::IsLoading() const {
    return !loads_.empty();
}

void SceneManager::Step() {
    // One load at a time, in the order asked; a second load waits for the first.
    if (loads_.empty()) return;
    SceneLoad& load = *loads_.front();
    StepLoad(load);
    if (load.IsDone()) {
        finished_.push_back(std::move(loads_.front()));
        loads_.erase(loads_.begin());
        if (finished_.size() > KEEP_FINISHED) finished_.erase(finished_.begin());
    }
}

// Reading and building the first root share one call, so a file with three roots takes four calls,
// the last being Finish. A failed read or build returns false although the load is done, so
// callers test IsDone() and not this result.
bool SceneManager::StepLoad(SceneLoad& load) {
    if (load.done_) return true;
    const std::string path = dir_ + "/" + load.scene_.file;
    if (!load.read_) {
        std::string error;
        if (!ReadJsonFile(path, load.document_, error)) return Fail(load, error), false;
        if (!load.document_.is_object() || !load.document_.contains("entities") ||
            !load.document_["entities"].is_array()) {
            return Fail(load, path + ": expected {\"entities\": [...]}"), false;
        }
        load.context_ = std::make_shared<LoadContext>(path, &templates_);
        load.read_ = true;
    }
    const auto& roots = load.document_["entities"];
    if (load.next_ < roots.size()) {
        std::string error;
        load.context_->SetRoot(nullptr);
        Entity* root = BuildEntity(roots[load.next_], nullptr, *load.context_, error);
        if (root == nullptr) return Fail(load, path + ": " + error), false;
        load.context_->AddBuiltRoot(root);
        load.built_.push_back(root);
        ++load.next_;
        // The extra one in the divisor leaves room for the Finish step: with three roots the
        // values are 0.225, 0.45 and 0.675, then Finish sets 1.
        load.progress_ =
            0.9f * static_cast<float>(load.next_) / static_cast<float>(roots.size() + 1);
        return false;
    }
    Finish(load);
    return true;
}

void SceneManager::Finish(SceneLoad& load) {
    World& world = *World::Current();
    // A bad reference stops the load before anything of the old scene is touched.
    std::string error;
    if (!load.context_->RunFixups(error)) return Fail(load, error);
    // The new roots are kept aside while the old scene goes, then woken in file order.
    std::vector<EntityRef> fresh;
    for (Entity* e : load.built_) fresh.push_back(e->Ref());
    // The new roots have no parent and so are skipped among the world's roots. The rest are
    // collected first, because destroying entities while walking the root list would change it
    // underfoot.
    std::vector<EntityRef> doomed;
    for (const auto& ref : world.Roots()) {
        if (std::find(fresh.begin(), fresh.end(), ref) == fresh.end()) doomed.push_back(ref);
    }
    for (const auto& ref : doomed) {
        // Resolved again each time, since destroying one root may already have taken another with
        // it. Persistent roots stay across the change of scene.
        Entity* e = world.Resolve(ref);
        if (e != nullptr && !world.IsPersistent(*e)) world.DestroyImmediate(*e);
    }
    // Waking comes after the old scene is gone, so new components do not meet its entities. A root
    // removed by an earlier one's waking resolves to null and is passed over.
    for (const auto& ref : fresh) {
        if (Entity* e = world.Resolve(ref)) world.ActivateLoaded(*e);
    }
    previous_ = current_;
    current_ = load.scene_.number;
    ++loadCount_;
    load.progress_ = 1.0f;
    load.done_ = true;
    // The load may stay in finished_ for a while, so its bulky parts are dropped now.
    load.document_ = nlohmann::json();
    load.context_.reset();
}

// Also marks the load done with full progress, so that a routine waiting on it resumes; it must
// ask Failed() to tell the two outcomes apart.
void SceneManager::Fail(SceneLoad& load, const std::string& message) {
    for (Entity* e : load.built_) World::Current()->DestroyImmediate(*e);
    load.built_.clear();
    load.failed_ = true;
    load.done_ = true;
    load.progress_ = 1.0f;
    load.error_ = message;
    lastError_ = message;
    LogError("%s", message.c_str());
}

bool SceneManager::CheckFile(const std::string& path, TemplateLibrary& templates,
                             std::string& error) {
    nlohmann::json doc;
    if (!ReadJsonFile(path, doc, error)) return false;
    if (!doc.is_object() || !doc.contains("entities") || !doc["entities"].is_array()) {
        error = path + ": expected {\"entities\": [...]}";
        return false;
    }
    bool ok = true;
    std::vector<Entity*> built;
    LoadContext ctx(path, &templates);
    for (const auto& root : doc["entities"]) {
        ctx.SetRoot(nullptr);
        Entity* e = BuildEntity(root, nullptr, ctx, error);
        if (e == nullptr) {
            error = path + ": " + error;
            ok = false;
            break;
        }
        built.push_back(e);
        ctx.AddBuiltRoot(e);
    }
    // References are resolved only when every root was built, as one root may name another. The
    // roots are destroyed on either outcome.
    if (ok && !ctx.RunFixups(error)) ok = false;
    for (Entity* e : built) World::Current()->DestroyImmediate(*e);
    return ok;
}

}  // namespace platform
