#pragma once

namespace platform {

// The engine clock. Game time advances by deltaTime = real frame time x timeScale; physics
// steps of fixedDeltaTime game seconds run as often as the scaled time allows.
struct GameTime {
    double time = 0.0;               // game seconds since start
    float deltaTime = 0.0f;          // game seconds of this frame
    float unscaledDeltaTime = 0.0f;  // real seconds of this frame
    float timeScale = 1.0f;          // 0 stops game time; 2 doubles it
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0.0;  // game time of the last physics step
    double realTime = 0.0;   // real seconds since start
    long long frameCount = 0;

    // Starts a frame of the given real length; returns how many physics steps are due.
    int BeginFrame(float realSeconds);
};

GameTime& Time();

// Turns measured frame times into whole ticks of 1/240 s, carrying the rest to the next frame,
// so game time keeps up with real time while a steady display gives long runs of equal frames
// (a run's record stores them run-length encoded).
class FramePacer {
public:
    static constexpr double TICK = 1.0 / 240.0;
    float Next(float measuredSeconds);

private:
    double carry_ = 0.0;
    double ticks_ = 0.0;
};

}  // namespace platform
