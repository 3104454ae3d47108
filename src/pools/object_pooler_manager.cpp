/*
 * Builds the game's object pools and finds the pool for an enemy or tower kind. BuildOrder is the
 * table that ties a pool's name, its pool field and its template field together; Start walks it to
 * build the pools, and RegisterPoolComponents walks it to register the fields. The first manager
 * to wake becomes Instance, and both PoolOf functions read their pool through it. Since Awake sets
 * Instance but Start fills the fields, a manager can exist before its pools do.
 */
#include "pools/object_pooler_manager.h"

#include "platform/entity/entity.h"
#include "platform/entity/world.h"
#include "platform/registry/type_builder.h"
#include "pools/object_pooler.h"

// Set in Awake by the first manager and cleared in OnDestroy by that same one; both PoolOf
// functions test it for null.
ObjectPoolerManager* ObjectPoolerManager::Instance = nullptr;

// The rows hold pointers to members, so one loop can reach each field as this->*slot.pool. A new
// pool needs its two fields, a row here, and the size raised in both files. A size larger than the
// number of rows would compile and leave rows of null pointers for the loops to trip over.
const std::array<ObjectPoolerManager::PoolSlot, 36>& ObjectPoolerManager::BuildOrder() {
    using M = ObjectPoolerManager;
    // The last column is setupB, which picks the order of steps in Build: false for the first 24
    // rows, true for the last 12.
    static const std::array<PoolSlot, 36> order{{
        {"eRunnerPooler", &M::eRunnerPooler, &M::eRunnerTemplate, false},
        {"eDarkWarriorPooler", &M::eDarkWarriorPooler, &M::eDarkWarriorTemplate, false},
        {"eButcherPooler", &M::eButcherPooler, &M::eButcherTemplate, false},
        {"eGhostPooler", &M::eGhostPooler, &M::eGhostTemplate, false},
        {"eHellguarderPooler", &M::eHellguarderPooler, &M::eHellguarderTemplate, false},
        {"eDarkwizardPooler", &M::eDarkwizardPooler, &M::eDarkwizardTemplate, false},
        {"eNecromancerPooler", &M::eNecromancerPooler, &M::eNecromancerTemplate, false},
        {"eUndeadWormPooler", &M::eUndeadWormPooler, &M::eUndeadWormTemplate, false},
        {"eShadowPooler", &M::eShadowPooler, &M::eShadowTemplate, false},
        {"eGlutondragonPooler", &M::eGlutondragonPooler, &M::eGlutondragonTemplate, false},
        {"eWyvernPooler", &M::eWyvernPooler, &M::eWyvernTemplate, false},
        {"eCarrierPooler", &M::eCarrierPooler, &M::eCarrierTemplate, false},
        {"eTyrantdragonPooler", &M::eTyrantdragonPooler, &M::eTyrantdragonTemplate, false},
        {"eNightmareshipperPooler", &M::eNightmareshipperPooler, &M::eNightmareshipperTemplate,
         false},
        {"eImmortaldevilPooler", &M::eImmortaldevilPooler, &M::eImmortaldevilTemplate, false},
        {"arrowPooler", &M::arrowPooler, &M::arrowTemplate, false},
        {"mortarPooler", &M::mortarPooler, &M::mortarTemplate, false},
        {"magicBallPooler", &M::magicBallPooler, &M::magicBallTemplate, false},
        {"blockPooler", &M::blockPooler, &M::blockTemplate, false},
        {"normalTowerPooler", &M::normalTowerPooler, &M::normalTowerTemplate, false},
        {"canonTowerPooler", &M::canonTowerPooler, &M::canonTowerTemplate, false},
        {"longRangeTowerPooler", &M::longRangeTowerPooler, &M::longRangeTowerTemplate, false},
        {"magicTowerPooler", &M::magicTowerPooler, &M::magicTowerTemplate, false},
        {"soulTowerPooler", &M::soulTowerPooler, &M::soulTowerTemplate, false},
        {"heathBarPooler", &M::heathBarPooler, &M::heathBarTemplate, true},
        {"bloodEffectPooler", &M::bloodEffectPooler, &M::bloodEffectTemplate, true},
        {"soulTowerBuffEffectPooler", &M::soulTowerBuffEffectPooler,
         &M::soulTowerBuffEffectTemplate, true},
        {"soulUpgradePooler", &M::soulUpgradePooler, &M::soulUpgradeTemplate, true},
        {"longRangeUpgradePooler", &M::longRangeUpgradePooler, &M::longRangeUpgradeTemplate, true},
        {"magicUpgradePooler", &M::magicUpgradePooler, &M::magicUpgradeTemplate, true},
        {"canonUpgradePooler", &M::canonUpgradePooler, &M::canonUpgradeTemplate, true},
        {"necromanceReviveEffectPooler", &M::necromanceReviveEffectPooler,
         &M::necromanceReviveEffectTemplate, true},
        {"hellGuardExplodePooler", &M::hellGuardExplodePooler, &M::hellGuardExplodeTemplate, true},
        {"mortarExplodePooler", &M::mortarExplodePooler, &M::mortarExplodeTemplate, true},
        {"pathFragmentPooler", &M::pathFragmentPooler, &M::pathFragmentTemplate, true},
        {"audioPooler", &M::audioPooler, &M::audioTemplate, true},
    }};
    return order;
}
// A second manager destroys its own entity and leaves Instance alone. Its isInstance_ stays false,
// which matters when its OnDestroy runs.
void ObjectPoolerManager::Awake() {
    if (Instance != nullptr) {
        GetEntity().Destroy();
        return;
    }
    Instance = this;
    isInstance_ = true;
    GetEntity().GetWorld().MarkPersistent(GetEntity());
}

void ObjectPoolerManager::OnDestroy() {
    // Without this test, the end of a rejected second manager would clear the pointer to the live
    // one.
    if (isInstance_) Instance = nullptr;
}

void ObjectPoolerManager::Start() {
    for (const PoolSlot& slot : BuildOrder()) {
        // A pool given by the scene data stays in use.
        if (!(this->*slot.pool)) Build(slot);
    }
}

// Makes an entity named after the slot, gives it an ObjectPooler, stores the reference in the
// manager's field and fills the pool. It overwrites the field, so Start calls it only for an empty
// one.
void ObjectPoolerManager::Build(const PoolSlot& slot) {
    platform::World& world = GetEntity().GetWorld();
    platform::Entity& holder = world.CreateEntity(slot.name);
    platform::Entity* parent = &GetEntity();
    // The health bars live under the canvas that draws them.
    if (slot.pool == &ObjectPoolerManager::heathBarPooler) {
        // Without such a canvas in the world, the holder stays under the manager like the other
        // pools.
        if (platform::Entity* canvas = world.Find("CanvasHealthBar")) parent = canvas;
    }
    ObjectPooler* pool = nullptr;
    // Both branches do the same work and differ only in whether the component is added before or
    // after the holder gets its parent. In both, the scale is set after SetParent, so the holder
    // ends with a local scale of 1 whatever the parenting did to it.
    if (!slot.setupB) {
        pool = holder.AddComponent<ObjectPooler>();
        this->*slot.pool = holder.GetRef<ObjectPooler>();
        pool->PooledObject = this->*slot.pooledTemplate;
        holder.SetParent(parent, true);
        holder.SetLocalScale({1.0f, 1.0f, 1.0f});
    } else {
        holder.SetParent(parent, true);
        holder.SetLocalScale({1.0f, 1.0f, 1.0f});
        pool = holder.AddComponent<ObjectPooler>();
        this->*slot.pool = holder.GetRef<ObjectPooler>();
        pool->PooledObject = this->*slot.pooledTemplate;
    }
    // This must follow the assignment of PooledObject, because the entities are made from it at
    // once; with an empty template they would be bare entities.
    pool->Initialize();
    // Exempts the audio pool from the switch-off in ObjectPooler::FixedUpdate, so its entities can
    // stay active outside a battle.
    if (slot.pool == &ObjectPoolerManager::audioPooler) pool->alwayEnable = true;
}

void RegisterPoolComponents() {
    // Initialize is overloaded, so the cast picks the form without arguments.
    platform::Register<ObjectPooler>("ObjectPooler")
        .Field("Parent", &ObjectPooler::Parent)
        .Field("PooledObject", &ObjectPooler::PooledObject)
        .Op("Initialize", static_cast<void (ObjectPooler::*)()>(&ObjectPooler::Initialize))
        .Op("CreateObjectInPool", &ObjectPooler::CreateObjectInPool)
        .Op("DisableAllObject", &ObjectPooler::DisableAllObject)
        .Op("CheckPoolerObjectActive", &ObjectPooler::CheckPoolerObjectActive);
    auto manager = platform::Register<ObjectPoolerManager>("ObjectPoolerManager");
    for (const auto& slot : ObjectPoolerManager::BuildOrder()) {
        manager.Field(slot.name, slot.pool);
        std::string templateName(slot.name);
        // The template field's name is derived from the pool's: in "eRunnerPooler" the last
        // "Pooler" starts at 7, and replacing its 6 characters gives "eRunnerTemplate". A slot
        // name without "Pooler" would make replace throw.
        templateName.replace(templateName.rfind("Pooler"), 6, "Template");
        manager.Field(templateName, slot.pooledTemplate);
    }
}

namespace {

using PoolField = platform::ComponentRef<ObjectPooler> ObjectPoolerManager::*;

// In EnemyTypes order.
constexpr std::array<PoolField, 15> ENEMY_POOLS{
    &ObjectPoolerManager::eRunnerPooler,        &ObjectPoolerManager::eDarkWarriorPooler,
    &ObjectPoolerManager::eButcherPooler,       &ObjectPoolerManager::eGhostPooler,
    &ObjectPoolerManager::eHellguarderPooler,   &ObjectPoolerManager::eDarkwizardPooler,
    &ObjectPoolerManager::eNecromancerPooler,   &ObjectPoolerManager::eUndeadWormPooler,
    &ObjectPoolerManager::eShadowPooler,        &ObjectPoolerManager::eGlutondragonPooler,
    &ObjectPoolerManager::eWyvernPooler,        &ObjectPoolerManager::eCarrierPooler,
    &ObjectPoolerManager::eTyrantdragonPooler,  &ObjectPoolerManager::eNightmareshipperPooler,
    &ObjectPoolerManager::eImmortaldevilPooler,
};

// Returns which field to read, not the pool itself, so it needs no manager. A null member pointer
// means the kind has no pool, and it must be tested before use.
PoolField TowerPool(TowerTypes kind) {
    switch (kind) {
        case TowerTypes::Normal:
            return &ObjectPoolerManager::normalTowerPooler;
        case TowerTypes::Canon:
            return &ObjectPoolerManager::canonTowerPooler;
        case TowerTypes::LongRange:
            return &ObjectPoolerManager::longRangeTowerPooler;
        case TowerTypes::Magic:
            return &ObjectPoolerManager::magicTowerPooler;
        case TowerTypes::Soul:
            return &ObjectPoolerManager::soulTowerPooler;
        case TowerTypes::Block:
            return &ObjectPoolerManager::blockPooler;
        default:
            return nullptr;
    }
}

}  // namespace

// The kind's number is the index, so ENEMY_POOLS must change along with the enum: 14 gives
// eImmortaldevilPooler and 15 gives null. A negative number would turn into a huge index in the
// cast, so the one upper bound rejects it too.
ObjectPooler* PoolOf(EnemyTypes kind) {
    const auto index = static_cast<std::size_t>(kind);
    if (ObjectPoolerManager::Instance == nullptr || index >= ENEMY_POOLS.size()) return nullptr;
    // The field is empty until Start has built the pool, unless the scene gave one, so callers
    // must expect null even when a manager exists.
    return (ObjectPoolerManager::Instance->*ENEMY_POOLS[index]).Get();
}

ObjectPooler* PoolOf(TowerTypes kind) {
    const PoolField field = TowerPool(kind);
    // Both tests come before the ->* below, which is undefined for a null object or a null member
    // pointer.
    if (ObjectPoolerManager::Instance == nullptr || field == nullptr) return nullptr;
    return (ObjectPoolerManager::Instance->*field).Get();
}
