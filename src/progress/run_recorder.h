#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/constants.h"
#include "platform/entity/component.h"
#include "platform/input/input_tap.h"
#include "progress/run_record.h"
#include "progress/run_store.h"

class WaveManager;

// Never loses a run: records every level as it is played (its start and each frame's input,
// taken where the engine makes the pointer snapshot), keeps the record in the preferences store
// as the level goes, resumes an unfinished level by replaying its record undrawn, and plays
// saved records back. It lives on the game controller's entity, so it survives scene loads.
class RunRecorder : public platform::Component, public platform::InputTap {
public:
    enum class Mode { Resume, Watch, Verify };

    // The recorder of the running game, on the game controller's entity; null without one.
    static RunRecorder* Find();

    // The unfinished level's number, or -1.
    int Resumable() const { return resumable_ ? resumable_->start.level : -1; }
    const std::string& Refusal() const { return refusal_; }
    // Frames since the running level started (recorded or replayed); -1 outside a level.
    long long LevelFrame() const;

    // The main menu's continue button: replays the unfinished level to where it stopped.
    nlohmann::json Continue();
    // Declining the unfinished level (the menu's play button): the record is cleared.
    void Decline();
    // Writes the running or last level's record to a file.
    nlohmann::json Export(const std::string& path);
    // The summary's button: the last level's record into the data directory.
    nlohmann::json ExportLast();
    // Plays a record read from a file: at normal speed in the window (Watch), or as fast as
    // possible (Verify). False with a message for a record the game cannot play.
    bool PlayFile(const std::string& path, Mode mode, std::string& error);
    // A verified replay has run all its frames; the report of its end.
    bool PlaybackDone() const { return playbackDone_; }
    nlohmann::json PlaybackReport() const;

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

    void OnInput(float& realSeconds, platform::InputState& input) override;
    void AfterFrame() override;
    bool IsCatchingUp() const override;
    bool IsBusy() const override;

private:
    struct Playback {
        RunRecord record;
        Mode mode = Mode::Resume;
        std::size_t next = 0;
        std::size_t nextCheck = 0;
        long long divergedAt = -1;
    };

    bool CheckRecord(const RunRecord& record, std::string& problem) const;
    void ReadStoredRecord();
    void OnSceneLoaded(float& realSeconds, platform::InputState& input);
    void BeginRecording();
    void StopRecording(bool clearStore);
    void Record(float realSeconds, const platform::InputState& input);
    void Flush();
    bool StartPlayback();
    void PlayFrame(float& realSeconds, platform::InputState& input);
    void VerifyCheckpoint();
    void HandOver();
    void PauseForPlayer();
    static const WaveManager* SceneWaveManager();

    // The record being written, and the last one (finished or left), for export.
    std::optional<RunRecord> recording_;
    std::optional<RunRecord> last_;
    RunRecordWriter writer_;
    std::unique_ptr<RunStore> store_;
    float unflushedSeconds_ = 0.0f;
    bool pauseNext_ = false;

    std::optional<RunRecord> resumable_;
    std::string refusal_;
    std::optional<Playback> pending_;
    std::optional<Playback> playback_;
    bool playbackDone_ = false;
    nlohmann::json report_;
    bool fastForward_ = false;
    int watchFrame_ = 0;
    std::optional<std::array<bool, Constants::NUMBER_OF_UPGRADE>> playerUpgrades_;

    long long loadCount_ = -1;
    bool registered_ = false;
};

void RegisterRunRecorder();
