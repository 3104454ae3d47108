#pragma once

// A loop of parts, each a list of notes on a beat grid played by one voice. Notes that ring past
// the end of the loop wrap round to its start, and the room is run until it settles, so the
// rendered loop repeats without a seam.

#include <functional>
#include <vector>

#include "output.h"

namespace synth {

struct Note {
    double beat;
    double beats;
    double midi;
    double velocity;
};

// Renders one note: frequency, length in seconds and velocity; may use the part's generator.
using Voice = std::function<Mono(double hz, double seconds, double velocity, Rng& rng)>;

struct Part {
    Voice voice;
    double gain = 1.0;
    double pan = 0.0;   // -1 left .. 1 right
    double send = 0.3;  // share sent to the room
    std::vector<Note> notes;

    void Add(double beat, double beats, double midi, double velocity = 1.0) {
        notes.push_back({beat, beats, midi, velocity});
    }
};

struct Song {
    double bpm = 120.0;
    int bars = 8;
    double wet = 0.3;
    std::vector<Part> parts;
};

Stereo RenderLoop(const Song& song, double rate);

}  // namespace synth
