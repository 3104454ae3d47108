/*
 * Holds the table that the audio device tests loop over.
 */
#pragma once

// Every clip the game ships, with the range of lengths that makes sense for it.

#include <array>

namespace audio_test {

// The name is the path below the audio folder without its extension; both lengths are in seconds
// and count as allowed.
struct ExpectedClip {
    const char* name;
    float shortest;
    float longest;
};

// Change the 19 along with the list: with too few entries the rest would have null names.
inline constexpr std::array<ExpectedClip, 19> EXPECTED_CLIPS = {{
    {"sfx/tower_placed", 0.2f, 1.5f},   {"sfx/button_click", 0.02f, 0.3f},
    {"sfx/upgrade_bought", 0.3f, 2.0f}, {"sfx/arrow_launch", 0.1f, 0.8f},
    {"sfx/shell_launch", 0.2f, 1.5f},   {"sfx/magic_launch", 0.1f, 1.0f},
    {"sfx/arrow_hit", 0.05f, 0.5f},     {"sfx/magic_hit", 0.1f, 1.0f},
    {"sfx/explosion", 0.5f, 2.5f},      {"sfx/enemy_death", 0.2f, 1.2f},
    {"sfx/wave_start", 0.8f, 3.0f},     {"sfx/victory", 1.5f, 5.0f},
    {"sfx/defeat", 1.5f, 5.0f},         {"sfx/time_stop", 0.5f, 3.0f},
    {"sfx/frost", 0.5f, 3.0f},          {"sfx/mine_explode", 0.4f, 2.0f},
    {"sfx/meteor", 1.0f, 3.5f},         {"music/menu", 20.0f, 40.0f},
    {"music/level", 20.0f, 40.0f},
}};

}  // namespace audio_test
