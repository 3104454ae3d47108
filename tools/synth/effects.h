#pragma once

// The game's sound effects, each made from scratch at SFX_RATE.

#include <string>
#include <vector>

#include "dsp.h"

namespace synth {

inline constexpr int SFX_RATE = 22050;

struct Effect {
    std::string name;  // file under sfx/ without the extension
    Mono (*make)();
};

const std::vector<Effect>& Effects();

}  // namespace synth
