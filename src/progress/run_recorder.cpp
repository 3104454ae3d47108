/*
 * Rebuilds a level from its starting state plus each frame's input, so play can be stored, resumed
 * and watched. Awake claims the engine's input tap and reads the stored record; from then on
 * OnInput drives the work in a fixed order: scene load, queued playback, replayed frame, recorded
 * frame. Continue and PlayFile only fill pending_, which a later OnInput picks up. While a level
 * is recorded, text goes to the store in pieces and the same frames stay in recording_, which
 * StopRecording turns into last_ for export.
 */
#include "progress/run_recorder.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/game_controller.h"
#include "game/state_hash.h"
#include "platform/engine/engine.h"
#include "platform/entity/entity.h"
#include "platform/log/log.h"
#include "platform/random/random.h"
#include "platform/registry/type_builder.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/game_time.h"
#include "ui/level_hud_snapshot.h"
#include "ui/scene_numbers.h"
#include "waves/wave_manager.h"

namespace {

using nlohmann::json;

constexpr long long CHECK_EVERY = 60;  // frames between two state hashes in a record
constexpr float FLUSH_SECONDS = 1.0f;  // at most this much play is lost to a kill
constexpr int FAST_FORWARD = 4;        // frames a watched replay runs per frame shown

// Failures travel back as a JSON object with an "error" key, so a caller tells them from a result
// by that key.
json Refused(const std::string& problem) {
    return {{"error", problem}};
}

}  // namespace

// The level's wave manager, found in the scene (its own Start, which registers it with the
// controller, may not have run yet).
const WaveManager* RunRecorder::SceneWaveManager() {
    const WaveManager* found = nullptr;
    platform::GetEngine().GetWorld().EachOf<WaveManager>([&found](const WaveManager& w) {
        // Inactive managers are passed over. The result stays null when no active one exists, and
        // BeginRecording then records nothing.
        if (w.GetEntity().ActiveInHierarchy()) found = &w;
        return found == nullptr;
    });
    return found;
}

RunRecorder* RunRecorder::Find() {
    GameController* c = GameController::instance;
    return c != nullptr ? c->GetEntity().GetComponent<RunRecorder>() : nullptr;
}

long long RunRecorder::LevelFrame() const {
    // Playback's next counts the frames already handed out, so it means the same as the size of a
    // recording: after three frames both give 3.
    if (playback_) return static_cast<long long>(playback_->next);
    if (recording_) return static_cast<long long>(recording_->frames.size());
    return -1;
}

void RunRecorder::Awake() {
    // A duplicate controller's entity goes at once; only the first controller's recorder works.
    const GameController* c = GameController::instance;
    if (c == nullptr || &c->GetEntity() != &GetEntity()) return;
    platform::Engine& engine = platform::GetEngine();
    // A recorder that finds the tap taken stays unregistered and without a store, so Continue
    // refuses and BeginRecording returns early.
    if (engine.Tap() != nullptr) return;
    engine.SetInputTap(this);
    registered_ = true;
    store_ = std::make_unique<RunStore>(engine.Prefs());
    ReadStoredRecord();
}

void RunRecorder::OnDestroy() {
    // Only the recorder that set the tap may clear it, and the engine can already be gone when the
    // component is destroyed.
    if (registered_ && platform::HasEngine()) platform::GetEngine().SetInputTap(nullptr);
    registered_ = false;
}

void RunRecorder::OnApplicationQuit() {
    // Writes out the frames still held by the writer. The record is neither ended nor cleared, so
    // the level can be resumed at the next start.
    if (recording_) Flush();
}

// Writes to problem only on failure; PlayFile counts on this, because it takes any non-empty
// problem as a refusal.
bool RunRecorder::CheckRecord(const RunRecord& record, std::string& problem) const {
    const RunStart& s = record.start;
    if (s.version != SOULSPIRE_VERSION) {
        problem = "it was played with version " + s.version + " of the game, this is version " +
                  SOULSPIRE_VERSION;
        return false;
    }
    const platform::SceneManager* scenes = platform::Scenes();
    // Level and scene must agree: level 3 is accepted only with scene FIRST_LEVEL_SCENE + 3. The
    // null test has to come before Find.
    if (s.level < 0 || s.scene != FIRST_LEVEL_SCENE + s.level || scenes == nullptr ||
        scenes->Find(s.scene) == nullptr) {
        problem = "level " + std::to_string(s.level) + " (scene " + std::to_string(s.scene) +
                  ") no longer exists";
        return false;
    }
    // The state is kept as a plain int, so it is held to the enum's range here; End itself still
    // passes.
    if (s.gameState < 0 || s.gameState > static_cast<int>(GameStates::End)) {
        problem = "game state " + std::to_string(s.gameState) + " is not a state of the game";
        return false;
    }
    return true;
}

void RunRecorder::ReadStoredRecord() {
    resumable_.reset();
    const std::optional<std::string> text = store_->Load();
    // Having nothing stored is no error: refusal_ stays empty and Continue gives its plain answer.
    if (!text) return;
    std::string problem;
    std::optional<RunRecord> record = ReadRunRecord(*text, problem);
    if (record && !CheckRecord(*record, problem)) record.reset();
    if (!record) {
        refusal_ = "the unfinished level's record cannot be continued (" + problem +
                   "); it was set aside under \"" + RunStore::SET_ASIDE_KEY + "\"";
        platform::LogWarning("%s", refusal_.c_str());
        store_->SetAside(*text, problem);
        return;
    }
    resumable_ = std::move(record);
}

json RunRecorder::Continue() {
    if (!registered_) return Refused("this recorder is not the game's");
    if (pending_ || playback_) return Refused("a replay is already under way");
    if (!resumable_) {
        return Refused(refusal_.empty() ? "there is no unfinished level to continue" : refusal_);
    }
    // Both values are read before the record is moved away, since the answer needs them
    // afterwards.
    const int level = resumable_->start.level;
    const std::size_t frames = resumable_->frames.size();
    pending_ = Playback{std::move(*resumable_), Mode::Resume};
    // A moved-from optional still counts as filled, so without this reset Resumable would go on
    // offering the level.
    resumable_.reset();
    return {{"level", level}, {"frames", frames}};
}

void RunRecorder::Decline() {
    // With nothing to resume the store is left alone, so a level being recorded now does not lose
    // its text.
    if (!resumable_ || !store_) return;
    resumable_.reset();
    store_->Clear();
}

bool RunRecorder::PlayFile(const std::string& path, Mode mode, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string problem;
    std::optional<RunRecord> record = ReadRunRecord(text.str(), problem);
    // The end is checked only after CheckRecord has passed, so its message cannot replace a more
    // telling one.
    if (record && CheckRecord(*record, problem) && !record->ended) {
        problem = "it has no end line (the record is truncated)";
    }
    if (!record || !problem.empty()) {
        error = path + ": " + problem;
        return false;
    }
    pending_ = Playback{std::move(*record), mode};
    return true;
}

// ---- the input phase ------------------------------------------------------------------------

void RunRecorder::OnInput(float& realSeconds, platform::InputState& input) {
    const platform::SceneManager* scenes = platform::Scenes();
    // Comparing the load count rather than the scene number also catches the same level being
    // loaded again.
    if (scenes != nullptr && scenes->LoadCount() != loadCount_) {
        loadCount_ = scenes->LoadCount();
        OnSceneLoaded(realSeconds, input);
    }
    // When the playback does not start, this frame is neither replayed nor recorded.
    if (pending_ && !StartPlayback()) return;
    if (playback_) {
        if (playback_->next < playback_->record.frames.size()) {
            PlayFrame(realSeconds, input);
            return;
        }
        // Control goes on below after the hand-over, so this same frame is recorded if recording_
        // is set by then.
        HandOver();
    }
    if (!recording_) return;
    // The summary came up in the last frame: the level is over and its record goes.
    if (LevelSummaryShown()) {
        StopRecording(true);
        return;
    }
    Record(realSeconds, input);
}

void RunRecorder::AfterFrame() {
    // Hands over as soon as the last replayed frame has run, without waiting for the next input
    // phase.
    if (playback_ && playback_->next == playback_->record.frames.size()) HandOver();
}

bool RunRecorder::IsCatchingUp() const {
    if (!playback_ || playback_->next >= playback_->record.frames.size()) return false;
    if (playback_->mode != Mode::Watch) return true;
    // With FAST_FORWARD at 4, watchFrame_ values 1, 2 and 3 count as catching up and 4 does not,
    // so one frame in four is shown.
    return fastForward_ && watchFrame_ % FAST_FORWARD != 0;
}

bool RunRecorder::IsBusy() const {
    // A queued playback counts as busy in every mode; once running, a watched one does not.
    if (pending_) return true;
    return playback_ && playback_->mode != Mode::Watch &&
           playback_->next < playback_->record.frames.size();
}

void RunRecorder::OnSceneLoaded(float& /*realSeconds*/, platform::InputState& /*input*/) {
    // Leaving the level, or loading it again (the summary's replay), ends its record.
    if (recording_) StopRecording(true);
    if (playback_) {
        // The replayed input itself left the level: the replay ends there.
        HandOver();
        return;
    }
    GameController* c = GameController::instance;
    // The player's own upgrades must be back before BeginRecording copies UpgradedItem into the
    // new record's start.
    if (playerUpgrades_ && c != nullptr) c->UpgradedItem = *playerUpgrades_;
    playerUpgrades_.reset();
    // With a playback queued, the level just loaded is not recorded, which also keeps its header
    // out of the store.
    if (platform::Scenes()->CurrentScene() >= FIRST_LEVEL_SCENE && !pending_) BeginRecording();
}

// ---- recording ------------------------------------------------------------------------------

void RunRecorder::BeginRecording() {
    const WaveManager* level = SceneWaveManager();
    const GameController* c = GameController::instance;
    if (level == nullptr || c == nullptr || !store_) return;
    RunRecord record;
    RunStart& s = record.start;
    s.version = SOULSPIRE_VERSION;
    s.level = level->level;
    s.scene = platform::Scenes()->CurrentScene();
    s.seed = platform::GameRandom().State();
    s.time = platform::Time().time;
    s.fixedTime = platform::Time().fixedTime;
    s.timeScale = platform::Time().timeScale;
    s.gameState = static_cast<int>(c->gameState);
    s.veteran = c->veteranRun;
    s.upgrades = c->UpgradedItem;
    store_->Begin(RunRecordWriter::Header(s));
    // Symbols and the last frame length belong to the text written so far; a new header needs a
    // writer that remembers none of them.
    writer_ = RunRecordWriter{};
    unflushedSeconds_ = 0.0f;
    pauseNext_ = false;
    recording_ = std::move(record);
    // The store now holds this level's record, so the earlier unfinished one can no longer be
    // offered.
    resumable_.reset();
}

void RunRecorder::StopRecording(bool clearStore) {
    RunRecord& r = *recording_;
    if (clearStore) store_->Clear();
    const bool levelThere = CurrentWaveManager() != nullptr;
    if (levelThere) {
        r.checkpoints.emplace_back(static_cast<long long>(r.frames.size()), BattleStateHash());
    } else if (!r.checkpoints.empty()) {
        // The level is gone already: the record ends at its last known state.
        r.frames.resize(static_cast<std::size_t>(r.checkpoints.back().first));
    }
    // A level that vanished before its first checkpoint has no state to end on, so nothing is kept
    // for export.
    r.ended = !r.checkpoints.empty();
    if (r.ended) {
        last_ = std::move(r);
    } else {
        last_.reset();
    }
    recording_.reset();
}

void RunRecorder::Record(float realSeconds, const platform::InputState& input) {
    RunRecord& r = *recording_;
    const long long k = static_cast<long long>(r.frames.size());
    // The hash is taken before frame k is added, so it describes the battle after k frames: at k =
    // 60, frames 0 to 59 have run. Frame 0 is skipped.
    if (k > 0 && k % CHECK_EVERY == 0) {
        const std::uint64_t hash = BattleStateHash();
        r.checkpoints.emplace_back(k, hash);
        writer_.AddCheckpoint(k, hash);
    }
    RecordedFrame frame{realSeconds, input.current, input.backPressed, pauseNext_,
                        input.canvasSize.x};
    pauseNext_ = false;
    // Must be read before the new frame is pushed. On the first frame it is false, so a pointer
    // already held down counts as a press.
    const bool wasDown = k > 0 && r.frames.back().pointer.down;
    // Presses, releases, the back key and the resume's pause each decide a purchase, a build,
    // a skill or a wave call, so they go to the store before the frame acts on them.
    const bool meaningful = frame.back || frame.pause || frame.pointer.down != wasDown;
    r.frames.push_back(frame);
    writer_.Add(frame);
    unflushedSeconds_ += realSeconds;
    if (meaningful || unflushedSeconds_ >= FLUSH_SECONDS) Flush();
}

void RunRecorder::Flush() {
    // Take closes its open lines and returns only the text since the last call, so appending the
    // pieces in order gives one readable record.
    store_->Append(writer_.Take());
    unflushedSeconds_ = 0.0f;
}

// ---- export ---------------------------------------------------------------------------------

json RunRecorder::Export(const std::string& path) {
    RunRecord record;
    if (recording_ && CurrentWaveManager() != nullptr) {
        // The end is added to a copy, so exporting in mid-level leaves the running recording open
        // and growing.
        record = *recording_;
        record.checkpoints.emplace_back(static_cast<long long>(record.frames.size()),
                                        BattleStateHash());
        record.ended = true;
    } else if (last_) {
        record = *last_;
    } else {
        return Refused("no level has been recorded yet");
    }
    if (path.empty()) return Refused("the export needs a file name");
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << WriteRunRecord(record);
    // Buffered text may fail to reach the disk only at closing, so the stream is tested after
    // this.
    out.close();
    if (!out) return Refused(path + ": cannot be written");
    return {{"path", path}, {"level", record.start.level}, {"frames", record.frames.size()}};
}

json RunRecorder::ExportLast() {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::path(platform::GetEngine().Prefs().FilePath()).parent_path() / "replays";
    std::error_code ec;
    // The error code is not looked at here; if the directory is missing, Export cannot open its
    // file and reports that.
    fs::create_directories(dir, ec);
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    const int level = last_ ? last_->start.level : recording_ ? recording_->start.level : 0;
    const fs::path file =
        dir / ("level-" + std::to_string(level) + "-" + std::to_string(stamp) + ".run");
    return Export(file.string());
}

void RegisterRunRecorder() {
    platform::Register<RunRecorder>("RunRecorder")
        .Op("Continue", &RunRecorder::Continue)
        .Op("Decline", &RunRecorder::Decline)
        .Op("Export", &RunRecorder::Export)
        .Op("ExportLast", &RunRecorder::ExportLast)
        .Op("Resumable", &RunRecorder::Resumable);
}
