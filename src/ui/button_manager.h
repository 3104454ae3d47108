#pragma once

#include <string>
#include <vector>

#include "platform/entity/component.h"
#include "platform/entity/entity_ref.h"
#include "platform/registry/asset_refs.h"

// The HUD that serves every scene: the level-map panel (child 0), the in-level panel
// (child 1) and the loading screen. It survives scene loads under the controller's entity.
class ButtonManager : public platform::Component {
public:
    bool LoadingLevel = false;
    platform::EntityRef CanvasAsync;

    // Loading screen at progress f: hidden from 0.99 on, otherwise the bar and "NN %".
    void DisplayCanvasAsync(float f);

    void Start() override;
    void FixedUpdate() override;

private:
    void SwitchScreens();

    // Level map: level stars, gems and the daily bonus (button_manager_map.cpp).
public:
    std::vector<platform::EntityRef> levels;  // one button per level; child 0 holds its stars
    platform::EntityRef gemField;             // child 0 is the gem label
    platform::EntityRef gemAlert;             // the gem message dialog
    std::vector<platform::SpriteRef> star;    // [0] an empty star, [1] a full star

    void LevelChose(int i);
    void GemAlert(const std::string& message);
    void SaveLevelStar(int level, int starCount);
    int ReadLevelStar(int level);
    void ResetLevelStar();
    void DisplayLevelStar();
    void DisplayGem();
    void LoadGemFromData();
    int DailyBonusGem();
    void SaveGemToData();
    // Every finished scene load rearranges the screens, also one that no state change announced.
    void Update() override;

private:
    int lastSceneSeen_ = -1;
    // End of the level map.
};

void RegisterHudComponents();
// Level map: the fields and operations above, added to the ButtonManager type.
void RegisterLevelMapOperations();
