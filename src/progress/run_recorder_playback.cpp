// The run recorder's playing back: a record's start put in place, its frames fed to the input
// phase, its hashes compared, and the level handed over at its end.
#include "core/game_controller.h"
#include "game/state_hash.h"
#include "platform/engine/engine.h"
#include "platform/entity/entity.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/game_time.h"
#include "progress/run_recorder.h"
#include "ui/button_manager.h"
#include "ui/level_hud_snapshot.h"
#include "waves/wave_manager.h"

using nlohmann::json;

// Needs a playback in pending_, which is taken out first, so a refused record is not tried again
// from there. On refusal the result is false, with the reason in refusal_ and report_; playback_
// is set only once the right level is loaded.
bool RunRecorder::StartPlayback() {
    Playback p = std::move(*pending_);
    pending_.reset();
    const RunStart& s = p.record.start;
    GameController* c = GameController::instance;
    platform::Engine& engine = platform::GetEngine();
    // The clock, the generator and the upgrades as they were when the level's scene came in;
    // waits already running keep their distance to the new time.
    platform::GameTime& clock = platform::Time();
    // Taken before the clock is overwritten. With the clock at 12 and the record at 100 the shift
    // is 88, so a wait due at 15 becomes due at 103, still 3 seconds away.
    const double shift = s.time - clock.time;
    engine.GetWorld().Routines().ShiftTime(shift);
    engine.GetWorld().Invokes().ShiftTime(shift);
    clock.time = s.time;
    clock.fixedTime = s.fixedTime;
    clock.timeScale = s.timeScale;
    // Set before LoadNow, so that random draws made while the scene loads come from the recorded
    // sequence.
    platform::GameRandom().SetState(s.seed);
    if (c != nullptr) {
        // Kept only the first time: at a second playback the controller may already hold an
        // earlier record's upgrades, which must not replace the player's own.
        if (!playerUpgrades_) playerUpgrades_ = c->UpgradedItem;
        c->UpgradedItem = s.upgrades;
        c->gameState = static_cast<GameStates>(s.gameState);
        c->veteranRun = s.veteran;
    }
    std::string error;
    const bool loaded = platform::Scenes()->LoadNow(s.scene, error);
    loadCount_ = platform::Scenes()->LoadCount();
    const WaveManager* level = loaded ? SceneWaveManager() : nullptr;
    if (level == nullptr || level->level != s.level) {
        refusal_ = "the record of level " + std::to_string(s.level) + " cannot be played: " +
                   (loaded ? "its scene no longer holds that level" : error);
        platform::LogWarning("%s", refusal_.c_str());
        // Only a resume sets the stored record aside, which also clears it; a refusal in another
        // mode leaves the store alone.
        if (p.mode == Mode::Resume) store_->SetAside(WriteRunRecord(p.record), refusal_);
        report_ = {{"error", refusal_}};
        playbackDone_ = true;
        return false;
    }
    // Relies on the piece count left by Load. A header and three more pieces give 4, so the next
    // append becomes piece 4 and overwrites nothing.
    if (p.mode == Mode::Resume) store_->ContinueStored();
    watchFrame_ = 0;
    // s refers into p, so it must not be used after this move.
    playback_ = std::move(p);
    return true;
}

// Needs a playback under way with at least one frame left; the index into the frames is not
// checked here.
void RunRecorder::PlayFrame(float& realSeconds, platform::InputState& input) {
    Playback& p = *playback_;
    // Must come before next moves on: at next 300, frames 0 to 299 have run and the battle is in
    // the state a checkpoint at 300 describes.
    VerifyCheckpoint();
    if (p.mode == Mode::Watch && input.spacePressed) fastForward_ = !fastForward_;
    ++watchFrame_;
    const RecordedFrame& frame = p.record.frames[p.next++];
    if (frame.pause) PauseForPlayer();
    realSeconds = frame.seconds;
    input.current = frame.pointer;
    // Only the width comes from the record; the height stays that of the running canvas.
    input.canvasSize = {frame.canvasWidth, input.canvasSize.y};
    input.backPressed = frame.back;
}

// Compares the battle with the record's hash for the frames run so far, if it has one.
void RunRecorder::VerifyCheckpoint() {
    Playback& p = *playback_;
    const auto& checks = p.record.checkpoints;
    const auto done = static_cast<long long>(p.next);
    while (p.nextCheck < checks.size() && checks[p.nextCheck].first < done) ++p.nextCheck;
    if (p.nextCheck >= checks.size() || checks[p.nextCheck].first != done) return;
    // After the first difference no more hashes are compared, so divergedAt keeps the earliest
    // frame, but nextCheck still moves past each checkpoint reached.
    if (p.divergedAt < 0 && BattleStateHash() != checks[p.nextCheck].second) {
        p.divergedAt = done;
        platform::LogWarning("the replay of level %d differs from its record at frame %lld",
                             p.record.start.level, done);
    }
    ++p.nextCheck;
}

void RunRecorder::HandOver() {
    // PlayFrame compares before it runs a frame, so the state after the last frame can only be
    // compared here, while playback_ is still set.
    VerifyCheckpoint();
    Playback p = std::move(*playback_);
    playback_.reset();
    if (p.mode == Mode::Verify) {
        const WaveManager* level = CurrentWaveManager();
        const bool summary = LevelSummaryShown();
        const int health = level != nullptr ? level->Health() : 0;
        // The outcome is decided in order: no level gives "left", then health of 0 or less gives
        // "lost" even if the summary is shown.
        report_ = {{"level", p.record.start.level},
                   {"frames", p.next},
                   {"stateHash", HashText(BattleStateHash())},
                   {"outcome", level == nullptr ? "left"
                               : health <= 0    ? "lost"
                               : summary        ? "won"
                                                : "unfinished"},
                   {"stars", level != nullptr ? level->CalcStarGained() : 0},
                   {"health", health},
                   {"checkpoints", p.nextCheck},
                   {"matches", p.divergedAt < 0}};
        if (p.divergedAt >= 0) report_["divergedAt"] = p.divergedAt;
        playbackDone_ = true;
        return;
    }
    if (CurrentWaveManager() == nullptr) return;
    PauseForPlayer();
    if (p.mode == Mode::Resume) {
        // The writer needs the whole record, so it goes before the move on the next line.
        writer_.ContinueAfter(p.record);
        recording_ = std::move(p.record);
        recording_->ended = false;
        unflushedSeconds_ = 0.0f;
        pauseNext_ = true;
    }
}

// The level as the player finds it after a resume: paused, with the pause dialog open.
void RunRecorder::PauseForPlayer() {
    GameController* c = GameController::instance;
    if (c == nullptr || c->IsPause()) return;
    c->Pause();
    ButtonManager* hud = c->buttonManager.Get();
    platform::Entity* dialog = hud != nullptr ? hud->pauseDialog.Get() : nullptr;
    if (dialog != nullptr && !dialog->ActiveSelf()) dialog->SetActive(true);
}

json RunRecorder::PlaybackReport() const {
    return report_;
}
