// The level checker over any file: every problem names the file, and nothing of a checked file
// stays in the world.
#include <cstdint>
#include <fstream>
#include <string>

#include "fuzz_game.h"
#include "platform/entity/world.h"
#include "waves/level_checker.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzGame& game = FuzzGame::Get();
    const std::string path = game.WorkDir() + "/level.json";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const std::size_t before = game.Engine().GetWorld().EntityCount();
    for (const std::string& problem : CheckLevelFile(path, game.Engine().Templates())) {
        if (problem.rfind(path + ":", 0) != 0)
            FuzzFault("a problem that does not name its file: " + problem);
    }
    if (game.Engine().GetWorld().EntityCount() != before)
        FuzzFault("the checker left entities behind");
    return 0;
}
