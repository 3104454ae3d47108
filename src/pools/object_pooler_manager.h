/*
 * Declares the manager that holds a reference to each pool, and the functions that turn an enemy
 * or tower kind into its pool. Each pool field has a template field whose name differs only in its
 * ending, and a PoolSlot row pairs the two. Awake claims Instance, Start builds the pools that are
 * still empty, and OnDestroy gives Instance up.
 */
#pragma once

#include <array>

#include "core/enums.h"
#include "platform/entity/component.h"
#include "platform/entity/entity_ref.h"
#include "platform/scene/template_ref.h"

// A forward declaration is enough for the references and pointers here; code that calls a pool's
// methods includes object_pooler.h.
class ObjectPooler;

// The single holder of the game's 36 pools. It survives scene loads and builds the pools on
// its first frame, each with one inactive entity.
class ObjectPoolerManager : public platform::Component {
public:
    // Null before the first Awake and after that manager is destroyed, so test it before use.
    static ObjectPoolerManager* Instance;

    // Each reference is empty until Start fills it, unless the scene data did. A field without a
    // row in BuildOrder is neither built nor registered, and the order of the fields here does not
    // affect the order of building.
    platform::ComponentRef<ObjectPooler> eRunnerPooler;
    platform::ComponentRef<ObjectPooler> eDarkWarriorPooler;
    platform::ComponentRef<ObjectPooler> eButcherPooler;
    platform::ComponentRef<ObjectPooler> eGhostPooler;
    platform::ComponentRef<ObjectPooler> eHellguarderPooler;
    platform::ComponentRef<ObjectPooler> eDarkwizardPooler;
    platform::ComponentRef<ObjectPooler> eNecromancerPooler;
    platform::ComponentRef<ObjectPooler> eUndeadWormPooler;
    platform::ComponentRef<ObjectPooler> eShadowPooler;
    platform::ComponentRef<ObjectPooler> eGlutondragonPooler;
    platform::ComponentRef<ObjectPooler> eWyvernPooler;
    platform::ComponentRef<ObjectPooler> eCarrierPooler;
    platform::ComponentRef<ObjectPooler> eTyrantdragonPooler;
    platform::ComponentRef<ObjectPooler> eNightmareshipperPooler;
    platform::ComponentRef<ObjectPooler> eImmortaldevilPooler;
    // The one pool whose holder goes under the "CanvasHealthBar" entity when the world has it.
    platform::ComponentRef<ObjectPooler> heathBarPooler;
    platform::ComponentRef<ObjectPooler> soulUpgradePooler;
    platform::ComponentRef<ObjectPooler> longRangeUpgradePooler;
    platform::ComponentRef<ObjectPooler> magicUpgradePooler;
    platform::ComponentRef<ObjectPooler> canonUpgradePooler;
    // The six fields from here to blockPooler are the ones PoolOf returns for TowerTypes.
    platform::ComponentRef<ObjectPooler> normalTowerPooler;
    platform::ComponentRef<ObjectPooler> canonTowerPooler;
    platform::ComponentRef<ObjectPooler> longRangeTowerPooler;
    platform::ComponentRef<ObjectPooler> magicTowerPooler;
    platform::ComponentRef<ObjectPooler> soulTowerPooler;
    platform::ComponentRef<ObjectPooler> blockPooler;
    platform::ComponentRef<ObjectPooler> mortarPooler;
    platform::ComponentRef<ObjectPooler> arrowPooler;
    platform::ComponentRef<ObjectPooler> magicBallPooler;
    platform::ComponentRef<ObjectPooler> necromanceReviveEffectPooler;
    platform::ComponentRef<ObjectPooler> pathFragmentPooler;
    // Its entities are not switched off outside a battle, because Build sets alwayEnable on this
    // pool.
    platform::ComponentRef<ObjectPooler> audioPooler;
    platform::ComponentRef<ObjectPooler> bloodEffectPooler;
    platform::ComponentRef<ObjectPooler> mortarExplodePooler;
    platform::ComponentRef<ObjectPooler> soulTowerBuffEffectPooler;
    platform::ComponentRef<ObjectPooler> hellGuardExplodePooler;

    // A template is read once, when its pool is built, so it must be set before Start. An empty
    // one gives a pool of bare entities.
    platform::TemplateRef eRunnerTemplate;
    platform::TemplateRef eDarkWarriorTemplate;
    platform::TemplateRef eButcherTemplate;
    platform::TemplateRef eGhostTemplate;
    platform::TemplateRef eHellguarderTemplate;
    platform::TemplateRef eDarkwizardTemplate;
    platform::TemplateRef eNecromancerTemplate;
    platform::TemplateRef eUndeadWormTemplate;
    platform::TemplateRef eShadowTemplate;
    platform::TemplateRef eGlutondragonTemplate;
    platform::TemplateRef eWyvernTemplate;
    platform::TemplateRef eCarrierTemplate;
    platform::TemplateRef eTyrantdragonTemplate;
    platform::TemplateRef eNightmareshipperTemplate;
    platform::TemplateRef eImmortaldevilTemplate;
    platform::TemplateRef normalTowerTemplate;
    platform::TemplateRef canonTowerTemplate;
    platform::TemplateRef longRangeTowerTemplate;
    platform::TemplateRef blockTemplate;
    platform::TemplateRef arrowTemplate;
    platform::TemplateRef mortarTemplate;
    platform::TemplateRef soulTowerBuffEffectTemplate;
    platform::TemplateRef pathFragmentTemplate;
    platform::TemplateRef heathBarTemplate;
    platform::TemplateRef bloodEffectTemplate;
    platform::TemplateRef mortarExplodeTemplate;
    platform::TemplateRef magicBallTemplate;
    platform::TemplateRef magicTowerTemplate;
    platform::TemplateRef soulTowerTemplate;
    platform::TemplateRef hellGuardExplodeTemplate;
    platform::TemplateRef soulUpgradeTemplate;
    platform::TemplateRef longRangeUpgradeTemplate;
    platform::TemplateRef magicUpgradeTemplate;
    platform::TemplateRef canonUpgradeTemplate;
    platform::TemplateRef necromanceReviveEffectTemplate;
    platform::TemplateRef audioTemplate;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // One row of the build table. The pointers name fields rather than objects, so a single static
    // table serves whichever manager walks it.
    struct PoolSlot {
        // Names the holder entity and the registered pool field; it must contain "Pooler", which
        // is swapped for "Template" to name the template field.
        const char* name;
        platform::ComponentRef<ObjectPooler> ObjectPoolerManager::*pool;
        platform::TemplateRef ObjectPoolerManager::*pooledTemplate;
        // True gives the holder its parent before the ObjectPooler component is added, false
        // after.
        bool setupB;
    };
    // The pools in the order they are built.
    static const std::array<PoolSlot, 36>& BuildOrder();

private:
    void Build(const PoolSlot& slot);
    // True only in the manager that set Instance, so that only its OnDestroy clears it.
    bool isInstance_ = false;
};

// The pool of an enemy kind, or of a tower family or the block: the one map from kinds to pools.
// Null without a manager, or for a kind that has no pool of its own (a tower's upgraded levels).
ObjectPooler* PoolOf(EnemyTypes kind);
// The block is a TowerTypes value too, so its pool comes from this overload.
ObjectPooler* PoolOf(TowerTypes kind);

// Reads only the static table, so it can run before a manager exists.
void RegisterPoolComponents();
