#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/constants.h"
#include "platform/input/input_state.h"

// What makes a level's run: where it started and every frame's input as the game saw it.
// The text form is described in docs/replay-format.md.
struct RunStart {
    std::string version;  // the game's version that played it
    int level = 0;
    int scene = 0;
    std::uint64_t seed = 0;  // the random generator's state on the level's first frame
    double time = 0.0;       // the game clock then
    double fixedTime = 0.0;
    float timeScale = 1.0f;
    int gameState = 0;
    bool veteran = false;  // the level's veteran challenge
    std::array<bool, Constants::NUMBER_OF_UPGRADE> upgrades{};
};

struct RecordedFrame {
    float seconds = 0.0f;  // the frame's real length as the engine was given it
    platform::PointerSnapshot pointer;
    bool back = false;            // the back key
    bool pause = false;           // a resume handed the level over, paused, before this frame
    float canvasWidth = 1920.0f;  // the canvas the pointer was on (1080 high)
};

struct RunRecord {
    static constexpr int FORMAT = 1;
    // Five hours at 60 frames a second; a record that claims more is damaged.
    static constexpr long long MAX_FRAMES = 1'080'000;

    RunStart start;
    std::vector<RecordedFrame> frames;
    // The battle's state hash after that many frames.
    std::vector<std::pair<long long, std::uint64_t>> checkpoints;
    bool ended = false;  // an exported record carries its end; a stored one is cut off anywhere
};

// Writes a record as it grows: the header once, then frames as text that can be appended to
// what was written before. A frame length gets a one-character symbol the first time it comes,
// so uneven frames cost a character each and a run of equal frames one line.
class RunRecordWriter {
public:
    static std::string Header(const RunStart& start);
    void Add(const RecordedFrame& frame);
    void AddCheckpoint(long long frame, std::uint64_t hash);
    // The text since the last call, with its open lines closed; it lasts until the next call.
    const std::string& Take();
    // Continues after the frames of a record read back.
    void ContinueAfter(const RunRecord& record);

private:
    void CloseRun();
    void CloseSymbols();
    void Close();
    char SymbolFor(float seconds);

    std::string pending_;
    std::string taken_;  // what the last Take gave
    std::optional<float> length_;
    float canvasWidth_ = 1920.0f;
    platform::PointerSnapshot pointer_;
    long long run_ = 0;           // frames of the last length not yet written
    std::string symbols_;         // the open "s" line's characters
    std::vector<float> lengths_;  // what each symbol stands for, in the symbols' order
    std::size_t reused_ = 0;      // symbols taken back once all were given out
};

// The whole text of a record (an exported file carries its end line).
std::string WriteRunRecord(const RunRecord& record);

// Reads a record; nullopt with a message naming the line and the problem.
std::optional<RunRecord> ReadRunRecord(const std::string& text, std::string& error);
