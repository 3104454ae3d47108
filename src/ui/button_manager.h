#pragma once

#include <string>
#include <vector>

#include "platform/entity/component.h"
#include "platform/entity/entity_ref.h"
#include "platform/scheduler/routine.h"

class WaveManager;
namespace platform {
template <class T>
class TypeBuilder;
}
#include "platform/registry/asset_refs.h"

// The HUD that serves every scene: the level-map panel (child 0), the in-level panel
// (child 1) and the loading screen. It survives scene loads under the controller's entity.
class ButtonManager : public platform::Component {
public:
    static constexpr std::size_t STAR_SLOTS =
        3;  // a level button's star pictures, below its child 0
    bool LoadingLevel = false;
    platform::EntityRef CanvasAsync;

    // Loading screen at progress f: hidden from 0.99 on, otherwise the bar and "NN %".
    void DisplayCanvasAsync(float f);
    // At load: both panels, the loading screen's bar (child 2/0) and percentage (child 3), the
    // gem label and each level button's star slots are there.
    static bool CheckLoaded(const ButtonManager& hud, std::string& error);

    void Start() override;
    void FixedUpdate() override;

    // ---- In-level HUD (src/ui/button_manager_level.cpp, _summary.cpp, _wave_info.cpp) ----
    platform::EntityRef waveBanner;
    platform::EntityRef healthBanner;
    platform::EntityRef goldBanner;
    platform::EntityRef timeCountDownBanner;
    platform::EntityRef pauseDialog;
    platform::EntityRef sumaryDialog;
    platform::EntityRef waveInfo;
    platform::EntityRef waveReward;
    platform::EntityRef skillBook;
    platform::EntityRef waveInfoBtn;
    platform::EntityRef alertMessage;
    platform::EntityRef towerRemainField;
    platform::EntityRef starFieldPlaying;

    void HealthBannerHandle(int health, int max);
    void GoldBannerHandle(int amount);
    void DisplayMana();
    void WaveBannerHandle(int current, int max);
    void DisplayTowerRemain(int towerRemain);
    void DisplayWaveReward(int i);
    void CountDownHandle(int time);
    platform::Routine DoCountDown(int time);
    void HideDisplayWaveReward();
    void WaveInfoBtn();
    void WaveInfoBtnHandle();
    void PauseBtnHandle();
    void FastForwardBtnManager();
    void AlertDisplay(const std::string& s);
    void AlertDisable();
    void DisplayStarOnPlay(int i);
    void AllWaveComplete();
    void SumaryDisplay();
    void PlayStarAnim();
    void Replay();
    void SwitchToLevelChoose();
    void SwitchToMenu();
    void DisableAllCanvasElement();
    // The stars the summary showed for the level on screen; -1 before its star step.
    int SummaryStars() const { return summaryStars_; }
    // The summary's title: "Level won" or "Level lost" once a summary has been shown.
    std::string SummaryTitle() const;

private:
    platform::Entity* SummaryTitleEntity() const;
    WaveManager* CachedWaveManager();
    // Forgets the pending summary retries and star step when their level is left.
    void DropLevelCalls();
    bool LevelEndShown();
    void CloseSummary();
    void RecordVeteranFinish(const WaveManager& level);
    void PayGems(int gems);
    // A new level starts with a clean panel: no dialog, offer, alert or star of the last one.
    void PrepareLevelPanel();
    // Goes to the level map or the main menu as the level map's own buttons do, without gems.
    void LeaveLevelFor(int scene);
    bool countingDown = false;
    platform::ComponentRef<WaveManager> waveManager;
    platform::ComponentRef<WaveManager> endedLevel_;  // the level whose end was shown and paid
    int summaryStars_ = -1;
    platform::ComponentRef<WaveManager> panelLevel_;  // the level the in-level panel was set up for
    // ---- End of the in-level HUD ----

private:
    void SwitchScreens();

    // Level map: level stars, gems and the daily bonus (button_manager_map.cpp).
public:
    std::vector<platform::EntityRef> levels;  // one button per level; child 0 holds its stars
    platform::EntityRef gemField;             // child 0 is the gem label
    platform::EntityRef gemAlert;             // the gem message dialog
    std::vector<platform::SpriteRef> star;    // [0] an empty star, [1] a full star
    // The veteran button of a level's marker (its child "Veteran"): [0] open, [1] won.
    std::vector<platform::SpriteRef> veteranBadge;

    void LevelChose(int i);
    // A marker's veteran button: level scene i's veteran challenge, open with three stars on it,
    // for the usual gem price.
    void VeteranChose(int i);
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
    void EnterScene(int i, bool veteran);
    void DisplayVeteranBadge(platform::Entity* button, bool open, bool won);
    int lastSceneSeen_ = -1;
    // End of the level map.
};

void RegisterHudComponents();
// The in-level side's fields and operations, added to the ButtonManager type.
void AddLevelHudMembers(platform::TypeBuilder<ButtonManager>& type);
// Level map: the fields and operations above, added to the ButtonManager type.
void RegisterLevelMapOperations();
