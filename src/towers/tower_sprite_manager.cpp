/*
 * Opens and closes a tower's menu, picks the upgrade panel to show and turns taps on its buttons
 * into sales or upgrades. OnPress flips aoeSwitch and has SpriteManager show or hide the menu's
 * children. While the switch is on, Update watches for new presses and hands them to HandleTap,
 * which sells the tower or goes on to UpgradeTower. UpgradeTower ends in OnPress, so a button, a
 * second press and the delayed call close the menu by the same path.
 */
#include "towers/tower_sprite_manager.h"

#include <span>
#include <string>
#include <vector>

#include "core/game_controller.h"
#include "platform/animation/animator.h"
#include "platform/colliders/colliders.h"
#include "platform/engine/engine.h"
#include "platform/entity/entity.h"
#include "platform/registry/type_builder.h"
#include "platform/scene/entity_builder.h"
#include "platform/scene/load_checks.h"
#include "platform/time/game_time.h"
#include "platform/ui/camera.h"
#include "platform/ui/text.h"
#include "towers/aoe_circle.h"
#include "towers/tower.h"
#include "towers/tower_sprite_manager_panels.h"
#include "waves/wave_manager.h"

using TowerDefend::Tower;

namespace {

// The child index of the sell button under the menu root. SpriteManager starts its panel loop at 1
// so that this button is never hidden on its own.
constexpr std::size_t SELL_BUTTON = 0;
constexpr float RAY_LENGTH = 1000.0f;  // "without length limit": far beyond any view

// The span views the wave manager's own flags without copying them, so it must not outlive the
// manager. A block gets an empty span, which the panel rules read as all flags off.
std::span<const bool> BranchFlags(const WaveManager& waves, TowerTypes type) {
    switch (type) {
        case TowerTypes::Normal:
            return waves.NormalTowerCondition;
        case TowerTypes::Canon:
            return waves.CanonTowerCondition;
        case TowerTypes::LongRange:
            return waves.LongRangeTowerCondition;
        case TowerTypes::Magic:
            return waves.MagicTowerCondition;
        case TowerTypes::Soul:
            return waves.SoulTowerCondition;
        default:
            return {};
    }
}

// Without a controller the span is empty, so ShopLowersPrices answers false and the panel labels
// keep their text.
std::span<const bool> ShopFlags() {
    const GameController* controller = GameController::instance;
    if (controller == nullptr) return {};
    return controller->UpgradedItem;
}

platform::Vec2 PointerWorldPoint() {
    const platform::Vec2 canvas = platform::GetEngine().Input().current.canvas;
    if (const platform::Camera* camera = platform::Camera::Main())
        return camera->ScreenToWorld(canvas);
    return platform::GetEngine().Pointer().WorldPoint(canvas);
}

// Each label found gets the same text, so a panel with two upgrade buttons shows one price on
// both.
void WriteEveryLabel(platform::Entity& panel, const std::string& value) {
    std::vector<platform::Text*> labels;
    panel.GetComponentsInChildren(labels, true);
    for (platform::Text* label : labels) label->text = value;
}

}  // namespace

bool TowerSpriteManager::CheckLoaded(const TowerSpriteManager& manager, std::string& error) {
    const platform::Entity* root = manager.UpgradeRoot();
    if (root == nullptr) {
        error = manager.GetEntity().Path() + " has no tower menu (a child named \"Upgrade\")";
        return false;
    }
    // The first check that fails ends the test, so error keeps the message about the missing
    // button and the label is not looked up on a null child.
    const platform::Entity* sell = platform::NeedChild(root, SELL_BUTTON, error);
    return sell != nullptr && platform::NeedChildWith<platform::Text>(sell, 0, error) != nullptr;
}

Tower* TowerSpriteManager::ParentTower() const {
    platform::Entity* parent = GetEntity().Parent();
    return parent != nullptr ? parent->GetComponent<Tower>() : nullptr;
}

platform::Entity* TowerSpriteManager::RangeCircle() const {
    return GetEntity().FindChild("AOESprite");
}

platform::Entity* TowerSpriteManager::UpgradeRoot() const {
    return GetEntity().FindChild("Upgrade");
}

void TowerSpriteManager::OnEnable() {
    // OnPress is a toggle: a switch left on from an earlier life would make the first press on the
    // reused tower close a menu instead of opening it.
    aoeSwitch = false;
    // A tower comes back from its pool with the menu of its last life closed: the
    // auto-close of a menu left open at its sale would otherwise open the menu of
    // the new tower.
    CancelInvoke();
    if (platform::Entity* root = UpgradeRoot()) root->SetActive(false);
}

void TowerSpriteManager::OnPointerDown(const platform::PointerEvent& /*event*/) {
    OnPress();
}

// One toggle serves both directions. With the menu opened at 10 s, the delayed call at 12 s finds
// aoeSwitch set and takes the closing branch.
void TowerSpriteManager::OnPress() {
    if (aoeSwitch) {
        // Drops the pending auto-close. Otherwise a menu opened at 10 s, closed at 11 s and
        // reopened at 11.5 s would be shut at 12 s by the first opening's call instead of at 13.5
        // s.
        CancelInvoke();
        aoeSwitch = false;
        const Tower* tower = ParentTower();
        const bool keepsCircle = tower != nullptr && (tower->towerType == TowerTypes::Soul ||
                                                      tower->towerType == TowerTypes::Block);
        if (platform::Entity* circle = RangeCircle(); circle != nullptr && !keepsCircle)
            circle->SetActive(false);
        SpriteManager(false);
        return;
    }
    // Starts the TAP_GUARD window that Update checks before it accepts a tap.
    firstClickTime = static_cast<float>(platform::Time().time);
    aoeSwitch = true;
    if (WaveManager* waves = CurrentWaveManager()) ++waves->towerMenusOpened;
    SpriteManager(true);
    Invoke("OnPress", AUTO_CLOSE_DELAY);
}

// Shows half of what Cost() reports. It is written on each SpriteManager call, so the label
// follows a cost that an upgrade has changed. If any entity on the way to the label is missing,
// nothing is written.
void TowerSpriteManager::WriteRefund(const Tower& tower) {
    platform::Entity* root = UpgradeRoot();
    platform::Entity* sell = root != nullptr ? root->Child(SELL_BUTTON) : nullptr;
    platform::Entity* labelEntity = sell != nullptr ? sell->Child(0) : nullptr;
    platform::Text* label =
        labelEntity != nullptr ? labelEntity->GetComponent<platform::Text>() : nullptr;
    if (label != nullptr) label->text = std::to_string(tower.Cost() / 2);
}

void TowerSpriteManager::SpriteManager(bool b) {
    Tower* tower = ParentTower();
    platform::Entity* root = UpgradeRoot();
    if (tower == nullptr || root == nullptr) return;
    WriteRefund(*tower);
    // A block only has its menu root switched: the range circle, the upgrade panels and the
    // opening animation are all passed over.
    if (tower->towerType == TowerTypes::Block) {
        root->SetActive(b);
        return;
    }
    // The range upgrades come first, so that the circle is sized from the range they leave.
    ApplyRangeUpgrades(*tower);
    ScaleRangeCircle(*tower);
    if (platform::Entity* circle = RangeCircle()) circle->SetActive(b);
    // Panels are hidden before ShowPanel runs, because ShowPanel touches only the panel of the
    // current level. After an upgrade from BUILT to SECOND that is panel 2, and without this loop
    // panel 1 would stay switched on beside it.
    for (std::size_t panel = 1; panel < root->ChildCount(); ++panel) {
        // The normal tower has three panels, the other families four.
        if (panel == 4 && tower->towerType == TowerTypes::Normal) continue;
        root->Child(panel)->SetActive(false);
    }
    root->SetActive(b);
    ShowPanel(*tower, b);
    PlayOpening();
}

// Switches the one panel that fits the tower's level. At a final level, with the branch flags off,
// without a wave manager or with the panel's child missing it returns early, which leaves the sell
// button alone in the menu.
void TowerSpriteManager::ShowPanel(Tower& tower, bool b) {
    const WaveManager* waves = CurrentWaveManager();
    if (waves == nullptr) return;
    const MenuPanel shown =
        PanelFor(tower.towerType, tower.level, BranchFlags(*waves, tower.towerType));
    platform::Entity* root = UpgradeRoot();
    if (shown.panel == 0 || !shown.allowed ||
        static_cast<std::size_t>(shown.panel) >= root->ChildCount())
        return;
    platform::Entity* panel = root->Child(static_cast<std::size_t>(shown.panel));
    panel->SetActive(b);
    // Labels are rewritten only for a kind whose prices the shop has lowered; the others keep the
    // text they already have. The price is that of shown.priceLevel, the level being bought, not
    // the tower's present one.
    if (ShopLowersPrices(tower.towerType, ShopFlags())) {
        WriteEveryLabel(*panel, std::to_string(tower.UpgradeCost(shown.priceLevel)));
    }
}

void TowerSpriteManager::PlayOpening() {
    platform::Entity* root = UpgradeRoot();
    platform::Animator* animator =
        root != nullptr ? root->GetComponent<platform::Animator>() : nullptr;
    if (animator == nullptr) return;
    animator->Play("Idle");
    animator->Play("Upgrade");
}

void TowerSpriteManager::Update() {
    // The edge is taken from this component's own last look, which holds whether the input
    // comes from the device or from automation.
    const bool down = platform::GetEngine().Input().current.down;
    const bool pressed = down && !pointerWasDown_;
    // Recorded on every update, before the early returns. If it were stored only while the menu is
    // open, a pointer already held down at the opening would look like a new press.
    pointerWasDown_ = down;
    if (!aoeSwitch || !pressed) return;
    // The press must come strictly later than the guard time: with the menu opened at 5.0 s, a
    // press at 5.05 s is ignored and one at 5.2 s is handled.
    if (!(platform::Time().time - firstClickTime > TAP_GUARD)) return;
    HandleTap();
}

// Finds the button by direction: a ray goes from the tower's centre through the pointer and takes
// what it hits on the menu's layer, so the pointer need not be exactly over the button.
void TowerSpriteManager::HandleTap() {
    const platform::Vec2 centre = GetEntity().Position().Xy();
    const platform::Vec2 d = PointerWorldPoint() - centre;
    // The limit itself is out of reach: an offset of (1.5, 2) has length 2.5 and is ignored, while
    // (1, 2), about 2.24, goes on to the ray.
    if (d.Length() >= TAP_REACH) return;
    // The mask has only bit 9 set, so colliders on other layers, such as those of enemies or
    // towers outside it, cannot take the hit.
    const auto hit = platform::Physics2D::Raycast(centre, d, RAY_LENGTH, 1u << UPGRADE_LAYER);
    if (!hit) return;
    platform::Entity& go = hit->collider->GetEntity();
    platform::Entity* root = UpgradeRoot();
    Tower* tower = ParentTower();
    // The sell button is a direct child of the root, whereas upgrade buttons sit one level deeper
    // inside a panel. This path returns without calling OnPress; OnEnable resets the menu when the
    // entity is used again.
    if (root != nullptr && tower != nullptr && &go == root->Child(SELL_BUTTON)) {
        tower->Sell();
        return;
    }
    UpgradeTower(&go);
}

// Works out which button was hit from its place in the hierarchy: the first child of root child 2
// becomes panel 2, button 0. An entity that is not a grandchild of the root leaves both indices at
// -1, for which UpgradeTarget returns 0.
void TowerSpriteManager::UpgradeTower(platform::Entity* go) {
    Tower* tower = ParentTower();
    platform::Entity* root = UpgradeRoot();
    if (tower != nullptr && root != nullptr && go != nullptr) {
        platform::Entity* panel = go->Parent();
        const bool inMenu = panel != nullptr && panel->Parent() == root;
        int panelIndex = -1;
        int buttonIndex = -1;
        for (std::size_t i = 0; inMenu && i < root->ChildCount(); ++i) {
            if (root->Child(i) == panel) panelIndex = static_cast<int>(i);
        }
        // inMenu is tested before panel is dereferenced, which keeps a button without a parent
        // from reaching a null pointer.
        for (std::size_t i = 0; inMenu && i < panel->ChildCount(); ++i) {
            if (panel->Child(i) == go) buttonIndex = static_cast<int>(i);
        }
        const int next = UpgradeTarget(tower->towerType, tower->level, panelIndex, buttonIndex);
        if (next != 0) tower->Upgrade(next);
    }
    // Runs even when no upgrade applied, so any button hit closes the menu. As OnPress toggles,
    // calling this method with the menu closed would open it.
    OnPress();
}

// The names here must match their uses: "OnPress" in Invokes is the string OnPress hands to Invoke
// for the auto-close, and the layer number is the bit HandleTap builds its ray mask from.
void RegisterTowerMenuComponents() {
    platform::AddLayerName("Upgrade", TowerSpriteManager::UPGRADE_LAYER);
    platform::Register<TowerSpriteManager>("TowerSpriteManager")
        .Field("aoeSwitch", &TowerSpriteManager::aoeSwitch)
        .Field("firstClickTime", &TowerSpriteManager::firstClickTime)
        .Op("OnPress", &TowerSpriteManager::OnPress)
        .Op("SpriteManager", &TowerSpriteManager::SpriteManager)
        .Op("AOEManager", &TowerSpriteManager::AOEManager)
        .Op("AOEColor", &TowerSpriteManager::AOEColor)
        .Invokes("OnPress")
        .Needs(&TowerSpriteManager::CheckLoaded);
    platform::Register<AOECircle>("AOECircle")
        .Field("color", &AOECircle::color)
        .Field("fillAlpha", &AOECircle::fillAlpha)
        .Field("outlineAlpha", &AOECircle::outlineAlpha)
        .Field("outlineWidth", &AOECircle::outlineWidth)
        .Field("margin", &AOECircle::margin)
        .Field("sortingOrder", &AOECircle::sortingOrder);
}
