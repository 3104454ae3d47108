#pragma once

// Instrument voices shared by the sound effects and the music: each renders one note.

#include "dsp.h"

namespace synth {

// Adds `source` into `target` from `at` seconds, growing `target` when needed.
void MixInto(Mono& target, const Mono& source, double at, double rate, double gain);
// Renders `seconds` of samples from a function of time.
template <typename F>
Mono Render(double seconds, double rate, F f) {
    Mono out(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = f(static_cast<double>(i) / rate);
    return out;
}

// Brass: detuned saws through a filter that opens with the loudness, a scoop into the pitch
// and a late vibrato. Lasts `length` plus a short release.
Mono Brass(double rate, double hz, double length, double brightness);
// Frequency-modulated bell; `ratio` 2 gives a sweet chime, odd ratios a metallic one.
Mono Bell(double rate, double hz, double tau, double ratio, double index);
Mono PluckNote(double rate, double hz, double seconds60, double brightness, Rng& rng);
// Soft wind lead: sine with a little breath and a vibrato that grows in.
Mono Flute(double rate, double hz, double length);
// Slow-attack string pad of detuned saws.
Mono Pad(double rate, double hz, double length, double cutoff);

Mono Kick(double rate);
Mono Snare(double rate, Rng& rng);
Mono HiHat(double rate, double decay, Rng& rng);
Mono Tom(double rate, double hz);
Mono Crash(double rate, Rng& rng);

}  // namespace synth
