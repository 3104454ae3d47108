/*
 * Keeps references to reusable entities and hands out one that is not active in the scene.
 * Initialize fills the list, and GetPooledObject adds to it when every entity is in use, so a pool
 * grows on demand. An entity comes back by being deactivated, either by its user or by FixedUpdate
 * for the whole pool.
 */
#include "pools/object_pooler.h"

#include "core/constants.h"
#include "core/game_controller.h"
#include "platform/entity/entity.h"
#include "platform/entity/world.h"
#include "platform/log/log.h"
#include "platform/registry/registry.h"
#include "platform/scene/template_library.h"

ObjectPooler::ObjectPooler() : PoolLength(Constants::POOLER_LENGTH) {}

void ObjectPooler::Initialize() {
    PooledObjects.clear();
    for (int i = 0; i < PoolLength; ++i) CreateObjectInPool();
}

// The types are kept before the pool is filled, because CreateObjectInPool adds them to each
// entity, also to those made later on demand.
void ObjectPooler::Initialize(std::vector<const platform::TypeInfo*> components) {
    componentsToAdd = std::move(components);
    Initialize();
}

void ObjectPooler::CreateObjectInPool() {
    platform::World& world = GetEntity().GetWorld();
    platform::Entity* made = nullptr;
    if (PooledObject.Empty()) {
        made = &world.CreateEntity(GetEntity().Name() + " PooledObject");
    } else {
        std::string error;
        made = platform::Templates()->Instantiate(PooledObject.name, nullptr, error);
        if (made == nullptr) {
            // The template was checked when the scene loaded, so this is a damaged install.
            platform::LogError("pool %s: %s", GetEntity().Name().c_str(), error.c_str());
            made = &world.CreateEntity(GetEntity().Name() + " PooledObject");
        }
        // The template's own root scale is overwritten here.
        made->SetLocalScale({1.0f, 1.0f, 1.0f});
    }
    made->SetActive(false);
    PooledObjects.push_back(made->Ref());
    for (const platform::TypeInfo* type : componentsToAdd) made->AddComponent(type->make(), type);
    platform::Entity* parent = Parent.Get();
    made->SetParent(parent != nullptr ? parent : &GetEntity(), true);
}

// The entity stays inactive and listed, so a second call before the caller activates it returns
// the same one. References whose entity is gone are skipped, not removed.
platform::Entity* ObjectPooler::GetPooledObject() {
    for (const auto& ref : PooledObjects) {
        platform::Entity* e = ref.Get();
        if (e != nullptr && !e->ActiveInHierarchy()) return e;
    }
    // The new entity goes to the end, so the old size is its index: with 3 entries in use, it is
    // PooledObjects[3].
    const std::size_t n = PooledObjects.size();
    CreateObjectInPool();
    return PooledObjects[n].Get();
}

void ObjectPooler::DisableAllObject() {
    for (const auto& ref : PooledObjects) {
        platform::Entity* e = ref.Get();
        // ActiveSelf also catches an entity that is hidden only by an inactive parent, so it does
        // not reappear with that parent.
        if (e != nullptr && e->ActiveSelf()) e->SetActive(false);
    }
}

bool ObjectPooler::CheckPoolerObjectActive() const {
    for (const auto& ref : PooledObjects) {
        platform::Entity* e = ref.Get();
        if (e != nullptr && e->ActiveInHierarchy()) return true;
    }
    return false;
}

// Outside play and pause, whatever is active in this pool is switched off at the next fixed step,
// unless alwayEnable is set.
void ObjectPooler::FixedUpdate() {
    const GameController* controller = GameController::instance;
    if (controller == nullptr) return;
    const GameStates state = controller->GameState();
    if (state == GameStates::Playing || state == GameStates::Pause) return;
    if (!alwayEnable) DisableAllObject();
}
