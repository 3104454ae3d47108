#pragma once

// The two music loops, rendered by a tiny sequencer so that the end flows into the start.

#include <string>
#include <vector>

#include "output.h"

namespace synth {

inline constexpr int MUSIC_RATE = 44100;

struct Piece {
    std::string name;  // file under music/ without the extension
    Stereo (*make)();
};

const std::vector<Piece>& Pieces();

}  // namespace synth
