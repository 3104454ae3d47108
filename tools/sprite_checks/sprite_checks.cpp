// Checks every sprite of an assets folder as the game's start does and writes the check file,
// so that a start checks again only the sprites changed since (the build runs it).
//
//     soulspire_sprite_checks ASSETS_DIR CHECK_FILE
#include <cstdio>
#include <string>

#include "platform/render/sdl/sprite_library.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: soulspire_sprite_checks ASSETS_DIR CHECK_FILE\n");
        return 2;
    }
    platform::SpriteLibrary library;
    std::string error;
    if (!library.Load(argv[1], error) || !library.WriteChecks(argv[2], error)) {
        std::fprintf(stderr, "soulspire_sprite_checks: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
