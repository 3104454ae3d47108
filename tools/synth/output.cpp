/*
 * Brings sample buffers to their final level and shape and stores them as WAV files. The shaping
 * functions change a clip in place, and both WriteWav overloads end in Write, which takes samples
 * already interleaved. Samples beyond -1 to 1 are clipped on writing, so a clip should be
 * normalised after any step that can raise its level.
 */
#include "output.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace synth {
namespace {

// Gives 0 for an empty or silent clip, which callers test before dividing by the peak.
double PeakOf(const Mono& samples) {
    double peak = 0.0;
    for (double s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

void Scale(Mono& samples, double gain) {
    for (double& s : samples) s *= gain;
}

// Shifting sends the low byte first whatever the machine's own byte order: 44100 in four bytes
// becomes 44 AC 00 00 in hex.
void PutLe(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Clamping comes before the cast so the result fits 16 bits. A sample at PEAK becomes 23196, and
// -1 becomes -32767.
std::int16_t ToPcm(double s) {
    const double scaled = std::round(std::clamp(s, -1.0, 1.0) * 32767.0);
    return static_cast<std::int16_t>(scaled);
}

bool Write(const std::string& path, int rate, int channels, const Mono& interleaved,
           std::string& error) {
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        error = path + ": cannot open for writing: " + std::strerror(errno);
        return false;
    }
    const auto dataBytes = static_cast<std::uint32_t>(interleaved.size() * 2);
    const auto urate = static_cast<std::uint32_t>(rate);
    const auto uchannels = static_cast<std::uint32_t>(channels);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: the 44-byte header counts as 36.
    PutLe(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);  // PCM
    PutLe(out, uchannels, 2);
    PutLe(out, urate, 4);
    // Bytes per second, then bytes per frame: 176400 and 4 for stereo at 44100 Hz.
    PutLe(out, urate * uchannels * 2, 4);
    PutLe(out, uchannels * 2, 2);
    PutLe(out, 16, 2);
    out.write("data", 4);
    PutLe(out, dataBytes, 4);
    for (double s : interleaved) PutLe(out, static_cast<std::uint16_t>(ToPcm(s)), 2);
    if (!out) {
        error = path + ": write failed";
        return false;
    }
    return true;
}

}  // namespace

void Normalise(Mono& samples) {
    const double peak = PeakOf(samples);
    if (peak > 0.0) Scale(samples, PEAK / peak);
}

// Both sides share one gain, taken from the louder, so the stereo balance is kept. With peaks of 2
// and 1 they end at PEAK and half of PEAK.
void Normalise(Stereo& samples) {
    const double peak = std::max(PeakOf(samples.left), PeakOf(samples.right));
    if (peak <= 0.0) return;
    Scale(samples.left, PEAK / peak);
    Scale(samples.right, PEAK / peak);
}

// A fade longer than the clip is cut to its length, and one of zero samples skips its loop and so
// its division. Where the two overlap, their gains multiply.
void Fade(Mono& samples, double rate, double fadeIn, double fadeOut) {
    const auto count = samples.size();
    const auto in = std::min(count, static_cast<std::size_t>(fadeIn * rate));
    const auto out = std::min(count, static_cast<std::size_t>(fadeOut * rate));
    for (std::size_t i = 0; i < in; ++i) {
        samples[i] *= 0.5 - 0.5 * std::cos(PI * static_cast<double>(i) / static_cast<double>(in));
    }
    for (std::size_t i = 0; i < out; ++i) {
        const double f = static_cast<double>(i) / static_cast<double>(out);
        samples[count - 1 - i] *= 0.5 - 0.5 * std::cos(PI * f);
    }
}

// The clip keeps its length, so the reverb is heard only as far as the samples reach; leave
// silence at the end for a tail.
void AddRoom(Mono& samples, double rate, double wet, double room) {
    Reverb reverb(rate, room, 0.3);
    for (double& s : samples) {
        double left = 0.0;
        double right = 0.0;
        reverb.Process(s, left, right);
        s += wet * left;
    }
}

// Dividing by the peak makes the effect independent of the input level. The loudest sample ends at
// tanh(drive), about 0.96 for a drive of 2.
void Saturate(Mono& samples, double drive) {
    const double peak = PeakOf(samples);
    if (peak <= 0.0) return;
    for (double& s : samples) s = std::tanh(drive * s / peak);
}

bool WriteWav(const std::string& path, int rate, const Mono& samples, std::string& error) {
    return Write(path, rate, 1, samples, error);
}

bool WriteWav(const std::string& path, int rate, const Stereo& samples, std::string& error) {
    Mono interleaved;
    interleaved.reserve(samples.left.size() * 2);
    // The left side sets the count, so the right must be at least as long.
    for (std::size_t i = 0; i < samples.left.size(); ++i) {
        interleaved.push_back(samples.left[i]);
        interleaved.push_back(samples.right[i]);
    }
    return Write(path, rate, 2, interleaved, error);
}

}  // namespace synth
