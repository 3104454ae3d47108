// Writes every sound of the game: sfx/<name>.wav (mono, 22050 Hz) and music/<name>.wav (stereo,
// 44100 Hz, encoded afterwards). Usage: synth OUTPUT_DIR

#include <filesystem>
#include <iostream>

#include "effects.h"
#include "music.h"

// Creates the output folders, then renders and writes every effect followed by every piece of
// music, one clip at a time. The rate given to WriteWav must be the one the clips were made at,
// since it only goes into the header. Finished paths go to standard output and errors to standard
// error. The first clip that fails ends the run with 1, leaving earlier files in place; a wrong
// argument count returns 2.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: synth OUTPUT_DIR\n";
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(out / "sfx", ec);
    std::filesystem::create_directories(out / "music", ec);
    if (ec) {
        std::cerr << "synth: cannot make " << out.string() << ": " << ec.message() << "\n";
        return 1;
    }
    std::string error;
    for (const synth::Effect& effect : synth::Effects()) {
        const std::string path = (out / "sfx" / (effect.name + ".wav")).string();
        if (!synth::WriteWav(path, synth::SFX_RATE, effect.make(), error)) {
            std::cerr << "synth: " << error << "\n";
            return 1;
        }
        std::cout << path << "\n";
    }
    for (const synth::Piece& piece : synth::Pieces()) {
        const std::string path = (out / "music" / (piece.name + ".wav")).string();
        if (!synth::WriteWav(path, synth::MUSIC_RATE, piece.make(), error)) {
            std::cerr << "synth: " << error << "\n";
            return 1;
        }
        std::cout << path << "\n";
    }
    return 0;
}
