#pragma once

#include <string>

#include "core/enums.h"
#include "platform/entity/component.h"
#include "platform/entity/entity_ref.h"
#include "platform/ui/camera.h"

namespace platform {
class Entity;
}
class TowerSpriteManager;
class WaveManager;

// One button of the build bar: pressing it takes a tower (or block) of its kind from the pool
// and freezes the game; dragging moves the tower under the finger and colours its range circle
// white or red; releasing over a free building spot buys it there, anywhere else puts it back.
// The button shows a lock while its kind cannot be built on this level, and the block button
// the number of blocks left.
//
// The button entity has a collider, child 0 the lock overlay and, on the block button, child 1
// a label with the blocks left.
class DraggingTower : public platform::Component {
public:
    // The spots' opacity between drags (the place holder template starts them so, #FFFFFF66).
    static constexpr float SPOT_RESTING_ALPHA = 0.4f;

    bool canBuild = false;
    platform::ComponentRef<platform::Camera> mainCamera;
    bool isDragging = false;
    float storeTimeScale = 1.0f;
    platform::EntityRef newTower;
    TowerTypes towerTypes = TowerTypes::Normal;

    // Recomputes canBuild from the level's allowances and branch flags, then the look. Run on
    // activation and by the wave manager's construct broadcast.
    void BuildStateManager();
    void SpriteManager();
    // At load: the button has its lock overlay, and the block button its count of blocks left.
    static bool CheckLoaded(const DraggingTower& button, std::string& error);
    // The road stays open with an obstacle the size of t's box collider (false without t).
    bool CheckBlockingPath(platform::Entity* t);
    // Shows (true) or hides (false) every building spot.
    void PlaceHolderDisplay(bool flag);
    void OnDisale();

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnPointerDown(const platform::PointerEvent& event) override;
    void OnPointerDrag(const platform::PointerEvent& event) override;
    void OnPointerUp(const platform::PointerEvent& event) override;

    // What lies under a world point of the drag: nothing at all, no building spot, a spot where
    // the tower is refused (a road would be cut, the tower limit is reached) or a valid spot.
    enum class SpotTest { NothingUnder, NoSpot, Refused, Valid };
    SpotTest TestSpotAt(platform::Vec2 world, platform::Entity*& spot);

private:
    void ConnectToLevel();
    platform::Entity* TakeTower();
    TowerSpriteManager* NewTowerMenu() const;
    platform::Vec2 WorldPoint(const platform::PointerEvent& event) const;
    void PutBack(platform::Entity& tower);
    void Place(platform::Entity& tower, platform::Entity& spot, WaveManager& waves);

    bool subscribed_ = false;
};
