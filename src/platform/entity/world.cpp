/*
 * Stores entities in reusable slots and runs their components through activation, per-frame hooks
 * and destruction. A handle matches only while its generation equals its slot's, so destroying an
 * entity empties the handles to it. Components sit in one list of all plus one per frame phase,
 * with live flags kept in parallel and each component remembering its places. Destruction and
 * dropped hooks only blank a place, because a phase may be walking the list; FlushDestroyed closes
 * the gaps and so must run between phases.
 */
#include "platform/entity/world.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>

namespace platform {

namespace {
World* currentWorld = nullptr;

// The first place from i on whose live flag is set, or count. The places that are not live come in
// long runs (a pool's objects, a hidden screen's controls), passed over eight at a time.
std::size_t NextLive(const std::vector<std::uint8_t>& live, std::size_t i, std::size_t count) {
    // From place 3 of 20 this tests 3 to 10, then 11 to 18, and leaves 19 to the single steps
    // below. Only zero or not zero matters, so byte order does not.
    while (i + 8 <= count) {
        std::uint64_t eight;
        std::memcpy(&eight, live.data() + i, sizeof eight);
        if (eight != 0) break;
        i += 8;
    }
    while (i < count && live[i] == 0) ++i;
    return i;
}
}  // namespace

World::World() {
    assert(currentWorld == nullptr && "there is one world");
    currentWorld = this;
}

World::~World() {
    // Runs while currentWorld is still set, so destroy hooks can still resolve their EntityRefs.
    DestroyAll();
    currentWorld = nullptr;
}

World* World::Current() {
    return currentWorld;
}

Entity& World::Allocate(std::string name) {
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    // Taken only after emplace_back, which may move the slots. The entities themselves are on the
    // heap, so references to them survive that growth.
    Slot& slot = slots_[index];
    slot.entity =
        std::make_unique<Entity>(*this, EntityRef{index, slot.generation}, std::move(name));
    ++liveCount_;
    return *slot.entity;
}

Entity& World::CreateEntity(std::string name, Entity* parent) {
    Entity& e = Allocate(std::move(name));
    e.parent_ = parent != nullptr ? parent->Ref() : EntityRef{};
    (parent != nullptr ? parent->children_ : roots_).push_back(e.Ref());
    // Set directly rather than through Propagate, as there are no components to wake yet;
    // AddComponent activates each one as it arrives.
    e.activeInHierarchy_ = parent == nullptr || parent->activeInHierarchy_;
    return e;
}

Entity& World::CreateLoadingEntity(std::string name, Entity* parent, bool activeSelf) {
    Entity& e = Allocate(std::move(name));
    e.parent_ = parent != nullptr ? parent->Ref() : EntityRef{};
    (parent != nullptr ? parent->children_ : roots_).push_back(e.Ref());
    e.activeSelf_ = activeSelf;
    // Stays false even under an active parent, so AddComponent wakes nothing while the tree is
    // being filled. ActivateLoaded later wakes the tree from its root down.
    e.activeInHierarchy_ = false;
    return e;
}

void World::ActivateLoaded(Entity& root) {
    Entity* parent = root.Parent();
    const bool parentActive = parent == nullptr || parent->activeInHierarchy_;
    if (root.activeSelf_ && parentActive) Propagate(root, true);
}

Entity* World::Resolve(EntityRef ref) const {
    if (ref.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[ref.index];
    // A default handle has generation 0, which no slot ever has, so a root's empty parent_
    // resolves to null although index 0 may be in use.
    return slot.generation == ref.generation ? slot.entity.get() : nullptr;
}

// Switches an entity's components first and then its children, parents before descendants. An
// entity already in the wanted state ends the walk, since its subtree already follows it.
void World::Propagate(Entity& entity, bool active) {
    if (active) {
        if (entity.activeInHierarchy_ || !entity.activeSelf_) return;
        entity.activeInHierarchy_ = true;
        for (std::size_t i = 0; i < entity.components_.size(); ++i) {
            entity.components_[i]->Activate();
            if (!entity.activeInHierarchy_) return;  // a component deactivated its own entity
        }
    } else {
        if (!entity.activeInHierarchy_) return;
        entity.activeInHierarchy_ = false;
        for (std::size_t i = 0; i < entity.components_.size(); ++i)
            entity.components_[i]->Deactivate();
    }
    // Children may be added or removed by the hooks, so walk by index over stable handles.
    for (std::size_t i = 0; i < entity.children_.size(); ++i) {
        // A child switched off by its own flag is already inactive and stays so. One pending
        // destruction is left to DestroyNow, which deactivates it.
        Entity* child = Resolve(entity.children_[i]);
        if (child != nullptr && child->activeSelf_ && !child->destroyPending_)
            Propagate(*child, active);
    }
}

void World::RegisterComponent(Component& component) {
    typeNumbers_.push_back(component.typeNumber_);
    // The Update list also starts components, so each is on it until its Start has run.
    constexpr std::uint8_t UNUSED[] = {0, 0, Component::UNUSED_FIXED_UPDATE,
                                       Component::UNUSED_LATE_UPDATE};
    // The zero masks put every component on lists 0 and 1, so typeNumbers_ stays in step with list
    // 0. The other two leave out components already known not to use their hook.
    for (std::size_t i = 0; i < lists_.size(); ++i) {
        if ((component.unused_ & UNUSED[i]) != 0) continue;
        component.listed_[i] = static_cast<std::uint32_t>(lists_[i].size());
        lists_[i].push_back(&component);
        liveFlags_[i].push_back(component.live_ ? 1 : 0);
    }
}

void World::SetLive(Component& component, bool live) {
    component.live_ = live;
    for (std::size_t i = 0; i < lists_.size(); ++i) {
        // A component may be missing from a phase list, either left out at registration or dropped
        // by RunPhase, and then has no flag there.
        if (component.listed_[i] != Component::NOT_LISTED)
            liveFlags_[i][component.listed_[i]] = live ? 1 : 0;
    }
}

Entity* World::Find(std::string_view name) const {
    // The walk calls nothing outside, so one kept stack serves every search.
    std::vector<const Entity*>& stack = findStack_;
    // An earlier search that found its entity may have left entries behind.
    stack.clear();
    // Pushed in reverse so that the first root is popped first: roots A and B go on as B, A.
    // Children land on top, so A's whole subtree is searched before B.
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) {
        if (Entity* e = Resolve(*it)) stack.push_back(e);
    }
    while (!stack.empty()) {
        const Entity* e = stack.back();
        stack.pop_back();
        if (!e->activeInHierarchy_) continue;
        if (e->name_ == name) return const_cast<Entity*>(e);
        for (auto it = e->children_.rbegin(); it != e->children_.rend(); ++it) {
            if (Entity* c = Resolve(*it)) stack.push_back(c);
        }
    }
    return nullptr;
}

Entity* World::FindPath(std::string_view path) const {
    // "/Canvas/HUD/Gold" becomes head "Canvas" and rest "HUD/Gold". Roots may share a name, so a
    // root without the rest does not end the search.
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& ref : roots_) {
        Entity* root = Resolve(ref);
        if (root == nullptr || root->name_ != head) continue;
        if (slash == std::string_view::npos) return root;
        if (Entity* found = root->FindDescendant(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

void World::MarkPersistent(Entity& entity) {
    // UnloadScene tests the persistent flag on roots only, so the entity has to become one.
    entity.SetParent(nullptr, true);
    entity.persistent_ = true;
}

void World::CollectSubtree(Entity& entity, std::vector<Entity*>& out) {
    out.push_back(&entity);
    for (const auto& ref : entity.children_) {
        if (Entity* c = Resolve(ref)) CollectSubtree(*c, out);
    }
}

void World::RemoveFromParentList(Entity& entity) {
    // Reads parent_, so callers must unlink before they change it.
    Entity* parent = Resolve(entity.parent_);
    auto& list = parent != nullptr ? parent->children_ : roots_;
    std::erase(list, entity.Ref());
}

void World::DestroyNow(Entity& entity) {
    std::vector<Entity*> subtree;
    CollectSubtree(entity, subtree);
    // UnloadScene and DestroyImmediate get here without Destroy, so the mark is set for them too;
    // it stops a hook from queueing these entities again.
    for (Entity* e : subtree) e->destroyPending_ = true;
    // The hooks run before anything is freed, so components may still look at each other.
    if (entity.activeInHierarchy_) {
        for (Entity* e : subtree) {
            e->activeInHierarchy_ = false;
            for (auto& c : e->components_) c->Deactivate();
        }
    }
    for (Entity* e : subtree) {
        for (auto& c : e->components_) {
            // Routines and delayed calls end before OnDestroy, which goes only to components that
            // have awoken.
            c->StopAllRoutines();
            invoker_.Cancel(*c);
            if (c->awoken_) c->OnDestroy();
        }
    }
    // Only the top needs unlinking, as the lists naming the others go away with their parents.
    RemoveFromParentList(entity);
    for (Entity* e : subtree) {
        for (auto& c : e->components_) {
            for (std::size_t i = 0; i < lists_.size(); ++i) {
                if (c->listed_[i] == Component::NOT_LISTED) continue;
                // Blanked rather than erased, so the places of other components hold while a phase
                // is running. Type number 0 makes EachOf try the cast, which gives null for the
                // empty place.
                lists_[i][c->listed_[i]] = nullptr;
                liveFlags_[i][c->listed_[i]] = 0;
                if (i == 0) typeNumbers_[c->listed_[i]] = 0;
            }
        }
        componentsDirty_ = true;
        Slot& slot = slots_[e->Ref().index];
        ++slot.generation;
        // Wraps past 0, which is reserved for handles that name nothing.
        if (slot.generation == 0) slot.generation = 1;
        freeSlots_.push_back(e->Ref().index);
        slot.entity.reset();
        --liveCount_;
    }
}

void World::DestroyImmediate(Entity& entity) {
    DestroyNow(entity);
}

void World::FlushDestroyed() {
    while (!pendingDestroy_.empty()) {
        std::vector<EntityRef> batch;
        // Hooks may queue more entities while this batch is destroyed, so they go to a fresh list
        // and the outer loop takes them next. A handle whose ancestor went earlier in the batch
        // resolves to null.
        batch.swap(pendingDestroy_);
        for (const auto& ref : batch) {
            if (Entity* e = Resolve(ref)) DestroyNow(*e);
        }
    }
    if (componentsDirty_) CompactLists();
}

void World::CompactLists() {
    for (std::size_t i = 0; i < lists_.size(); ++i) {
        std::vector<Component*>& list = lists_[i];
        std::vector<std::uint8_t>& live = liveFlags_[i];
        // Moves survivors down in order: A, empty, C becomes A, C, and C's remembered place goes
        // from 2 to 1. Flags and type numbers move along, or they would describe the wrong
        // component.
        std::size_t kept = 0;
        for (std::size_t j = 0; j < list.size(); ++j) {
            Component* c = list[j];
            if (c == nullptr) continue;
            c->listed_[i] = static_cast<std::uint32_t>(kept);
            live[kept] = live[j];
            if (i == 0) typeNumbers_[kept] = typeNumbers_[j];
            list[kept++] = c;
        }
        list.resize(kept);
        live.resize(kept);
        if (i == 0) typeNumbers_.resize(kept);
    }
    componentsDirty_ = false;
}

void World::UnloadScene() {
    // Copied first because DestroyNow removes entries from roots_. Each is resolved again below,
    // since a hook may have destroyed it meanwhile.
    std::vector<EntityRef> doomed;
    for (const auto& ref : roots_) {
        Entity* e = Resolve(ref);
        if (e != nullptr && !e->persistent_) doomed.push_back(ref);
    }
    for (const auto& ref : doomed) {
        if (Entity* e = Resolve(ref)) DestroyNow(*e);
    }
    FlushDestroyed();
}

void World::DestroyAll() {
    while (!roots_.empty()) {
        // DestroyNow takes the root off the list, so the loop advances, and it also reaches
        // persistent roots and any that hooks create.
        if (Entity* e = Resolve(roots_.back())) {
            DestroyNow(*e);
        } else {
            roots_.pop_back();
        }
    }
    FlushDestroyed();
}

template <class Call>
void World::RunPhase(std::size_t list, std::uint8_t unusedBit, Call call) {
    std::vector<Component*>& components = lists_[list];
    // Fixed at the start, so components added by a hook wait for the phase's next run. The list
    // may still grow, hence the access by index.
    const std::size_t count = components.size();
    // Each hook skips a component that is not live; the flags say so without reading them.
    for (std::size_t i = NextLive(liveFlags_[list], 0, count); i < count;
         i = NextLive(liveFlags_[list], i + 1, count)) {
        Component* c = components[i];
        // The call answers true only if the hook ran, so a component that was skipped keeps its
        // place.
        if (c == nullptr || !call(*c)) continue;
        // Still listed (so not destroyed by its own hook), started, and the hook is the
        // do-nothing one.
        if (components[i] == c && c->started_ && (c->unused_ & unusedBit) != 0) {
            components[i] = nullptr;
            liveFlags_[list][i] = 0;
            c->listed_[list] = Component::NOT_LISTED;
            componentsDirty_ = true;
        }
    }
}

void World::RunUpdate() {
    RunPhase(1, Component::UNUSED_UPDATE, [](Component& c) {
        if (!c.live_ || c.entity_->destroyPending_) return false;
        if (!c.started_) {
            // Set before the call so that Start runs once. Start and the first Update share a
            // turn, so a component late in the list may start after earlier ones have updated.
            c.started_ = true;
            c.Start();
            // Start may have deactivated the component or destroyed its entity, in which case
            // Update must not follow.
            if (!c.live_ || c.entity_->destroyPending_) return false;
        }
        c.Update();
        return true;
    });
}

void World::RunFixedUpdate() {
    RunPhase(2, Component::UNUSED_FIXED_UPDATE, [](Component& c) {
        // Starting is left to RunUpdate, so a new component gets no FixedUpdate before its Start.
        if (!c.live_ || !c.started_ || c.entity_->destroyPending_) return false;
        c.FixedUpdate();
        return true;
    });
}

void World::RunLateUpdate() {
    RunPhase(3, Component::UNUSED_LATE_UPDATE, [](Component& c) {
        if (!c.live_ || !c.started_ || c.entity_->destroyPending_) return false;
        c.LateUpdate();
        return true;
    });
}

void World::RunApplicationQuit() {
    // Uses the full list, as the phase lists drop components; inactive ones are told too if they
    // ever woke.
    for (Component* c : lists_[0]) {
        if (c != nullptr && c->awoken_) c->OnApplicationQuit();
    }
}

}  // namespace platform
