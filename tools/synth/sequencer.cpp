/*
 * Renders a Song into one stereo loop of fixed length. Each note is voiced, panned into the dry
 * mix and added to a mono send; the send then feeds a single shared reverb, and the sum is
 * normalised.
 */
#include "sequencer.h"

namespace synth {
namespace {

// With 100 samples in the target, a 30-sample source starting at 90 puts its last 20 at 0 to 19.
// The target must not be empty when the source has samples.
void MixWrapped(Mono& target, const Mono& source, std::size_t start, double gain) {
    for (std::size_t i = 0; i < source.size(); ++i)
        target[(start + i) % target.size()] += gain * source[i];
}

}  // namespace

Stereo RenderLoop(const Song& song, double rate) {
    const double beatSeconds = 60.0 / song.bpm;
    const auto length = static_cast<std::size_t>(song.bars * 4 * beatSeconds * rate);
    Stereo out{Mono(length, 0.0), Mono(length, 0.0)};
    Mono send(length, 0.0);
    std::uint64_t seed = 1;
    for (const Part& part : song.parts) {
        // One generator serves all notes of a part, so successive hits differ, yet every render
        // gives the same result.
        Rng rng(seed++);
        // Maps pan to an angle from 0 to a quarter turn. Cosine and sine keep the summed power
        // constant: the centre gives 0.707 on both sides.
        const double angle = (part.pan + 1.0) * PI / 4.0;
        for (const Note& note : part.notes) {
            const Mono sound =
                part.voice(MidiToHz(note.midi), note.beats * beatSeconds, note.velocity, rng);
            const auto start = static_cast<std::size_t>(note.beat * beatSeconds * rate);
            const double gain = part.gain * note.velocity;
            MixWrapped(out.left, sound, start, gain * std::cos(angle));
            MixWrapped(out.right, sound, start, gain * std::sin(angle));
            MixWrapped(send, sound, start, gain * part.send);
        }
    }
    // Two passes through the room: the second starts with the tail of the first, as a repeat does.
    Reverb room(rate, 0.86, 0.35);
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < length; ++i) {
            double left = 0.0;
            double right = 0.0;
            room.Process(send[i], left, right);
            if (pass == 1) {
                out.left[i] += song.wet * left;
                out.right[i] += song.wet * right;
            }
        }
    }
    Normalise(out);
    return out;
}

}  // namespace synth
