#pragma once

#include <string>

#include "platform/entity/component.h"

namespace platform {
class Entity;
}  // namespace platform
namespace TowerDefend {
class Tower;
}

// The tower menu and the range circle of one tower. It sits on child 0 of the tower entity and
// reaches its tower as the Tower of the parent entity. Pressing on the tower opens the menu: the
// range circle, the sell button with the refund and the upgrade panel of the tower's level; a
// tap on a button upgrades or sells, and the menu closes after any button, after a second press
// or by itself 2 s after it opened. While a new tower is dragged onto the field the same
// component shows its range circle, white or red.
//
// Entities below it: "AOESprite" (the range circle; first child, none on a block) and "Upgrade"
// (the sell button "SellBtn" as child 0, then the upgrade panels 1 to 4, every button with a
// collider on the layer "Upgrade"; the menu's opening animation plays on this root).
class TowerSpriteManager : public platform::Component {
public:
    static constexpr float AUTO_CLOSE_DELAY = 2.0f;
    static constexpr float TAP_GUARD = 0.1f;  // the press that opens the menu is no tap
    static constexpr float TAP_REACH = 2.5f;  // taps this far from the centre are ignored
    static constexpr int UPGRADE_LAYER = 9;   // the engine layer named "Upgrade"

    bool aoeSwitch = false;
    float firstClickTime = 0.0f;

    // The press handler: opens the menu, or closes it when it is open. Also the auto-close
    // delayed call ("OnPress") and what Tower.SwitchAOE runs.
    void OnPress();
    void SpriteManager(bool b);
    void UpgradeTower(platform::Entity* go);

    // Range circle: applies the shop's range upgrades, sizes the circle and shows or hides it;
    // tints it white (true) or red (false).
    void AOEManager(bool b);
    void AOEColor(bool b);

    void OnEnable() override;
    void Update() override;
    void OnPointerDown(const platform::PointerEvent& event) override;

    // At load: the menu ("Upgrade") is there, with the sell button's refund label.
    static bool CheckLoaded(const TowerSpriteManager& manager, std::string& error);

    TowerDefend::Tower* ParentTower() const;
    platform::Entity* RangeCircle() const;  // "AOESprite", nullptr on a block
    platform::Entity* UpgradeRoot() const;  // "Upgrade"

private:
    void ApplyRangeUpgrades(TowerDefend::Tower& tower) const;
    void ScaleRangeCircle(TowerDefend::Tower& tower) const;
    void ShowPanel(TowerDefend::Tower& tower, bool b);
    void WriteRefund(const TowerDefend::Tower& tower);
    void PlayOpening();
    void HandleTap();

    // The pointer's state at the last frame update: a tap is the frame it goes down.
    bool pointerWasDown_ = false;
};

void RegisterTowerMenuComponents();
