#pragma once

// Finishing and writing of synthesised clips.

#include <string>

#include "dsp.h"

namespace synth {

inline constexpr double PEAK = 0.7079;  // -3 dBFS

struct Stereo {
    Mono left;
    Mono right;
};

// Scales so the loudest sample sits at PEAK.
void Normalise(Mono& samples);
void Normalise(Stereo& samples);
// Raised-cosine fades at both ends so a clip never starts or stops with a click.
void Fade(Mono& samples, double rate, double fadeIn, double fadeOut);
// Adds a room to a mono clip: the dry signal plus `wet` of the reverb's left side.
void AddRoom(Mono& samples, double rate, double wet, double room);
// Soft saturation of the clip taken at unit peak, for booms and explosions.
void Saturate(Mono& samples, double drive);

// Writes 16-bit PCM WAV (mono, or interleaved stereo); false with a message on failure.
bool WriteWav(const std::string& path, int rate, const Mono& samples, std::string& error);
bool WriteWav(const std::string& path, int rate, const Stereo& samples, std::string& error);

}  // namespace synth
