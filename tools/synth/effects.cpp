/*
 * Builds the game's sound effects as mono sample buffers. Each effect renders its layers sample by
 * sample, mixes them at chosen offsets and gains, and ends in Finish, which adds the room, fades
 * and levels the result; Blast, Thump, Crackle and FilteredNoise are shared layers that return
 * unfinished sound. Noise seeds are fixed numbers, so an effect has the same noise on each run.
 * Effects() is the way in: it pairs each name with the function that builds the sound.
 */
#include "effects.h"

#include "output.h"
#include "voices.h"

namespace synth {
namespace {

// Rendering, filters, oscillators and mixing offsets must all use this one rate; a different one
// in any of them would shift its pitch or timing.
constexpr double R = SFX_RATE;
using Kind = Biquad::Kind;

// Noise through a band-pass whose centre follows `centre(t)`, shaped by `envelope(t)`.
template <typename C, typename E>
Mono FilteredNoise(double seconds, Kind kind, double q, std::uint64_t seed, C centre, E envelope) {
    // `kind` may also be low-pass or high-pass, with `centre` as the cutoff. The lambda carries
    // the generator and filter state from sample to sample. The envelope is applied after the
    // filter, so the filter's ringing is shaped as well.
    Rng rng(seed);
    Biquad filter;
    return Render(seconds, R, [&](double t) {
        filter.Set(kind, centre(t), q, R);
        return envelope(t) * filter.Process(rng.Bipolar());
    });
}

// A falling sine "thump": the body of a knock, a boom or an explosion.
Mono Thump(double seconds, double from, double to, double glide, double tau) {
    // The oscillator adds up phase, so the pitch falls without jumps. The 2 ms attack softens the
    // start, and `tau` sets how long the body lasts, separately from the `glide` time of the
    // pitch.
    Osc osc;
    return Render(seconds, R, [&](double t) {
        return AttackDecay(t, 0.002, tau) * Sine(osc.Advance(Sweep(t, glide, from, to), R));
    });
}

// Sparse random clicks through a band-pass: the crackle of burning debris.
Mono Crackle(double seconds, double density, double hz, std::uint64_t seed) {
    Rng rng(seed);
    Biquad filter;
    filter.Set(Kind::BandPass, hz, 1.2, R);
    return Render(seconds, R, [&](double t) {
        // `density` is the click rate per second at the start, turned into a chance per sample and
        // thinned out over time. For 60 per second over 0.7 s the decay time is 0.28 s, which
        // gives about 15 clicks in all.
        const double chance = density / R * Decay(t, seconds * 0.4);
        const double impulse = rng.Uniform() < chance ? rng.Bipolar() * 4.0 : 0.0;
        return filter.Process(impulse);
    });
}

Mono Finish(Mono s, double room, double wet) {
    // The room comes first so that the fades also cover its tail, and levelling comes last so that
    // it acts on the finished sound. With `wet` at 0 the value of `room` has no effect.
    if (wet > 0.0) AddRoom(s, R, wet, room);
    Fade(s, R, 0.002, 0.03);
    Normalise(s);
    return s;
}

Mono TowerPlaced() {
    // Two falling knocks, low and mid, are joined by a very short noise tap for the contact. Two
    // quiet bells a fifth apart follow at 0.06 and 0.12 s.
    Mono s = Thump(0.9, 200.0, 95.0, 0.08, 0.06);
    MixInto(s, Thump(0.3, 460.0, 230.0, 0.05, 0.025), 0.0, R, 0.35);
    MixInto(s,
            FilteredNoise(
                0.1, Kind::BandPass, 1.5, 11, [](double) { return 900.0; },
                [](double t) { return Decay(t, 0.015); }),
            0.0, R, 0.8);
    MixInto(s, Bell(R, 1318.5, 0.22, 2.0, 1.2), 0.06, R, 0.22);
    MixInto(s, Bell(R, 1975.5, 0.2, 2.0, 0.8), 0.12, R, 0.14);
    // Fixes the length whatever the layers run to. This has to come before Finish, so that the
    // fade-out lands on the real end; the other effects trim for the same reason.
    s.resize(static_cast<std::size_t>(0.9 * R));
    return Finish(s, 0.6, 0.15);
}

Mono ButtonClick() {
    Osc osc;
    Rng rng(21);
    Biquad high;
    // The filter is tuned once because its cutoff never moves.
    high.Set(Kind::HighPass, 3000.0, 0.7, R);
    Mono s = Render(0.07, R, [&](double t) {
        const double tick = 0.6 * Decay(t, 0.004) * high.Process(rng.Bipolar());
        const double blip =
            0.5 * Decay(t, 0.012) * Sine(osc.Advance(Sweep(t, 0.03, 1500, 1100), R));
        // A steady tone can use its frequency times `t` directly, while the gliding blip needs the
        // oscillator. The slowest decay here is 12 ms, so at 70 ms the blip is down to about 0.3 %
        // of its start.
        return tick + blip + 0.3 * Decay(t, 0.01) * Sine(400.0 * t);
    });
    return Finish(s, 0.0, 0.0);
}

Mono UpgradeBought() {
    // The buffer starts at full length and silent, and the notes enter 0.07 s apart, the last at
    // 0.28 s.
    Mono s(static_cast<std::size_t>(1.1 * R), 0.0);
    const double notes[] = {84, 88, 91, 96, 100};  // C6 E6 G6 C7 E7
    for (int i = 0; i < 5; ++i)
        MixInto(s, Bell(R, MidiToHz(notes[i]), 0.3, 2.0, 1.0), 0.07 * i, R, 0.3);
    // A band of noise climbs from 3000 to 8000 Hz in 0.5 s behind the notes and adds sparkle.
    MixInto(s,
            FilteredNoise(
                0.7, Kind::BandPass, 3.0, 31, [](double t) { return Sweep(t, 0.5, 3000, 8000); },
                [](double t) { return AttackDecay(t, 0.05, 0.25); }),
            0.0, R, 0.5);
    Osc rise;
    MixInto(s,
            Render(0.4, R,
                   [&](double t) {
                       // The tremolo factor moves between 0.2 and 1.0, 18 times a second, while
                       // the tone climbs two octaves in 0.3 s.
                       return AttackDecay(t, 0.02, 0.12) * (0.6 + 0.4 * Sine(18 * t)) *
                              Sine(rise.Advance(Sweep(t, 0.3, 600, 2400), R));
                   }),
            0.0, R, 0.15);
    s.resize(static_cast<std::size_t>(1.1 * R));
    return Finish(s, 0.7, 0.3);
}

Mono ArrowLaunch() {
    // This generator feeds the string alone. The whoosh has its own seed, so changing one layer
    // leaves the noise of the other as it was.
    Rng rng(41);
    Mono s = PluckNote(R, 196.0, 0.35, 0.9, rng);
    MixInto(s,
            FilteredNoise(
                0.3, Kind::BandPass, 2.0, 42, [](double t) { return Sweep(t, 0.25, 1200, 3500); },
                [](double t) { return AttackDecay(t, 0.02, 0.08); }),
            0.01, R, 1.2);
    // The whoosh ends at 0.01 + 0.3 = 0.31 s, so the cut at 0.33 s leaves it whole.
    s.resize(static_cast<std::size_t>(0.33 * R));
    return Finish(s, 0.0, 0.0);
}

Mono ShellLaunch() {
    // Three layers share the start: a deep thump falling to 38 Hz, a noise blast whose cutoff
    // closes from 3500 to 150 Hz, and a few milliseconds of high noise as the crack.
    Mono s = Thump(0.9, 110.0, 38.0, 0.25, 0.25);
    MixInto(s,
            FilteredNoise(
                0.8, Kind::LowPass, 0.9, 51, [](double t) { return Sweep(t, 0.4, 3500, 150); },
                [](double t) { return AttackDecay(t, 0.001, 0.12); }),
            0.0, R, 0.9);
    MixInto(s,
            FilteredNoise(
                0.05, Kind::HighPass, 0.7, 52, [](double) { return 2000.0; },
                [](double t) { return Decay(t, 0.008); }),
            0.0, R, 0.5);
    s.resize(static_cast<std::size_t>(0.9 * R));
    // Saturating the mix makes the layers distort together. It comes before Finish, so the room is
    // added to the distorted sound and is not itself distorted.
    Saturate(s, 1.8);
    return Finish(s, 0.5, 0.2);
}

Mono MagicLaunch() {
    Osc saw;
    Osc ring;
    Biquad band;
    Mono s = Render(0.5, R, [&](double t) {
        // The pitch climbs from 220 to 1400 Hz with a 3 % vibrato, 30 times a second.
        const double hz = Sweep(t, 0.3, 220, 1400) * (1.0 + 0.03 * Sine(30 * t));
        const double p = saw.Advance(hz, R);
        // The band follows the saw's second harmonic, so the tone colour stays alike while the
        // pitch climbs. Advance has already run for this sample, so saw.Dt() below matches `p`.
        band.Set(Kind::BandPass, hz * 2.0, 1.5, R);
        const double zap =
            band.Process(Saw(p, saw.Dt())) * (0.6 + 0.4 * Sine(ring.Advance(hz * 1.5, R)));
        // The ring oscillator swings the level between 0.2 and 1.0 at 1.5 times the pitch, fast
        // enough to add new tones instead of a flutter.
        return AttackDecay(t, 0.01, 0.15) * zap;
    });
    MixInto(s,
            FilteredNoise(
                0.45, Kind::BandPass, 2.5, 61, [](double t) { return Sweep(t, 0.3, 800, 4000); },
                [](double t) { return AttackDecay(t, 0.05, 0.12); }),
            0.0, R, 0.4);
    s.resize(static_cast<std::size_t>(0.5 * R));
    return Finish(s, 0.5, 0.25);
}

Mono ArrowHit() {
    // A short body, a noise slap with a 12 ms decay and a 3 ms high tick. The hit stays dry, with
    // no room added.
    Mono s = Thump(0.15, 260.0, 120.0, 0.04, 0.03);
    MixInto(s,
            FilteredNoise(
                0.1, Kind::BandPass, 1.0, 71, [](double) { return 1800.0; },
                [](double t) { return Decay(t, 0.012); }),
            0.0, R, 0.8);
    MixInto(s,
            FilteredNoise(
                0.02, Kind::HighPass, 0.7, 72, [](double) { return 4000.0; },
                [](double t) { return Decay(t, 0.003); }),
            0.0, R, 0.4);
    s.resize(static_cast<std::size_t>(0.15 * R));
    return Finish(s, 0.0, 0.0);
}

Mono MagicHit() {
    Mono s = Render(0.45, R, [&](double t) {
        const double hz = Sweep(t, 0.25, 900, 450);
        // Phase modulation: the swing starts near 4 radians and fades, reaching about 1.5 after
        // 0.08 s, so a clangorous start settles towards a plain sine. The ratio 1.41 is not a
        // whole number, which puts the side tones off the harmonic series.
        const double mod = 4.0 * Decay(t, 0.08) * Sine(hz * 1.41 * t);
        return AttackDecay(t, 0.002, 0.1) * std::sin(2.0 * PI * hz * t + mod);
    });
    MixInto(s,
            Render(0.4, R,
                   [](double t) {
                       // Two fixed high tones shimmer, the level swinging between 0 and 1, 25
                       // times a second.
                       return AttackDecay(t, 0.01, 0.12) * (0.5 + 0.5 * Sine(25 * t)) *
                              (Sine(2400 * t) + 0.7 * Sine(3100 * t));
                   }),
            0.02, R, 0.25);
    MixInto(s,
            FilteredNoise(
                0.2, Kind::BandPass, 1.5, 81, [](double) { return 5000.0; },
                [](double t) { return Decay(t, 0.05); }),
            0.0, R, 0.5);
    s.resize(static_cast<std::size_t>(0.45 * R));
    return Finish(s, 0.6, 0.25);
}

// The body of every blast: a falling low-pass noise, a deep thump and crackle.
Mono Blast(double seconds, double scale, std::uint64_t seed) {
    // `scale` moves the pitches and `seconds` the times. The decays are written for a blast of 1.4
    // s and shrink in proportion: at 0.95 s the noise decay is 0.3 * 0.95 / 1.4, about 0.2 s.
    Mono s = FilteredNoise(
        seconds, Kind::LowPass, 0.8, seed,
        [&](double t) { return Sweep(t, seconds * 0.7, 4000 * scale, 120 * scale); },
        [&](double t) { return AttackDecay(t, 0.004, 0.3 * seconds / 1.4); });
    MixInto(s, Thump(seconds, 60 * scale, 32 * scale, 0.4, 0.5 * seconds / 1.4), 0.0, R, 0.9);
    // Crackle covers the first half. Its seed is one higher so that it does not draw the same
    // random sequence as the noise body; callers should leave that next seed free.
    MixInto(s, Crackle(seconds * 0.5, 60, 3000, seed + 1), 0.03, R, 0.3);
    s.resize(static_cast<std::size_t>(seconds * R));
    return s;
}

Mono Explosion() {
    // The plain blast at its reference length and scale.
    Mono s = Blast(1.4, 1.0, 91);
    Saturate(s, 1.5);
    return Finish(s, 0.6, 0.2);
}

Mono EnemyDeath() {
    Osc pulse;
    Biquad filter;
    Mono s = Render(0.5, R, [&](double t) {
        const double hz = Sweep(t, 0.4, 330, 90) * (1.0 + 0.04 * Sine(12 * t));
        const double p = pulse.Advance(hz, R);
        // A Q of 4 stresses the cutoff, which closes as the pitch falls but stays over three times
        // above it (300 against 90 Hz at the end), so the fundamental passes throughout.
        filter.Set(Kind::LowPass, Sweep(t, 0.4, 2500, 300), 4.0, R);
        return AttackDecay(t, 0.01, 0.18) * filter.Process(Pulse(p, pulse.Dt(), 0.3));
    });
    MixInto(s,
            FilteredNoise(
                0.3, Kind::LowPass, 0.7, 101, [](double) { return 1200.0; },
                [](double t) { return AttackDecay(t, 0.01, 0.08); }),
            0.0, R, 0.4);
    s.resize(static_cast<std::size_t>(0.5 * R));
    return Finish(s, 0.0, 0.0);
}

Mono WaveStart() {
    // One short D4, then from 0.45 s a long A4 with D4 beneath it. The long notes end at 1.6 s,
    // which leaves 0.3 s for release and room.
    Mono s = Brass(R, MidiToHz(62), 0.4, 0.8);
    MixInto(s, Brass(R, MidiToHz(69), 1.15, 1.0), 0.45, R, 1.0);
    MixInto(s, Brass(R, MidiToHz(62), 1.15, 0.7), 0.45, R, 0.6);
    s.resize(static_cast<std::size_t>(1.9 * R));
    return Finish(s, 0.8, 0.3);
}

Mono Victory() {
    struct Step {
        double at, length, melody, harmony;
    };
    // Each row holds a start and length in seconds and two MIDI notes. The offsets 0.42 and 1.06
    // are repeated by the layers below, so a change to either row must be made there too.
    const Step steps[] = {{0.0, 0.1, 67, 64},   {0.14, 0.1, 67, 64},  {0.28, 0.1, 67, 64},
                          {0.42, 0.36, 72, 67}, {0.84, 0.16, 76, 72}, {1.06, 1.2, 79, 76}};
    Mono s(static_cast<std::size_t>(2.7 * R), 0.0);
    for (const Step& st : steps) {
        MixInto(s, Brass(R, MidiToHz(st.melody), st.length, 1.0), st.at, R, 0.8);
        MixInto(s, Brass(R, MidiToHz(st.harmony), st.length, 0.8), st.at, R, 0.5);
    }
    // C5 below the last E5 and G5 completes a C major chord. The thumps mark the starts of the two
    // longest notes, and the crash falls on the final one.
    MixInto(s, Brass(R, MidiToHz(72), 1.2, 0.6), 1.06, R, 0.4);
    MixInto(s, Thump(0.6, 110, 82, 0.1, 0.2), 0.42, R, 0.6);
    MixInto(s, Thump(0.9, 98, 73, 0.1, 0.3), 1.06, R, 0.8);
    Rng rng(111);
    MixInto(s, Crash(R, rng), 1.06, R, 0.1);
    s.resize(static_cast<std::size_t>(2.7 * R));
    return Finish(s, 0.8, 0.3);
}

Mono Defeat() {
    const double notes[] = {67, 65, 63, 62};  // G4 F4 Eb4 D4, falling
    Mono s(static_cast<std::size_t>(2.8 * R), 0.0);
    // Only the first three notes are played here. The fourth, D4, is the separate layer at 1.65 s
    // = 3 * 0.55, because its pitch has to sag.
    for (int i = 0; i < 3; ++i)
        MixInto(s, Brass(R, MidiToHz(notes[i]), 0.45, 0.4), 0.55 * i, R, 0.7);
    Osc sag;
    Biquad soft;
    soft.Set(Kind::LowPass, 900.0, 0.7, R);
    MixInto(s,
            Render(1.15, R,
                   [&](double t) {
                       // Holds D4 for 0.4 s, then slides down half a semitone over the next 0.6 s,
                       // from about 293.7 to 285.3 Hz.
                       const double hz =
                           MidiToHz(62) * std::pow(2.0, -0.5 / 12.0 * Clamp01((t - 0.4) / 0.6));
                       // Length 0.85 plus release 0.3 equals the 1.15 s of the render, so the note
                       // reaches silence just at its end.
                       return Adsr(t, 0.85, 0.05, 0.3, 0.8, 0.3) *
                              soft.Process(Saw(sag.Advance(hz, R), sag.Dt()));
                   }),
            1.65, R, 0.8);
    MixInto(s, Pad(R, MidiToHz(43), 1.8, 400.0), 0.0, R, 0.5);  // G2 under the fall
    MixInto(s, Pad(R, MidiToHz(48), 1.8, 400.0), 0.0, R, 0.35);
    s.resize(static_cast<std::size_t>(2.8 * R));
    return Finish(s, 0.8, 0.35);
}

Mono TimeStop() {
    Osc osc;
    Osc tremolo;
    Mono s = Render(1.6, R, [&](double t) {
        // The level wobble slows from 16 to 2 beats a second while the tone drops from 1600 to 120
        // Hz, both over 1.2 s, so the sound seems to run down. Both are moving rates, so both need
        // an oscillator.
        const double wobble = 0.5 + 0.5 * Sine(tremolo.Advance(Sweep(t, 1.2, 16, 2), R));
        const double p = osc.Advance(Sweep(t, 1.2, 1600, 120), R);
        // A third harmonic at one ninth of the level gives the sine a slight edge.
        return AttackDecay(t, 0.05, 0.5) * wobble * (Sine(p) + Sine(3.0 * p) / 9.0);
    });
    // The gaps widen from 0.12 to 0.15, 0.18, 0.23 and 0.30 s, like a clock coming to a halt.
    const double ticks[] = {0.0, 0.12, 0.27, 0.45, 0.68, 0.98};
    for (double at : ticks) {
        MixInto(s, Render(0.04, R, [](double t) { return Decay(t, 0.006) * Sine(2500 * t); }), at,
                R, 0.5);
    }
    MixInto(s, Bell(R, 130.8, 0.5, 3.5, 2.0), 0.9, R, 0.6);
    s.resize(static_cast<std::size_t>(1.6 * R));
    return Finish(s, 0.85, 0.4);
}

Mono Frost() {
    Mono s = FilteredNoise(
        1.3, Kind::BandPass, 1.2, 151, [](double t) { return Sweep(t, 0.8, 7000, 3000); },
        [](double t) { return AttackDecay(t, 0.08, 0.35); });
    Rng rng(152);
    for (int i = 0; i < 14; ++i) {
        // Pitches are scattered between 2000 and 5000 Hz and starts over the first 0.8 s, so even
        // the latest bell has 0.5 s before the end of the sound.
        const double hz = 2000.0 + 3000.0 * rng.Uniform();
        MixInto(s, Bell(R, hz, 0.08 + 0.15 * rng.Uniform(), 2.0, 0.6), 0.8 * rng.Uniform(), R,
                0.12);
    }
    Osc glide;
    MixInto(s,
            Render(0.7, R,
                   [&](double t) {
                       // A faint whistle falls under the bells, which darkens the sound along with
                       // the falling noise band.
                       return AttackDecay(t, 0.05, 0.2) *
                              Sine(glide.Advance(Sweep(t, 0.6, 3000, 1200), R));
                   }),
            0.0, R, 0.1);
    s.resize(static_cast<std::size_t>(1.3 * R));
    return Finish(s, 0.85, 0.4);
}

Mono MineExplode() {
    // A two-tone beep of 50 ms warns first. The blast enters as it ends, and 0.05 + 0.95 fills the
    // 1.0 s exactly.
    Mono s = Render(0.05, R,
                    [](double t) { return Decay(t, 0.02) * (Sine(3200 * t) + Sine(4700 * t)); });
    MixInto(s, Blast(0.95, 1.3, 161), 0.05, R, 1.6);
    s.resize(static_cast<std::size_t>(1.0 * R));
    Saturate(s, 1.6);
    return Finish(s, 0.5, 0.15);
}

Mono Meteor() {
    // The approach: the noise band falls while the squared ramp swells it, slowly at first, to
    // 0.25 at half time and 1 at 1.0 s. It runs on for 0.05 s so that it overlaps the impact.
    Mono s = FilteredNoise(
        1.05, Kind::BandPass, 3.0, 171, [](double t) { return Sweep(t, 1.0, 6000, 400); },
        [](double t) { return Clamp01(t / 1.0) * Clamp01(t / 1.0); });
    Osc whistle;
    MixInto(s,
            Render(1.0, R,
                   [&](double t) {
                       return 0.3 * Clamp01(t) * Sine(whistle.Advance(Sweep(t, 1.0, 2200, 500), R));
                   }),
            0.0, R, 1.0);
    Mono impact = Blast(1.3, 0.8, 172);
    // The impact is saturated on its own before mixing, which leaves the approach undistorted. It
    // starts at 1.0 s and lasts 1.3 s, which sets the total of 2.3 s.
    Saturate(impact, 1.8);
    MixInto(s, impact, 1.0, R, 2.0);
    s.resize(static_cast<std::size_t>(2.3 * R));
    return Finish(s, 0.7, 0.25);
}

}  // namespace

const std::vector<Effect>& Effects() {
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid. Nothing is rendered here. The functions are local to this file, so a new effect
    // can be reached only once it has an entry here.
    static const std::vector<Effect> EFFECTS = {
        {"tower_placed", TowerPlaced},
        {"button_click", ButtonClick},
        {"upgrade_bought", UpgradeBought},
        {"arrow_launch", ArrowLaunch},
        {"shell_launch", ShellLaunch},
        {"magic_launch", MagicLaunch},
        {"arrow_hit", ArrowHit},
        {"magic_hit", MagicHit},
        {"explosion", Explosion},
        {"enemy_death", EnemyDeath},
        {"wave_start", WaveStart},
        {"victory", Victory},
        {"defeat", Defeat},
        {"time_stop", TimeStop},
        {"frost", Frost},
        {"mine_explode", MineExplode},
        {"meteor", Meteor},
    };
    return EFFECTS;
}

}  // namespace synth
