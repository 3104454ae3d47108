/*
 * Synthesises single notes and drum hits as mono clips. Each voice sets up its oscillators,
 * filters or noise source, then passes Render a function of time that advances them by one step
 * per sample, so that state must not be shared between notes. Most noise comes from the caller's
 * generator, whose state moves on with each note. MixInto layers finished clips.
 */
#include "voices.h"

namespace synth {

// The target grows with silence when the source reaches past its end. A negative time is moved to
// 0, so the source is shifted, not trimmed.
void MixInto(Mono& target, const Mono& source, double at, double rate, double gain) {
    const auto start = static_cast<std::size_t>(std::max(0.0, at * rate));
    if (target.size() < start + source.size()) target.resize(start + source.size(), 0.0);
    for (std::size_t i = 0; i < source.size(); ++i) target[start + i] += gain * source[i];
}

Mono Brass(double rate, double hz, double length, double brightness) {
    // Different starting phases keep the three saws from lining up at the onset, and the detuning
    // of 0.3% each way makes them beat slowly.
    std::array<Osc, 3> saws{Osc(0.0), Osc(0.31), Osc(0.67)};
    const std::array<double, 3> detune{0.997, 1.0, 1.003};
    Biquad first;
    Biquad second;
    return Render(length + 0.3, rate, [&](double t) {
        // The note starts 0.35 of a semitone flat and slides up within a few times 35 ms: 440 Hz
        // begins near 431 Hz.
        const double scoop = std::pow(2.0, -0.35 / 12.0 * std::exp(-t / 0.035));
        const double vibrato = 1.0 + 0.006 * Clamp01((t - 0.25) / 0.3) * Sine(5.2 * t);
        const double amp = Adsr(t, length, 0.05, 0.25, 0.75, 0.25);
        double v = 0.0;
        for (std::size_t i = 0; i < saws.size(); ++i) {
            const double p = saws[i].Advance(hz * scoop * vibrato * detune[i], rate);
            v += Saw(p, saws[i].Dt());
        }
        // Brightness follows loudness: the cutoff sits at the note's own pitch when amp is 0 and,
        // with brightness 1, at seven times it when amp is 1.
        const double cutoff = hz * (1.0 + brightness * 6.0 * std::pow(amp, 1.5));
        first.Set(Biquad::Kind::LowPass, cutoff, 0.8, rate);
        second.Set(Biquad::Kind::LowPass, cutoff * 1.4, 0.7, rate);
        return amp * second.Process(first.Process(v / 3.0));
    });
}

// Frequency modulation whose depth fades faster than the note: after one tau it is down to about
// 8%, so a bright strike mellows into a nearly pure tone.
Mono Bell(double rate, double hz, double tau, double ratio, double index) {
    return Render(tau * 6.0, rate, [&](double t) {
        const double mod = index * std::exp(-t / (tau * 0.4)) * Sine(hz * ratio * t);
        return AttackDecay(t, 0.002, tau) * std::sin(2.0 * PI * hz * t + mod);
    });
}

Mono PluckNote(double rate, double hz, double seconds60, double brightness, Rng& rng) {
    Pluck string(hz, rate, seconds60, brightness, rng);
    Biquad body;
    // The cutoff follows the pitch up to 750 Hz, above which it stays at 6000 Hz.
    body.Set(Biquad::Kind::LowPass, std::min(6000.0, hz * 8.0), 0.7, rate);
    // The string has faded by 60 dB at seconds60; a short ramp takes away what is left.
    return Render(seconds60, rate, [&](double t) {
        // For 2.2 s the factor is 1 until 1.98 s, then falls in a straight line to 0, so the clip
        // doesn't end in a click.
        const double tail = Clamp01((seconds60 - t) / (seconds60 * 0.1));
        return body.Process(string.Next()) * tail;
    });
}

Mono Flute(double rate, double hz, double length) {
    Osc osc;
    Biquad breath;
    breath.Set(Biquad::Kind::BandPass, hz * 2.0, 2.0, rate);
    // Seeding from the pitch gives equal notes the same breath noise, with no generator needed
    // from the caller.
    Rng rng(static_cast<std::uint64_t>(hz * 1000.0));
    return Render(length + 0.25, rate, [&](double t) {
        const double vibrato = 1.0 + 0.005 * Clamp01((t - 0.2) / 0.4) * Sine(5.0 * t);
        const double p = osc.Advance(hz * vibrato, rate);
        const double tone = Sine(p) + 0.18 * Sine(2.0 * p) + 0.06 * Sine(3.0 * p);
        const double amp = Adsr(t, length, 0.08, 0.3, 0.8, 0.22);
        return amp * (tone + 0.25 * breath.Process(rng.Bipolar()));
    });
}

Mono Pad(double rate, double hz, double length, double cutoff) {
    std::array<Osc, 3> saws{Osc(0.0), Osc(0.4), Osc(0.8)};
    const std::array<double, 3> detune{0.995, 1.0, 1.005};
    Biquad filter;
    return Render(length + 1.2, rate, [&](double t) {
        double v = 0.0;
        for (std::size_t i = 0; i < saws.size(); ++i) {
            const double p = saws[i].Advance(hz * detune[i], rate);
            v += Saw(p, saws[i].Dt());
        }
        // The cutoff drifts by 15% each way about every 3.3 s, between 935 and 1265 Hz for a
        // cutoff of 1100.
        filter.Set(Biquad::Kind::LowPass, cutoff * (1.0 + 0.15 * Sine(0.3 * t)), 0.7, rate);
        return Adsr(t, length, 0.7, 1.0, 0.85, 1.2) * filter.Process(v / 3.0);
    });
}

Mono Kick(double rate) {
    Osc osc;
    return Render(0.35, rate, [&](double t) {
        // A moving pitch needs an oscillator that accumulates phase; the click below has a fixed
        // pitch and can be computed from t.
        const double p = osc.Advance(Sweep(t, 0.09, 160.0, 48.0), rate);
        const double click = 0.3 * Decay(t, 0.002) * Sine(1800.0 * t);
        return AttackDecay(t, 0.001, 0.16) * Sine(p) + click;
    });
}

Mono Snare(double rate, Rng& rng) {
    Biquad hiss;
    hiss.Set(Biquad::Kind::HighPass, 1500.0, 0.7, rate);
    Osc osc;
    return Render(0.25, rate, [&](double t) {
        const double tone = Decay(t, 0.05) * Sine(osc.Advance(Sweep(t, 0.05, 240.0, 180.0), rate));
        // Noise is drawn once per sample, so the snare's length decides how far it moves the
        // shared generator.
        return 0.6 * tone + AttackDecay(t, 0.001, 0.07) * hiss.Process(rng.Bipolar());
    });
}

Mono HiHat(double rate, double decay, Rng& rng) {
    Biquad high;
    high.Set(Biquad::Kind::HighPass, 7000.0, 0.7, rate);
    Biquad ring;
    ring.Set(Biquad::Kind::BandPass, 10000.0, 1.5, rate);
    // The clip length scales with the decay: 0.03 gives 0.18 s and 0.12 gives 0.72 s.
    return Render(decay * 6.0, rate, [&](double t) {
        const double n = high.Process(rng.Bipolar());
        // The ring filter is fed the already filtered noise rather than a fresh draw, so both
        // layers come from the same hiss.
        return AttackDecay(t, 0.0005, decay) * (n + 0.5 * ring.Process(n));
    });
}

Mono Tom(double rate, double hz) {
    Osc osc;
    return Render(0.4, rate, [&](double t) {
        // The pitch moves between one and a half times hz and hz itself, so the interval is the
        // same for every tom.
        return AttackDecay(t, 0.001, 0.14) * Sine(osc.Advance(Sweep(t, 0.2, hz * 1.5, hz), rate));
    });
}

Mono Crash(double rate, Rng& rng) {
    Biquad high;
    high.Set(Biquad::Kind::HighPass, 4000.0, 0.6, rate);
    return Render(2.0, rate, [&](double t) {
        return AttackDecay(t, 0.002, 0.45) * high.Process(rng.Bipolar());
    });
}

}  // namespace synth
