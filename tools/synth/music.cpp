/*
 * Composes two looping pieces as lists of notes and has RenderLoop turn them into stereo sound.
 * Menu and Level each pair a voice with mix settings in a Part, add notes at beats counted from
 * the start of the loop, then copy the parts into a Song. Because they are copied, notes added to
 * a local Part afterwards would not be heard. Pieces hands out the builders as function pointers,
 * so a piece is rendered only when its make is called.
 */
#include "music.h"

#include "sequencer.h"
#include "voices.h"

namespace synth {
namespace {

// The voices and RenderLoop must use the same rate, or notes would come out at the wrong pitch and
// length.
constexpr double R = MUSIC_RATE;
using Kind = Biquad::Kind;

// The root and the voicing are MIDI note numbers, while the third is an offset in semitones: {45,
// 3, ...} has its third at 48.
struct Chord {
    double root;                  // bass note
    double third;                 // 3 for minor, 4 for major
    std::vector<double> voicing;  // pad notes
};

// The clip runs 0.4 s past the note, the same figure as the envelope's last argument, so change
// the two together. A quarter-strength octave is drawn from the same phase and stays locked to the
// fundamental.
Mono SoftBass(double hz, double seconds) {
    Osc osc;
    return Render(seconds + 0.4, R, [&](double t) {
        const double p = osc.Advance(hz, R);
        return Adsr(t, seconds, 0.03, 0.6, 0.6, 0.4) * (Sine(p) + 0.25 * Sine(2.0 * p));
    });
}

// The sub runs an octave below on an oscillator of its own, since it advances at half the saw's
// frequency. An eighth note at 128 bpm lasts 0.234 s, of which the envelope is given 0.211 s, so
// repeated notes stay apart.
Mono DrivingBass(double hz, double seconds) {
    Osc saw;
    Osc sub;
    Biquad filter;
    return Render(seconds + 0.08, R, [&](double t) {
        const double p = saw.Advance(hz, R);
        const double v = 0.6 * Saw(p, saw.Dt()) + 0.6 * Sine(sub.Advance(hz * 0.5, R));
        // The cutoff depends on t, so the filter is set again for each sample before the sample
        // goes through it.
        filter.Set(Kind::LowPass, Sweep(t, 0.15, 1400, 260), 1.8, R);
        return Adsr(t, seconds * 0.9, 0.004, 0.12, 0.65, 0.05) * filter.Process(v);
    });
}

Mono Lead(double hz, double seconds) {
    Osc osc;
    Biquad filter;
    filter.Set(Kind::LowPass, 2600.0, 0.8, R);
    return Render(seconds + 0.2, R, [&](double t) {
        // Vibrato is held off for the first 0.15 s and reaches its full depth of 0.7% at 0.35 s,
        // so short notes stay steady. At 0.25 s the clamp gives 0.5, half the depth.
        const double vibrato = 1.0 + 0.007 * Clamp01((t - 0.15) / 0.2) * Sine(5.5 * t);
        const double p = osc.Advance(hz * vibrato, R);
        const double v = 0.7 * Pulse(p, osc.Dt(), 0.3) + 0.4 * Saw(p, osc.Dt());
        return Adsr(t, seconds * 0.95, 0.01, 0.25, 0.7, 0.12) * filter.Process(v);
    });
}

Stereo Menu() {
    // A minor at a calm pace: plucked arpeggios over a pad, a soft bass and a flute above.
    const std::vector<Chord> chords = {
        {45, 3, {57, 60, 64}}, {41, 4, {57, 60, 65}}, {48, 4, {55, 60, 64}}, {43, 4, {55, 59, 62}},
        {45, 3, {57, 60, 64}}, {41, 4, {57, 60, 65}}, {38, 3, {57, 62, 65}}, {40, 4, {56, 59, 64}},
    };
    // Eight bars of four beats at 70 bpm last about 27.4 s, and the melody's last note ends on
    // beat 32, just where the loop turns.
    Song song;
    song.bpm = 70;
    song.bars = 8;
    song.wet = 0.45;
    // The note length is ignored: each string rings for 2.2 s while notes come every 0.43 s, so
    // about five overlap. Velocity acts twice, on the brightness here and on the gain in
    // RenderLoop.
    Part arp{[](double hz, double, double v, Rng& rng) {
                 return PluckNote(R, hz, 2.2, 0.5 + 0.4 * v, rng);
             },
             0.55,
             0.25,
             0.5,
             {}};
    Part pad{[](double hz, double s, double, Rng&) { return Pad(R, hz, s, 1100.0); },
             0.16,
             -0.3,
             0.7,
             {}};
    Part bass{[](double hz, double s, double, Rng&) { return SoftBass(hz, s); }, 0.5, 0.0, 0.2, {}};
    Part flute{
        [](double hz, double s, double, Rng&) { return Flute(R, hz, s); }, 0.3, -0.1, 0.6, {}};
    for (int bar = 0; bar < 8; ++bar) {
        // The bar indexes the table directly, so there must be a chord for every bar of this loop.
        const Chord& c = chords[static_cast<std::size_t>(bar)];
        // Up and down the chord: root, fifth, octave, tenth, twelfth, tenth, octave, fifth.
        const double shape[] = {0, 7, 12, 12 + c.third, 19, 12 + c.third, 12, 7};
        for (int i = 0; i < 8; ++i) {
            // In the first bar the root 45 gives 57, 64, 69, 72, 76, 72, 69, 64, with the notes
            // off the beat played softer.
            arp.Add(bar * 4 + i * 0.5, 0.5, c.root + 12 + shape[i], i % 2 == 0 ? 1.0 : 0.7);
        }
        for (double n : c.voicing) pad.Add(bar * 4, 4, n);
        bass.Add(bar * 4, 3.5, c.root);
    }
    const Note melody[] = {
        {0, 2, 76, 1},  {2, 1, 72, 1},  {3, 1, 74, 1},  {4, 3, 72, 1},  {7, 1, 69, 1},
        {8, 1, 67, 1},  {9, 1, 72, 1},  {10, 2, 76, 1}, {12, 4, 74, 1}, {16, 1, 76, 1},
        {17, 1, 81, 1}, {18, 1, 79, 1}, {19, 1, 76, 1}, {20, 2, 77, 1}, {22, 1, 76, 1},
        {23, 1, 72, 1}, {24, 2, 74, 1}, {26, 1, 77, 1}, {27, 1, 76, 1}, {28, 2, 68, 1},
        {30, 2, 71, 1},
    };
    // Only the length is trimmed, so notes still start on the grid while the release begins a
    // little before the next one.
    for (const Note& n : melody) flute.Add(n.beat, n.beats * 0.95, n.midi, n.velocity);
    // RenderLoop seeds each part's generator by its place in this list, so reordering the parts
    // changes the plucked strings' noise.
    song.parts = {arp, pad, bass, flute};
    return RenderLoop(song, R);
}

// Appends five drum parts covering song.bars bars, so the bar count must be set before the call.
// Kick, snare, hat and crash ignore pitch and are given 0 for it; only the toms use theirs.
void AddDrums(Song& song) {
    Part kick{[](double, double, double, Rng&) { return Kick(R); }, 0.9, 0.0, 0.05, {}};
    Part snare{[](double, double, double, Rng& rng) { return Snare(R, rng); }, 0.55, 0.1, 0.25, {}};
    // Velocity also picks the sound here: above 0.9 the hat rings open with a 0.12 s decay,
    // otherwise it is closed. Closed accents must therefore stay at 0.9 or below.
    Part hat{
        [](double, double, double v, Rng& rng) { return HiHat(R, v > 0.9 ? 0.12 : 0.03, rng); },
        0.22,
        -0.35,
        0.1,
        {}};
    Part tom{[](double hz, double, double, Rng&) { return Tom(R, hz); }, 0.6, 0.3, 0.2, {}};
    Part crash{[](double, double, double, Rng& rng) { return Crash(R, rng); }, 0.2, 0.4, 0.3, {}};
    for (int bar = 0; bar < song.bars; ++bar) {
        const double b = bar * 4.0;
        // True for the last bar of every eight: bars 7 and 15 in a song of 16.
        const bool fill = bar % 8 == 7;
        kick.Add(b, 1, 0);
        kick.Add(b + 2, 1, 0);
        // A fill bar drops this kick and the snare on beat 3, leaving space for the toms that
        // start at 2.5.
        if (!fill) kick.Add(b + 2.5, 1, 0, 0.7);
        snare.Add(b + 1, 1, 0);
        if (!fill) snare.Add(b + 3, 1, 0);
        for (int i = 0; i < 8; ++i) {
            const bool open = i == 7 && !fill;
            hat.Add(b + i * 0.5, 0.5, 0, open ? 1.0 : (i % 2 == 1 ? 0.8 : 0.55));
        }
        if (fill) {
            const double toms[] = {50, 50, 45, 45, 41, 41};
            // Six sixteenths run from beat 2.5 to the end of the bar, rising in velocity from 0.7
            // to 0.95.
            for (int i = 0; i < 6; ++i) tom.Add(b + 2.5 + i * 0.25, 0.25, toms[i], 0.7 + 0.05 * i);
        }
        if (bar % 8 == 0) crash.Add(b, 1, 0);
    }
    for (Part* p : {&kick, &snare, &hat, &tom, &crash}) song.parts.push_back(*p);
}

Stereo Level() {
    // E minor, driving: drums, an eighth-note bass, a string pad and a lead tune in two halves.
    const std::vector<Chord> chords = {
        {40, 3, {64, 67, 71}}, {40, 3, {64, 67, 71}}, {36, 4, {64, 67, 72}}, {38, 4, {62, 66, 69}},
        {40, 3, {64, 67, 71}}, {40, 3, {64, 67, 71}}, {36, 4, {64, 67, 72}}, {35, 4, {63, 66, 71}},
    };
    // Sixteen bars at 128 bpm last exactly 30 s. The eight chords are played twice, under a tune
    // that doesn't repeat until beat 64.
    Song song;
    song.bpm = 128;
    song.bars = 16;
    song.wet = 0.25;
    Part bass{
        [](double hz, double s, double, Rng&) { return DrivingBass(hz, s); }, 0.55, 0.0, 0.05, {}};
    Part pad{[](double hz, double s, double, Rng&) { return Pad(R, hz, s, 1800.0); },
             0.12,
             0.3,
             0.5,
             {}};
    Part lead{[](double hz, double s, double, Rng&) { return Lead(hz, s); }, 0.22, -0.15, 0.35, {}};
    // Semitones above the chord's root, one per eighth note: root 40 gives 40, 40, 52, 40, 40, 52,
    // 40, 47.
    const double line[] = {0, 0, 12, 0, 0, 12, 0, 7};
    for (int bar = 0; bar < 16; ++bar) {
        const Chord& c = chords[static_cast<std::size_t>(bar % 8)];
        for (int i = 0; i < 8; ++i)
            bass.Add(bar * 4 + i * 0.5, 0.5, c.root + line[i], i % 2 == 0 ? 1.0 : 0.8);
        for (double n : c.voicing) pad.Add(bar * 4, 4, n);
    }
    const Note tune[] = {
        // first half
        {0, 1, 76, 1},
        {1, 1, 79, 1},
        {2, 1.5, 83, 1},
        {3.5, 0.5, 81, 1},
        {4, 1, 79, 1},
        {5, 1, 78, 1},
        {6, 2, 76, 1},
        {8, 1, 76, 1},
        {9, 1, 79, 1},
        {10, 1, 84, 1},
        {11, 1, 83, 1},
        {12, 3, 81, 1},
        {15, 1, 78, 1},
        {16, 1, 76, 1},
        {17, 1, 79, 1},
        {18, 1, 83, 1},
        {19, 1, 88, 1},
        {20, 1, 86, 1},
        {21, 1, 83, 1},
        {22, 2, 79, 1},
        {24, 1, 81, 1},
        {25, 1, 79, 1},
        {26, 1, 76, 1},
        {27, 1, 79, 1},
        {28, 2, 78, 1},
        {30, 2, 75, 1},
        // second half
        {32, 0.5, 71, 1},
        {32.5, 0.5, 71, 1},
        {33, 1, 76, 1},
        {34, 1, 79, 1},
        {35, 1, 83, 1},
        {36, 1, 81, 1},
        {37, 0.5, 79, 1},
        {37.5, 0.5, 78, 1},
        {38, 2, 76, 1},
        {40, 1, 79, 1},
        {41, 1, 81, 1},
        {42, 1, 83, 1},
        {43, 1, 84, 1},
        {44, 2, 86, 1},
        {46, 2, 81, 1},
        {48, 1, 83, 1},
        {49, 1, 79, 1},
        {50, 1, 76, 1},
        {51, 1, 79, 1},
        {52, 1, 78, 1},
        {53, 1, 79, 1},
        {54, 1, 81, 1},
        {55, 1, 83, 1},
        {56, 1.5, 84, 1},
        {57.5, 0.5, 83, 1},
        {58, 1, 81, 1},
        {59, 1, 79, 1},
        {60, 3, 78, 1},
        {63, 1, 71, 1},
    };
    for (const Note& n : tune) lead.Add(n.beat, n.beats * 0.92, n.midi, n.velocity);
    // This assignment replaces the whole list, so it has to come before AddDrums, which appends to
    // it.
    song.parts = {bass, pad, lead};
    AddDrums(song);
    return RenderLoop(song, R);
}

}  // namespace

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid.
const std::vector<Piece>& Pieces() {
    static const std::vector<Piece> PIECES = {{"menu", Menu}, {"level", Level}};
    return PIECES;
}

}  // namespace synth
