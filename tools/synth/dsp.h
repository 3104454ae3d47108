/*
 * Turns times and phases into samples, one call per sample. The envelopes and wave shapes are
 * plain functions of their arguments, while the classes carry state between calls, so each sound
 * needs its own instances, stepped in sample order. Times are in seconds and phases in cycles, not
 * radians. A typical voice takes a phase from Osc::Advance, passes it with Dt() to Saw or Pulse,
 * filters the result through a Biquad and scales it by an envelope.
 */
#pragma once

// Small building blocks for the sound synthesiser: oscillators, noise, envelopes, filters, a
// plucked string and a reverb. Everything is deterministic so the same build writes the same files.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace synth {

inline constexpr double PI = 3.14159265358979323846;

using Mono = std::vector<double>;

class Rng {
public:
    // A zero state would stay zero through every shift and xor, so seed 0 is swapped for a fixed
    // nonzero one.
    explicit Rng(std::uint64_t seed) : state_(seed != 0 ? seed : 0x9E3779B97F4A7C15ull) {}
    double Uniform() {  // [0, 1)
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        // Dropping 11 of the 64 bits leaves 53, which a double holds exactly; dividing by 2^53
        // then keeps the result below 1.
        return static_cast<double>((state_ * 0x2545F4914F6CDD1Dull) >> 11) / 9007199254740992.0;
    }
    double Bipolar() { return 2.0 * Uniform() - 1.0; }

private:
    std::uint64_t state_;
};

inline double MidiToHz(double note) {
    // Note 69 is 440 Hz and 12 steps double it, so 81 gives 880 Hz. Fractional notes work too.
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}
inline double Frac(double x) {
    return x - std::floor(x);
}
inline double Lerp(double a, double b, double f) {
    return a + (b - a) * f;
}
inline double Clamp01(double x) {
    return std::clamp(x, 0.0, 1.0);
}

// Exponential glide from `from` to `to` over `length` seconds, then held.
inline double Sweep(double t, double length, double from, double to) {
    // Equal times give equal pitch ratios: 200 to 50 passes 100 at half time. Both ends must be
    // nonzero with the same sign, and `length` must not be 0.
    return from * std::pow(to / from, Clamp01(t / length));
}
inline double Decay(double t, double tau) {
    return t < 0.0 ? 0.0 : std::exp(-t / tau);
}
inline double AttackDecay(double t, double attack, double tau) {
    if (t < 0.0) return 0.0;
    // The ramp reaches 1 just where the decay starts from 1, so there is no step. With an attack
    // of 0 this line is never taken, which avoids dividing by zero.
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}
// Linear attack to 1, exponential fall to `sustain`, held until `length`, then a linear release.
inline double Adsr(double t, double length, double attack, double decay, double sustain,
                   double release) {
    if (t < 0.0) return 0.0;
    auto held = [&](double u) {
        if (u < attack) return u / attack;
        return sustain + (1.0 - sustain) * std::exp(-(u - attack) / decay);
    };
    if (t < length) return held(t);
    // The release starts from the level reached at `length`, even in mid-attack, so a short note
    // does not jump. Silence comes at length + release, so a render must last that long to hold
    // the whole note.
    return held(length) * std::max(0.0, 1.0 - (t - length) / release);
}

// PolyBLEP removes most of the aliasing of the hard edges of saw and pulse waves.
inline double PolyBlep(double t, double dt) {
    // `t` is a phase in [0, 1) and `dt` the phase step per sample. Only the samples within one
    // step of the wrap are corrected: the value rises from 0 to 1 just before it and from -1 to 0
    // just after it.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
inline double Sine(double phase) {
    return std::sin(2.0 * PI * phase);
}
inline double Saw(double phase, double dt) {
    const double p = Frac(phase);
    // At the wrap the bare saw drops from 1 to -1. The correction is 1 just before and -1 just
    // after, so both sides meet at 0.
    return 2.0 * p - 1.0 - PolyBlep(p, dt);
}
inline double Pulse(double phase, double dt, double width) {
    const double p = Frac(phase);
    double v = p < width ? 1.0 : -1.0;
    // The rising edge at phase 0 adds the correction; the falling edge at `width` subtracts it,
    // with the phase shifted so that this edge falls on 0.
    v += PolyBlep(p, dt);
    v -= PolyBlep(Frac(p + 1.0 - width), dt);
    return v;
}

// A phase accumulator whose frequency may change every sample (sweeps, vibrato).
class Osc {
public:
    explicit Osc(double startPhase = 0.0) : phase_(startPhase) {}
    double Advance(double hz, double rate) {
        // Returns the phase from before the step, so the first sample sits at startPhase. Adding
        // up steps keeps the wave continuous when `hz` changes between samples.
        const double p = phase_;
        dt_ = hz / rate;
        phase_ = Frac(phase_ + dt_);
        return p;
    }
    // The step of the latest Advance. It is 0 before the first one, and PolyBlep then corrects
    // nothing.
    double Dt() const { return dt_; }

private:
    double phase_;
    double dt_ = 0.0;
};

// Two-pole filter (the usual cookbook formulas); Set may be called every sample for sweeps.
class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass };
    void Set(Kind kind, double hz, double q, double rate) {
        // Staying under half the sample rate keeps sin(w), and so alpha, positive for a positive
        // q, which keeps the filter stable.
        hz = std::clamp(hz, 10.0, rate * 0.45);
        const double w = 2.0 * PI * hz / rate;
        const double c = std::cos(w);
        const double alpha = std::sin(w) / (2.0 * q);
        double b0 = alpha;  // band-pass with 0 dB at the centre
        double b1 = 0.0;
        double b2 = -alpha;
        if (kind == Kind::LowPass) {
            b0 = b2 = (1.0 - c) / 2.0;
            b1 = 1.0 - c;
        } else if (kind == Kind::HighPass) {
            b0 = b2 = (1.0 + c) / 2.0;
            b1 = -(1.0 + c);
        }
        const double a0 = 1.0 + alpha;
        // Dividing by a0 here spares Process a division. z1_ and z2_ are left alone, so retuning
        // in mid-sound does not restart the filter.
        b0_ = b0 / a0;
        b1_ = b1 / a0;
        b2_ = b2 / a0;
        a1_ = -2.0 * c / a0;
        a2_ = (1.0 - alpha) / a0;
    }
    double Process(double x) {
        const double y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return y;
    }

private:
    // Until Set is called these values pass the input through unchanged.
    double b0_ = 1.0, b1_ = 0.0, b2_ = 0.0, a1_ = 0.0, a2_ = 0.0;
    double z1_ = 0.0, z2_ = 0.0;
};

// Plucked string (Karplus-Strong) with an all-pass stage so that high notes stay in tune.
class Pluck {
public:
    Pluck(double hz, double rate, double seconds60, double brightness, Rng& rng) {
        const double delay = rate / hz;
        // One trip round the loop must last rate / hz samples. The averaging in Next adds half a
        // sample, the line gives whole samples and the all-pass the rest. For 196 Hz at a rate of
        // 44100 that is 225 = 224 + 0.5 + 0.5, so coeff_ is 1/3.
        const auto whole = static_cast<std::size_t>(std::max(2.0, std::floor(delay - 0.6)));
        const double fraction = delay - 0.5 - static_cast<double>(whole);
        coeff_ = (1.0 - fraction) / (1.0 + fraction);
        // The loss per trip is chosen so that hz * seconds60 trips scale the level by 0.001, which
        // is -60 dB.
        loss_ = std::pow(0.001, 1.0 / (hz * seconds60));
        line_.resize(whole);
        double smooth = 0.0;
        for (double& s : line_) {
            // A brightness of 1 keeps the raw noise; lower values smooth it into a duller pluck.
            smooth += brightness * (rng.Bipolar() - smooth);
            s = smooth;
        }
    }
    double Next() {
        const double out = line_[index_];
        // Averaging neighbouring samples weakens high harmonics more on each trip, so the tone
        // mellows as it rings.
        const double averaged = loss_ * 0.5 * (out + last_);
        last_ = out;
        const double shifted = coeff_ * averaged + apIn_ - coeff_ * apOut_;
        apIn_ = averaged;
        apOut_ = shifted;
        line_[index_] = shifted;
        index_ = (index_ + 1) % line_.size();
        return out;
    }

private:
    std::vector<double> line_;
    std::size_t index_ = 0;
    double coeff_ = 0.0, loss_ = 1.0, last_ = 0.0, apIn_ = 0.0, apOut_ = 0.0;
};

// A small Schroeder-style room: eight damped combs and four all-passes per side.
class Reverb {
public:
    Reverb(double rate, double room, double damp) : room_(room), damp_(damp) {
        static constexpr std::array<int, 8> COMBS = {1116, 1188, 1277, 1356,
                                                     1422, 1491, 1557, 1617};
        static constexpr std::array<int, 4> PASSES = {556, 441, 341, 225};
        // The lengths are sample counts at 44100 Hz, so at 22050 the comb of 1116 becomes 558.
        // Each line must keep at least one sample, because Side takes the index modulo its size.
        const double scale = rate / 44100.0;
        for (std::size_t i = 0; i < COMBS.size(); ++i) {
            combs_[0][i].line.assign(static_cast<std::size_t>(COMBS[i] * scale), 0.0);
            // Slightly longer lines on the second side make its echoes differ from the first,
            // which gives the stereo width.
            combs_[1][i].line.assign(static_cast<std::size_t>((COMBS[i] + 23) * scale), 0.0);
        }
        for (std::size_t i = 0; i < PASSES.size(); ++i) {
            passes_[0][i].line.assign(static_cast<std::size_t>(PASSES[i] * scale), 0.0);
            passes_[1][i].line.assign(static_cast<std::size_t>((PASSES[i] + 23) * scale), 0.0);
        }
    }
    void Process(double in, double& left, double& right) {
        // Overwrites both outputs with reverb alone; mixing in the dry sound is up to the caller.
        // The small input gain offsets the build-up in the combs: for a steady input with room 0.6
        // the eight give 8 * 0.03 / (1 - 0.6) = 0.6.
        left = Side(0, in * 0.03);
        right = Side(1, in * 0.03);
    }

private:
    struct Line {
        std::vector<double> line;
        std::size_t index = 0;
        double store = 0.0;
    };
    double Side(int side, double in) {
        double sum = 0.0;
        for (Line& c : combs_[side]) {
            const double out = c.line[c.index];
            // A low-pass inside the feedback: the higher damp_ is, the faster the treble of the
            // tail dies. room_ must stay below 1 or the tail would not fade.
            c.store = out * (1.0 - damp_) + c.store * damp_;
            c.line[c.index] = in + c.store * room_;
            c.index = (c.index + 1) % c.line.size();
            sum += out;
        }
        // The combs run side by side and are summed, but these stages run in series, each
        // multiplying the echoes of the one before.
        for (Line& a : passes_[side]) {
            const double b = a.line[a.index];
            a.line[a.index] = sum + b * 0.5;
            a.index = (a.index + 1) % a.line.size();
            sum = b - sum;
        }
        return sum;
    }

    double room_, damp_;
    std::array<std::array<Line, 8>, 2> combs_;
    std::array<std::array<Line, 4>, 2> passes_;
};

}  // namespace synth
