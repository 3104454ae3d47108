#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/entity/component_cast.h"
#include "platform/entity/entity.h"
#include "platform/scheduler/invoker.h"
#include "platform/scheduler/scheduler.h"

namespace platform {

// Owns every entity of the running game, drives the components' lifecycle and holds the
// routine scheduler and the delayed calls. There is one world; EntityRef resolves through it.
class World {
public:
    World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    static World* Current();

    // A new entity, active, under the parent (nullptr: a root); no components yet.
    Entity& CreateEntity(std::string name, Entity* parent = nullptr);
    // A new inactive entity whose activation waits for ActivateLoaded (scene and template
    // loading fill in a whole tree before any component wakes).
    Entity& CreateLoadingEntity(std::string name, Entity* parent, bool activeSelf);
    void ActivateLoaded(Entity& root);

    Entity* Resolve(EntityRef ref) const;
    const std::vector<EntityRef>& Roots() const { return roots_; }
    // The first entity active in the scene with this name, searching roots in order, depth first.
    Entity* Find(std::string_view name) const;
    // An entity by its path from a root ("Canvas/HUD/Gold"), active or not.
    Entity* FindPath(std::string_view path) const;

    void MarkPersistent(Entity& entity);  // survives scene loads (moved to the roots)
    bool IsPersistent(const Entity& entity) const { return entity.persistent_; }
    // Destroys every root that is not persistent, at once (the scene loader's replace step).
    void UnloadScene();
    // Destroys one tree at once, hooks included, for loaders throwing away what they built or
    // replaced. Other pending destroys still wait for the end of the frame, and the component
    // list is only compacted there, so this is safe while components are being updated.
    void DestroyImmediate(Entity& entity);
    void DestroyAll();

    // The frame's phases, called in order by the engine's frame function.
    void RunUpdate();
    void RunFixedUpdate();
    void RunLateUpdate();
    void FlushDestroyed();
    void RunApplicationQuit();

    Scheduler& Routines() { return scheduler_; }
    Invoker& Invokes() { return invoker_; }
    std::size_t EntityCount() const { return liveCount_; }
    // Every component in creation order (scene order), including inactive ones.
    const std::vector<Component*>& AllComponents() const { return lists_[0]; }
    // Calls visit(T&) for every component that is a T, in creation order, active or not, until
    // a visit that answers a bool answers false. The components of a type known not to be a T
    // are passed over by their type number alone, so a search of the scene reads few of them.
    template <class T, class Visit>
    void EachOf(Visit visit) const {
        const std::vector<Component*>& all = lists_[0];
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (KnownNotA<T>(typeNumbers_[i])) continue;
            T* t = ComponentCast<T>(all[i]);
            if (t == nullptr) continue;
            if constexpr (std::is_same_v<std::invoke_result_t<Visit, T&>, bool>) {
                if (!visit(*t)) return;
            } else {
                visit(*t);
            }
        }
    }

private:
    friend class Entity;
    friend class Component;
    struct Slot {
        std::unique_ptr<Entity> entity;
        std::uint32_t generation = 1;
    };
    Entity& Allocate(std::string name);
    void Propagate(Entity& entity, bool active);
    void RegisterComponent(Component& component);
    // Sets the component's live flag and the copy of it its lists keep.
    void SetLive(Component& component, bool live);
    void RemoveFromParentList(Entity& entity);
    void DestroyNow(Entity& entity);
    void CollectSubtree(Entity& entity, std::vector<Entity*>& out);
    // Calls one per-frame hook of the components of one list; drops those that never override it.
    template <class Call>
    void RunPhase(std::size_t list, std::uint8_t unusedBit, Call call);
    void CompactLists();

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<EntityRef> roots_;
    // Lists 0 (every component, creation order) and the Update, FixedUpdate and LateUpdate
    // lists, each in creation order; a destroyed component's place is empty until the frame's
    // end.
    std::array<std::vector<Component*>, 4> lists_;
    // Each list's live flags by place, so a phase passes over the many inactive components
    // (pooled objects, hidden screens) without reading each one.
    std::array<std::vector<std::uint8_t>, 4> liveFlags_;
    std::vector<std::uint32_t> typeNumbers_;  // of list 0's components by place (0: none)
    std::vector<EntityRef> pendingDestroy_;
    mutable std::vector<const Entity*> findStack_;  // Find's scratch stack
    std::size_t liveCount_ = 0;
    bool componentsDirty_ = false;
    Scheduler scheduler_;
    Invoker invoker_;
};

}  // namespace platform
