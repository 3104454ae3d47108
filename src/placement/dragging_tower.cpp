/*
 * Carries a tower from the build bar to a building spot. A press stops the clock and takes a tower
 * from the pool, each drag event moves it and tests the point under it, and the release tests once
 * more and either places and buys the tower or returns it. canBuild gates all three pointer
 * handlers; it is worked out from the wave manager's fields, first on connecting and then at each
 * broadcast. isDragging and newTower carry the drag from one event to the next, and the same spot
 * test decides both the circle's colour and the drop.
 */
#include "placement/dragging_tower.h"

#include <string>
#include <vector>

#include "core/constants.h"
#include "core/game_controller.h"
#include "core/strings.h"
#include "platform/colliders/colliders.h"
#include "platform/engine/engine.h"
#include "platform/entity/entity.h"
#include "platform/scene/load_checks.h"
#include "platform/time/game_time.h"
#include "platform/ui/sprite_renderer.h"
#include "platform/ui/text.h"
#include "pools/object_pooler.h"
#include "pools/object_pooler_manager.h"
#include "towers/tower.h"
#include "towers/tower_sprite_manager.h"
#include "ui/audio_manager.h"
#include "waves/path_grid.h"
#include "waves/wave_manager.h"

using TowerDefend::Tower;

namespace {

constexpr std::uint32_t ALL_LAYERS = 0xFFFFFFFFu;
// Children are found by position, so the order of the button's children in its template must match
// these two numbers.
constexpr std::size_t LOCK_OVERLAY = 0;
constexpr std::size_t BLOCKS_LEFT_LABEL = 1;

// Reused by every drag frame, so a drag allocates nothing once it runs.
std::vector<platform::Collider2D*>& UnderPointer() {
    // One list serves all buttons, so what a test finds must be used before the next test runs.
    static std::vector<platform::Collider2D*> under;
    return under;
}

// Bodies follow their entities only in physics steps, and none has run since the tower was
// snapped onto its spot: they are brought in line first, so the rescan counts the new tower.
void RescanGrid(WaveManager& waves) {
    platform::Physics2D::SyncTransforms();
    if (PathGrid* grid = waves.Paths()) grid->Rescan();
}

}  // namespace

void DraggingTower::OnEnable() {
    subscribed_ = false;
    ConnectToLevel();
}

void DraggingTower::Start() {
    if (platform::Camera* camera = platform::Camera::Main())
        mainCamera = camera->GetEntity().GetRef<platform::Camera>();
}

void DraggingTower::Update() {
    // The level's wave manager makes itself known on its first frame, after the
    // buttons of its scene were activated: the buttons connect as soon as it is
    // there.
    if (!subscribed_) ConnectToLevel();
}

// Without a wave manager it leaves subscribed_ false, and Update tries again on the next frame.
// The state is computed once before subscribing, so the button is right without waiting for the
// first broadcast.
void DraggingTower::ConnectToLevel() {
    WaveManager* waves = CurrentWaveManager();
    if (waves == nullptr) return;
    BuildStateManager();
    waves->Subscribe(Broadcast::Of<&DraggingTower::BuildStateManager>(*this));
    subscribed_ = true;
}

void DraggingTower::OnDisale() {
    if (WaveManager* waves = CurrentWaveManager())
        waves->UnSubscribe(Broadcast::Of<&DraggingTower::BuildStateManager>(*this));
}

void DraggingTower::OnDestroy() {
    // The broadcast holds this button by address; it must not outlive it.
    if (subscribed_) OnDisale();
}

void DraggingTower::BuildStateManager() {
    const WaveManager* waves = CurrentWaveManager();
    if (waves == nullptr) return;
    // A tower kind needs both a non-zero allowance and the first flag of its branch conditions:
    // with an allowance of 2 but a false flag, canBuild is false. Blocks have no such flag and
    // depend on their count alone, so the button locks when it reaches 0.
    switch (towerTypes) {
        case TowerTypes::Normal:
            canBuild = waves->NormalTower != 0 && waves->NormalTowerCondition[0];
            break;
        case TowerTypes::Canon:
            canBuild = waves->CanonTower != 0 && waves->CanonTowerCondition[0];
            break;
        case TowerTypes::LongRange:
            canBuild = waves->LongRangTower != 0 && waves->LongRangeTowerCondition[0];
            break;
        case TowerTypes::Magic:
            canBuild = waves->MagicTower != 0 && waves->MagicTowerCondition[0];
            break;
        case TowerTypes::Soul:
            canBuild = waves->SoulTower != 0 && waves->SoulTowerCondition[0];
            break;
        case TowerTypes::Block:
            canBuild = waves->Block != 0;
            break;
        default:
            // Other kinds keep the value canBuild already has, false unless something has set it.
            break;
    }
    // The soul button's lock keeps the state its scene gives it.
    if (towerTypes != TowerTypes::Soul) SpriteManager();
}

bool DraggingTower::CheckLoaded(const DraggingTower& button, std::string& error) {
    const platform::Entity* self = &button.GetEntity();
    if (platform::NeedChild(self, LOCK_OVERLAY, error) == nullptr) return false;
    // For kinds other than Block the left side is already true, so the label is neither looked for
    // nor required.
    return button.towerTypes != TowerTypes::Block ||
           platform::NeedChildWith<platform::Text>(self, BLOCKS_LEFT_LABEL, error) != nullptr;
}

void DraggingTower::SpriteManager() {
    platform::Entity& button = GetEntity();
    if (towerTypes == TowerTypes::Block) {
        const WaveManager* waves = CurrentWaveManager();
        platform::Entity* labelEntity = button.Child(BLOCKS_LEFT_LABEL);
        platform::Text* label =
            labelEntity != nullptr ? labelEntity->GetComponent<platform::Text>() : nullptr;
        if (label != nullptr && waves != nullptr) label->text = std::to_string(waves->Block);
    }
    // The lock is the reverse of canBuild, so this must run after canBuild has been recomputed.
    if (platform::Entity* lock = button.Child(LOCK_OVERLAY)) lock->SetActive(!canBuild);
}

bool DraggingTower::CheckBlockingPath(platform::Entity* t) {
    WaveManager* waves = CurrentWaveManager();
    // Without a wave manager the road counts as blocked, and the tower is refused.
    return waves != nullptr && waves->CheckBlockPath(t);
}

// Changes only the tint, to full opacity or 0.4. The spots' active flags stay as they are, and it
// is those that AddPlacements in the state hash reads as free or taken.
void DraggingTower::PlaceHolderDisplay(bool flag) {
    platform::Entity* spots = platform::GetEngine().GetWorld().Find("PlaceHolders");
    if (spots == nullptr) return;
    // Between drags the spots stay faintly marked, so a new player sees where to build.
    const platform::Color tint = flag ? platform::Color{1.0f, 1.0f, 1.0f, 1.0f}
                                      : platform::Color{1.0f, 1.0f, 1.0f, SPOT_RESTING_ALPHA};
    for (std::size_t i = 0; i < spots->ChildCount(); ++i) {
        if (auto* sprite = spots->Child(i)->GetComponent<platform::SpriteRenderer>())
            sprite->color = tint;
    }
}

platform::Vec2 DraggingTower::WorldPoint(const platform::PointerEvent& event) const {
    // The reference is resolved on each call; if the camera is gone, or none was found at Start,
    // the event's own world point is used.
    if (const platform::Camera* camera = mainCamera.Get())
        return camera->ScreenToWorld(event.canvas);
    return event.world;
}

TowerSpriteManager* DraggingTower::NewTowerMenu() const {
    platform::Entity* tower = newTower.Get();
    return tower != nullptr ? tower->GetComponentInChildren<TowerSpriteManager>(true) : nullptr;
}

// Returns null when there is no pool for the kind or the pool has nothing to give. Otherwise the
// tower starts at the button's own position, and no money has been spent on it yet.
platform::Entity* DraggingTower::TakeTower() {
    ObjectPooler* pool = PoolOf(towerTypes);
    platform::Entity* tower = pool != nullptr ? pool->GetPooledObject() : nullptr;
    if (tower == nullptr) return nullptr;
    tower->SetPosition(GetEntity().Position());
    Tower* body = tower->GetComponent<Tower>();
    // Each kind wakes in its own order; the tower component ends disabled, so a
    // dragged tower neither aims nor fires.
    switch (towerTypes) {
        case TowerTypes::Normal:
        case TowerTypes::Block:
            tower->SetActive(true);
            if (body != nullptr) body->SetEnabled(true);
            if (body != nullptr) body->SetEnabled(false);
            break;
        case TowerTypes::LongRange:
        case TowerTypes::Magic:
            tower->SetActive(true);
            if (body != nullptr) body->SetEnabled(false);
            break;
        default:  // the cannon and the soul tower (its SoulTower is its Tower)
            // Here the component is switched off before the entity wakes; in the cases above the
            // entity wakes first.
            if (body != nullptr) body->SetEnabled(false);
            tower->SetActive(true);
            break;
    }
    return tower;
}

void DraggingTower::OnPointerDown(const platform::PointerEvent& /*event*/) {
    if (!canBuild) return;
    platform::GameTime& clock = platform::Time();
    // Kept for OnPointerUp: a level running at 2.0 stands at 0 during the drag and goes back to
    // 2.0 on release.
    storeTimeScale = clock.timeScale;
    clock.timeScale = 0.0f;
    if (isDragging) return;
    PlaceHolderDisplay(true);
    isDragging = true;
    platform::Entity* tower = TakeTower();
    // If no tower could be taken the reference is empty: dragging then moves nothing, and the
    // release just ends the drag.
    newTower = tower != nullptr ? tower->Ref() : platform::EntityRef{};
    if (TowerSpriteManager* menu = NewTowerMenu()) menu->AOEManager(true);
}

// Checks from the cheapest question to the final one and sets spot only when a building spot was
// hit. Valid therefore guarantees a non-null spot, which OnPointerUp relies on when it
// dereferences it.
DraggingTower::SpotTest DraggingTower::TestSpotAt(platform::Vec2 world, platform::Entity*& spot) {
    spot = nullptr;
    std::vector<platform::Collider2D*>& under = UnderPointer();
    platform::Physics2D::OverlapPoint(world, ALL_LAYERS, true, under);
    // Kept apart from NoSpot because OnPointerDrag treats them differently: over nothing the
    // circle keeps its last colour, over something that is not a spot it turns to the refused one.
    if (under.empty()) return SpotTest::NothingUnder;
    for (platform::Collider2D* c : under) {
        // Several colliders can lie under the point; the first one tagged as a place holder wins
        // and the rest are passed over.
        if (c->GetEntity().CompareTag(Strings::PLACE_HOLDER)) {
            spot = &c->GetEntity();
            break;
        }
    }
    if (spot == nullptr) return SpotTest::NoSpot;
    const WaveManager* waves = CurrentWaveManager();
    if (waves == nullptr) return SpotTest::Refused;
    // The road test applies only on levels with AStarMap set; elsewhere CanBuildTower alone
    // decides.
    if (waves->AStarMap && !CheckBlockingPath(spot)) return SpotTest::Refused;
    return waves->CanBuildTower() ? SpotTest::Valid : SpotTest::Refused;
}

void DraggingTower::OnPointerDrag(const platform::PointerEvent& event) {
    if (!canBuild || !isDragging) return;
    platform::Entity* tower = newTower.Get();
    if (tower == nullptr) return;
    const platform::Vec2 p = WorldPoint(event);
    // Depth stays 0 during the drag; Place gives the final depth.
    tower->SetPosition({p.x, p.y, 0.0f});
    platform::Entity* spot = nullptr;
    const SpotTest test = TestSpotAt(p, spot);
    if (test == SpotTest::NothingUnder) return;
    // Blocks get no colour feedback.
    if (towerTypes == TowerTypes::Block) return;
    if (TowerSpriteManager* menu = NewTowerMenu()) menu->AOEColor(test == SpotTest::Valid);
}

// Nothing needs refunding, because Buy is called only at the end of Place. newTower keeps its old
// reference until the next press replaces it.
void DraggingTower::PutBack(platform::Entity& tower) {
    tower.SetActive(false);
    isDragging = false;
}

void DraggingTower::OnPointerUp(const platform::PointerEvent& event) {
    if (!canBuild) return;
    // The clock, the spots' tint and the range circle are restored before the outcome is known, so
    // each of the exits below leaves the game running again.
    platform::Time().timeScale = storeTimeScale;
    PlaceHolderDisplay(false);
    if (TowerSpriteManager* menu = NewTowerMenu()) menu->AOEManager(false);
    platform::Entity* tower = newTower.Get();
    WaveManager* waves = CurrentWaveManager();
    if (tower == nullptr || waves == nullptr) {
        isDragging = false;
        return;
    }
    platform::Entity* spot = nullptr;
    // Tested afresh at the release point, since the circle's colour may come from an earlier
    // position, and blocks get no colour at all.
    if (TestSpotAt(WorldPoint(event), spot) != SpotTest::Valid) {
        PutBack(*tower);
        return;
    }
    Place(*tower, *spot, *waves);
}

void DraggingTower::Place(platform::Entity& tower, platform::Entity& spot, WaveManager& waves) {
    const platform::Vec3 at = spot.Position();
    // The tower moves onto the spot first because its footprint child moves with it; tested
    // earlier, the footprint would still lie where the finger let go.
    tower.SetPosition({at.x, at.y, 0.0f});
    // The tower's own footprint, now on the spot, must keep the roads open as
    // well.
    if (waves.AStarMap && !CheckBlockingPath(tower.Child(Tower::FOOTPRINT_CHILD))) {
        PutBack(tower);
        return;
    }
    // Depth equals height: towers lower on the screen are drawn in front.
    tower.SetPosition({at.x, at.y, at.y});
    if (AudioManager::Instance != nullptr)
        AudioManager::Instance->PlaySound(Constants::TOWER_PLACED);
    Tower* body = tower.GetComponent<Tower>();
    if (body != nullptr) {
        // Ends the disabled state that TakeTower left, so the tower can act from now on. The spot
        // is stored before Buy, so it is already known when the purchase runs.
        body->SetEnabled(true);
        body->placeHolder = spot.Ref();
        body->Buy();
    }
    // Comes after the tower has its final position, so the path grid is rebuilt with the new
    // obstacle in it; levels without AStarMap skip it.
    if (waves.AStarMap) RescanGrid(waves);
    isDragging = false;
}
