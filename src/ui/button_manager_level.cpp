// The in-level side of the HUD: banners, the wave reward and its countdown, the alert line,
// pause, fast forward and the stars shown during play.
#include <algorithm>
#include <charconv>
#include <string>

#include "core/enums.h"
#include "core/game_controller.h"
#include "platform/animation/animator.h"
#include "platform/engine/engine.h"
#include "platform/entity/entity.h"
#include "platform/registry/type_builder.h"
#include "platform/time/game_time.h"
#include "ui/button_manager.h"
#include "ui/hud_controls.h"
#include "waves/wave_manager.h"

namespace {
// DoCountDown starts one below this, so the countdown runs from 14.
constexpr int COUNTDOWN_SECONDS = 15;
constexpr double COUNTDOWN_STEP = 0.05;
constexpr float ALERT_SECONDS = 1.0f;

std::string OutOf(int value, int max) {
    return std::to_string(value) + "/" + std::to_string(max);
}
// A maximum of 0 gives an empty mask instead of a division by zero; 3 of 4 gives 0.75.
float Fraction(int value, int max) {
    return max != 0 ? static_cast<float>(value) / static_cast<float>(max) : 0.0f;
}

// The HUD registers itself as the controller's HUD whenever a level talks to it.
void BecomeControllersHud(ButtonManager& hud) {
    if (GameController* controller = GameController::instance) {
        controller->buttonManager = hud.GetEntity().GetRef<ButtonManager>();
    }
}
}  // namespace

// The controller is asked only while the cached reference tests empty, so a new level is picked up
// once the old reference no longer holds. Returns null when there is neither a cached level nor a
// controller, and callers check for that.
WaveManager* ButtonManager::CachedWaveManager() {
    if (!waveManager && GameController::instance != nullptr)
        waveManager = GameController::instance->waveManager;
    return waveManager.Get();
}

// Zero or less means defeat: the summary opens and the game pauses, and the banner keeps its last
// positive reading.
void ButtonManager::HealthBannerHandle(int health, int max) {
    if (health <= 0) {
        // A defeat after the end was already shown (a second enemy through) changes nothing.
        if (LevelEndShown()) return;
        // SumaryDisplay refuses a second showing by itself, but Pause does not depend on that,
        // which is why LevelEndShown is checked before both.
        SumaryDisplay();
        if (GameController::instance != nullptr) GameController::instance->Pause();
        return;
    }
    hud::SetLabel(healthBanner, OutOf(health, max));
    hud::SetMaskFill(healthBanner, Fraction(health, max));
}

void ButtonManager::GoldBannerHandle(int amount) {
    hud::SetLabel(goldBanner, std::to_string(amount));
}

void ButtonManager::DisplayMana() {
    if (WaveManager* level = CachedWaveManager())
        hud::SetLabel(skillBook, std::to_string(level->Mana()));
}

void ButtonManager::WaveBannerHandle(int current, int max) {
    BecomeControllersHud(*this);
    // The wave index counts from 0 but is shown from 1: index 0 of 10 reads "1/10". The cap keeps
    // index 10 at "10/10" instead of "11/10".
    const int shown = std::min(current + 1, max);
    hud::SetLabel(waveBanner, OutOf(shown, max));
    hud::SetMaskFill(waveBanner, Fraction(shown, max));
}

void ButtonManager::DisplayTowerRemain(int towerRemain) {
    hud::SetLabel(towerRemainField, "Tower remains: " + std::to_string(towerRemain) + ".");
}

// Shows the mana offered for calling the next wave early. Only an offer of exactly 1 starts the
// countdown; larger offers just change the number, so a rising offer doesn't start a second one.
// Zero or less withdraws the offer.
void ButtonManager::DisplayWaveReward(int i) {
    if (i == 1) CountDownHandle(COUNTDOWN_SECONDS);
    if (i > 0) {
        if (!hud::IsShown(waveInfoBtn)) hud::SetShown(waveInfoBtn, true);
        hud::SetShown(waveReward, true);
        hud::SetLabel(waveReward, std::to_string(i));
    } else {
        if (hud::IsShown(waveInfoBtn)) hud::SetShown(waveInfoBtn, false);
        hud::SetShown(waveReward, false);
        // The running countdown sees this after its current wait and then hides its own banner.
        countingDown = false;
    }
}

void ButtonManager::CountDownHandle(int time) {
    BecomeControllersHud(*this);
    // Must be true before the routine runs, since DoCountDown stops at its first check when it is
    // false.
    countingDown = true;
    // Shown before the routine starts, so a countdown that is over at once also hides it.
    hud::SetShown(timeCountDownBanner, true);
    StartRoutine("DoCountDown", DoCountDown(time));
}

// Counts down in steps of 0.05. With time 15 it starts at 14; the first step leaves 13.95, so the
// label reads "13" and the mask is about 0.996 full. With time 1 or less the loop is skipped, so
// maxTime is never used as a zero divisor.
platform::Routine ButtonManager::DoCountDown(int time) {
    float remaining = static_cast<float>(time - 1);
    const float maxTime = remaining;
    while (remaining > 0.0f) {
        co_await platform::WaitForSeconds{COUNTDOWN_STEP};
        const GameController* controller = GameController::instance;
        // While the game is paused the routine keeps waking but takes nothing off, so the
        // remaining time is held.
        if (controller == nullptr || controller->GameState() != GameStates::Pause) {
            remaining -= static_cast<float>(COUNTDOWN_STEP);
            hud::SetLabel(timeCountDownBanner, std::to_string(static_cast<int>(remaining)));
            hud::SetMaskFill(timeCountDownBanner, remaining / maxTime);
        }
        // Checked on paused steps as well, so an offer that is withdrawn or claimed ends the
        // countdown even then.
        if (!countingDown) break;
    }
    countingDown = false;
    hud::SetShown(timeCountDownBanner, false);
}

// Claims the offer: the next wave starts at once and the mana on the reward label is paid. The
// label is where the amount is kept, so its text has to stay a plain number as DisplayWaveReward
// writes it.
void ButtonManager::HideDisplayWaveReward() {
    WaveManager* level = CachedWaveManager();
    if (level == nullptr) return;
    level->SpawnWaveImmediate();
    const std::string* shown = hud::LabelText(waveReward);
    // Copied, with an empty string standing in for a missing label, because the text is needed for
    // both the amount and the alert.
    const std::string text = shown != nullptr ? *shown : std::string();
    int reward = 0;
    // Text that doesn't start with a number leaves reward at 0, so no mana is added. A label of
    // "7" adds 7 and announces "+ 7 Mana".
    std::from_chars(text.data(), text.data() + text.size(), reward);
    level->SetMana(level->Mana() + reward);
    AlertDisplay("+ " + text + " Mana");
    hud::SetShown(waveReward, false);
    hud::SetShown(waveInfoBtn, false);
    countingDown = false;
}

void ButtonManager::WaveInfoBtnHandle() {
    hud::Toggle(waveInfoBtn);
}

// One handler opens and closes the dialog: Pause and the toggle go together on each press, which
// keeps the game state and the dialog in step. Replay calls it to close an open dialog.
void ButtonManager::PauseBtnHandle() {
    hud::ShowAdvertisementIfReady();
    if (GameController::instance != nullptr) GameController::instance->Pause();
    hud::Toggle(pauseDialog);
}

void ButtonManager::FastForwardBtnManager() {
    platform::GameTime& clock = platform::Time();
    // Comparing with 1.5, midway between the two speeds, avoids testing floats for equality: 1
    // becomes 2 and 2 becomes 1. AllWaveComplete sets the speed back to 1.
    clock.timeScale = clock.timeScale < 1.5f ? 2.0f : 1.0f;
}

void ButtonManager::AlertDisplay(const std::string& s) {
    hud::SetLabel(alertMessage, s);
    hud::SetShown(alertMessage, true);
    // AlertDisable is called by name, so it has to stay in the Invokes list of AddLevelHudMembers.
    Invoke("AlertDisable", ALERT_SECONDS);
}

void ButtonManager::AlertDisable() {
    hud::SetShown(alertMessage, false);
}

// Star i is child i - 1, so 2 shows child 1. Only that star is turned on; lower ones stay as
// earlier calls left them. Zero or less hides the whole row, which the summary and a new level
// use.
void ButtonManager::DisplayStarOnPlay(int i) {
    platform::Entity* field = starFieldPlaying.Get();
    if (field == nullptr) return;
    if (i <= 0) {
        for (std::size_t k = 0; k < field->ChildCount(); ++k)
            hud::SetChildShown(starFieldPlaying, k, false);
        return;
    }
    const auto index = static_cast<std::size_t>(i - 1);
    if (!hud::IsChildShown(starFieldPlaying, index))
        hud::SetChildShown(starFieldPlaying, index, true);
}

void ButtonManager::PrepareLevelPanel() {
    WaveManager* level = CachedWaveManager();
    // Runs once per WaveManager object, so a repeated screen switch within a level doesn't close
    // what the player has open. Without a level nothing is remembered and a later call can still
    // do the work.
    if (level == nullptr || panelLevel_.Get() == level) return;
    panelLevel_ = waveManager;
    CloseSummary();
    summaryStars_ = -1;
    // SwitchScreens stops all routines before coming here, so an interrupted countdown doesn't
    // reach its closing lines; its flag and banner are cleared here instead.
    countingDown = false;
    for (platform::EntityRef control :
         {pauseDialog, alertMessage, waveReward, waveInfoBtn, timeCountDownBanner}) {
        hud::SetShown(control, false);
    }
    if (hud::IsShown(waveInfo)) {
        hud::SetShown(waveInfo, false);
        platform::Entity* panel = waveInfo.Get();
        // Child 0 belongs to the panel itself; the children from 1 on are the entries WaveInfoBtn
        // made. They are removed here without its Pause call, which would change the new level's
        // state.
        for (std::size_t i = 1; i < panel->ChildCount(); ++i) {
            if (platform::Entity* entry = panel->Child(i)) entry->Destroy();
        }
    }
    DisplayStarOnPlay(0);
    platform::Entity* book = skillBook.Get();
    if (auto* animator = book != nullptr ? book->GetComponent<platform::Animator>() : nullptr) {
        animator->Play("SkillBookClose");
    }
}

// Hides just the reward offer and the countdown banner. countingDown is left alone, so a running
// countdown goes on unseen to its end.
void ButtonManager::DisableAllCanvasElement() {
    hud::SetShown(waveReward, false);
    hud::SetShown(timeCountDownBanner, false);
}

void AddLevelHudMembers(platform::TypeBuilder<ButtonManager>& type) {
    using B = ButtonManager;
    // AlertDisplay, SumaryDisplay and AllWaveComplete pass method names as strings to Invoke, so
    // renaming one means changing it here and at those calls.
    type.Field("waveBanner", &B::waveBanner)
        .Field("healthBanner", &B::healthBanner)
        .Field("goldBanner", &B::goldBanner)
        .Field("timeCountDownBanner", &B::timeCountDownBanner)
        .Field("pauseDialog", &B::pauseDialog)
        .Field("sumaryDialog", &B::sumaryDialog)
        .Field("waveInfo", &B::waveInfo)
        .Field("waveReward", &B::waveReward)
        .Field("skillBook", &B::skillBook)
        .Field("waveInfoBtn", &B::waveInfoBtn)
        .Field("alertMessage", &B::alertMessage)
        .Field("towerRemainField", &B::towerRemainField)
        .Field("starFieldPlaying", &B::starFieldPlaying)
        .Op("GoldBannerHandle", &B::GoldBannerHandle)
        .Op("DisplayMana", &B::DisplayMana)
        .Op("DisplayTowerRemain", &B::DisplayTowerRemain)
        .Op("DisplayWaveReward", &B::DisplayWaveReward)
        .Op("CountDownHandle", &B::CountDownHandle)
        .Op("HideDisplayWaveReward", &B::HideDisplayWaveReward)
        .Op("WaveInfoBtn", &B::WaveInfoBtn)
        .Op("WaveInfoBtnHandle", &B::WaveInfoBtnHandle)
        .Op("PauseBtnHandle", &B::PauseBtnHandle)
        .Op("FastForwardBtnManager", &B::FastForwardBtnManager)
        .Op("AlertDisplay", &B::AlertDisplay)
        .Op("AlertDisable", &B::AlertDisable)
        .Op("DisplayStarOnPlay", &B::DisplayStarOnPlay)
        .Op("AllWaveComplete", &B::AllWaveComplete)
        .Op("SumaryDisplay", &B::SumaryDisplay)
        .Op("PlayStarAnim", &B::PlayStarAnim)
        .Op("Replay", &B::Replay)
        .Op("SwitchToLevelChoose", &B::SwitchToLevelChoose)
        .Op("SwitchToMenu", &B::SwitchToMenu)
        .Op("DisableAllCanvasElement", &B::DisableAllCanvasElement)
        .Op("SummaryStars", &B::SummaryStars)
        .Invokes("AlertDisable", "SumaryDisplay", "PlayStarAnim");
}
