#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/random/random.h"

namespace platform {

// The real lengths of the frames one console command runs: 1/60 s each, unless the command's
// "frame_lengths" gives a list (used in turn, over and over) or a {"min", "max"} range drawn
// from the console's own generator, so uneven frames never disturb the game's random draws.
class FrameLengths {
public:
    static constexpr float STEADY = 1.0f / 60.0f;
    static constexpr float LONGEST = 0.25f;  // the engine clamps longer frames to this
    // Shorter lengths would round to nothing and a run by seconds would never end.
    static constexpr float SHORTEST = 0.001f;

    // Reads the command's optional "frame_lengths"; false, with the problem in `error`, for a
    // bad one. A range may carry "seed", which reseeds `draws` first.
    bool Read(const nlohmann::json& command, Random& draws, std::string& error);
    bool IsSteady() const { return cycle_.empty() && draws_ == nullptr; }
    float Next();
    float Shortest() const;

private:
    std::vector<float> cycle_;
    std::size_t next_ = 0;
    float min_ = STEADY;
    float max_ = STEADY;
    Random* draws_ = nullptr;
};

}  // namespace platform
