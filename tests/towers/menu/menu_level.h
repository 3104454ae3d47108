#pragma once

// A level of the real game run in this process, with the pointer driven as the automation
// console drives it: presses, drags and taps at world points, one frame per step.
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/game_controller.h"
#include "placement/dragging_tower.h"
#include "platform/engine/engine.h"
#include "platform/entity/entity.h"
#include "platform/ui/camera.h"
#include "support/test_engine.h"
#include "towers/tower.h"
#include "towers/tower_sprite_manager.h"
#include "waves/wave_manager.h"

class MenuLevel {
public:
    // Starts the level scene with the given upgrade-shop indices bought.
    explicit MenuLevel(int scene, std::initializer_list<int> bought = {})
        : game_(SOULSPIRE_BUILD_ASSETS) {
        // The test engine's sound device starts empty; the first scene names the game's clips.
        std::string error;
        if (!game_.Get().Audio().LoadClips(std::string(SOULSPIRE_BUILD_ASSETS) + "/audio", error)) {
            throw std::runtime_error(error);
        }
        game_.LoadScene(0);
        game_.Run(1);
        for (int k : bought)
            GameController::instance->UpgradedItem[static_cast<std::size_t>(k)] = true;
        game_.LoadScene(scene);
        game_.Run(75);  // the wave manager starts the level one second after its first frame
        waves_ = GameController::instance->waveManager.Get();
        if (waves_ == nullptr) throw std::runtime_error("the level has no wave manager");
        // Paused, no enemy comes and no tower earns gold, so the gold counts are exact; the menu,
        // the build bar and their timers work on as in play.
        GameController::instance->Pause();
        game_.Get().SetInputOverride(true);
    }

    WaveManager& Waves() { return *waves_; }
    void Run(int frames) { game_.Run(frames); }

    // Offers every kind on this level, as a level whose data allows them all would.
    void OfferEveryKind() {
        waves_->NormalTower = waves_->CanonTower = waves_->LongRangTower = waves_->MagicTower = 99;
        waves_->SoulTower = 5;
        waves_->subscribers.Run();
    }

    void Pointer(bool down, platform::Vec2 world) {
        platform::InputState& input = game_.Get().Input();
        input.current.down = down;
        input.current.canvas = platform::Camera::Main()->WorldToScreen(world);
        game_.Run(1);
    }
    // A press and release, then the given frames of play.
    void Tap(platform::Vec2 world, int framesAfter = 14) {
        Pointer(true, world);
        Pointer(false, world);
        game_.Run(framesAfter);
    }
    void Drag(platform::Vec2 from, platform::Vec2 to, int steps = 6) {
        Pointer(true, from);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            Pointer(true, from + (to - from) * t);
        }
        Pointer(false, to);
    }

    DraggingTower& Button(TowerTypes kind) {
        for (platform::Component* c : game_.World().AllComponents()) {
            auto* button = dynamic_cast<DraggingTower*>(c);
            if (button != nullptr && button->IsActiveAndEnabled() && button->towerTypes == kind)
                return *button;
        }
        throw std::runtime_error("no build button of that kind");
    }
    platform::Vec2 ButtonAt(TowerTypes kind) { return Button(kind).GetEntity().Position().Xy(); }

    // The placed (or dragged) tower of that kind standing nearest the point, or nullptr.
    TowerDefend::Tower* TowerAt(platform::Vec2 at) {
        TowerDefend::Tower* best = nullptr;
        for (platform::Component* c : game_.World().AllComponents()) {
            auto* tower = dynamic_cast<TowerDefend::Tower*>(c);
            if (tower == nullptr || !tower->GetEntity().ActiveInHierarchy()) continue;
            if (platform::Distance(tower->GetEntity().Position().Xy(), at) < 0.01f) best = tower;
        }
        return best;
    }
    // Drags a tower of the kind from its button onto the spot; the tower there afterwards.
    TowerDefend::Tower* Place(TowerTypes kind, platform::Vec2 spot) {
        Drag(ButtonAt(kind), spot);
        // Colliders follow their entities in physics steps, and a frame may have none: a few
        // frames let the placed tower's colliders reach the spot before anyone presses on it.
        game_.Run(3);
        return TowerAt(spot);
    }

    static TowerSpriteManager& MenuOf(TowerDefend::Tower& tower) {
        return *tower.GetEntity().Child(0)->GetComponent<TowerSpriteManager>();
    }
    // The panels of the menu shown now (1 to 4), empty while the menu is closed.
    static std::vector<int> ShownPanels(TowerDefend::Tower& tower) {
        std::vector<int> shown;
        platform::Entity* root = MenuOf(tower).UpgradeRoot();
        if (!root->ActiveInHierarchy()) return shown;
        for (std::size_t i = 1; i < root->ChildCount(); ++i) {
            if (root->Child(i)->ActiveSelf()) shown.push_back(static_cast<int>(i));
        }
        return shown;
    }

private:
    TestEngine game_;
    WaveManager* waves_ = nullptr;
};
