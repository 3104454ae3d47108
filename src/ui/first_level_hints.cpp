/*
 * Steps through three hints on level 0, with seen_ serving both as the count of finished hints and
 * as the index of the current one. Update hides the hint when the level or HUD is absent, reloads
 * its state for a new level, then asks Done about the current hint and stores the raised count or
 * shows the hint. Done comes before the dialog check, so progress counts even while a dialog
 * covers the field.
 */
#include "ui/first_level_hints.h"

#include <array>
#include <string>

#include "core/game_controller.h"
#include "platform/engine/engine.h"
#include "platform/registry/type_builder.h"
#include "platform/time/game_time.h"
#include "progress/stored_values.h"
#include "ui/button_manager.h"
#include "ui/screen_controls.h"
#include "waves/wave_manager.h"

namespace {

constexpr int FIRST_LEVEL = 0;
constexpr std::array<const char*, FirstLevelHints::HINT_COUNT> HINTS = {
    "Drag a tower onto a building spot",
    "Call the wave early for extra mana",
    "Tap a tower to upgrade it",
};

platform::Preferences& Prefs() {
    return platform::GetEngine().Prefs();
}

bool Visible(const platform::EntityRef& control) {
    const platform::Entity* e = control.Get();
    return e != nullptr && e->ActiveInHierarchy();
}

}  // namespace

void FirstLevelHints::Update() {
    GameController* controller = GameController::instance;
    WaveManager* level = controller != nullptr ? controller->waveManager.Get() : nullptr;
    ButtonManager* hud = controller != nullptr ? controller->buttonManager.Get() : nullptr;
    if (level == nullptr || hud == nullptr || level->level != FIRST_LEVEL) {
        Hide();
        return;
    }
    // A different WaveManager means another run of the level, so the stored count is read again
    // and the progress flags are reset.
    if (level_.Get() != level) StartLevel(*level);
    if (seen_ >= HINT_COUNT) {
        Hide();
        return;
    }
    if (Done(seen_, *level, *hud)) {
        // The increment comes first, so the store and seen_ hold the same new count. The following
        // hint is considered on the next Update.
        Prefs().SetInt(SEEN_KEY, ++seen_);
        Hide();
        return;
    }
    // A dialog over the field has the player's attention; the hint waits behind it.
    if (Visible(hud->pauseDialog) || Visible(hud->sumaryDialog) || Visible(hud->waveInfo)) {
        Hide();
        return;
    }
    Show(seen_);
}

void FirstLevelHints::StartLevel(WaveManager& level) {
    level_ = level.GetEntity().GetRef<WaveManager>();
    seen_ = stored_values::ReadInt(Prefs(), SEEN_KEY, 0, HINT_COUNT, 0).value_or(0);
    rewardSeen_ = false;
    lastHintFrom_ = -1.0;
}

// Not a pure test: it also records that the offer was seen and when the last hint's wait began.
// Update must therefore call it before Show, which reads rewardSeen_.
bool FirstLevelHints::Done(int i, const WaveManager& level, const ButtonManager& hud) {
    switch (i) {
        case 0:
            return level.towerBuildedCount > 0;
        case 1:
            // The offer was up and has gone: called early, or the wave came.
            if (Visible(hud.waveReward)) rewardSeen_ = true;
            return rewardSeen_ && !Visible(hud.waveReward);
        default:
            if (level.towerBuildedCount == 0) return false;
            // The wait starts at the first check after a tower has been built, with -1 meaning not
            // started. Begun at time 50, it ends once the time passes 70, or sooner if the menu
            // count rises above the one noted here; menus opened earlier do not count.
            if (lastHintFrom_ < 0.0) {
                lastHintFrom_ = platform::Time().time;
                menusBeforeLastHint_ = level.towerMenusOpened;
            }
            return level.towerMenusOpened > menusBeforeLastHint_ ||
                   platform::Time().time - lastHintFrom_ > LAST_HINT_SECONDS;
    }
}

void FirstLevelHints::Show(int i) {
    // The offer hint waits for the offer itself.
    if (i == 1 && !rewardSeen_) {
        Hide();
        return;
    }
    // Update calls this repeatedly, so the label is written only when the hint changes.
    if (shown_ == i) return;
    shown_ = i;
    screen::SetShown(hint.Get(), true);
    screen::SetLabel(hint.Get(), HINTS[static_cast<std::size_t>(i)]);
}

void FirstLevelHints::Hide() {
    if (shown_ < 0) return;
    shown_ = -1;
    screen::SetShown(hint.Get(), false);
}

void RegisterFirstLevelHints() {
    platform::Register<FirstLevelHints>("FirstLevelHints").Field("hint", &FirstLevelHints::hint);
}
