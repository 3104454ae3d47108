#!/usr/bin/env bash
# Rebuilds every sound of the game with the synthesiser: the effects as WAV, the music encoded
# as OGG Vorbis with sox (the synthesiser is built with CMake). Run from anywhere: tools/synth/make_sounds.sh
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cmake -S "$root/tools/synth" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work/build" >/dev/null
"$work/build/soulspire_synth" "$work/out" >/dev/null

mkdir -p "$root/assets/audio/sfx" "$root/assets/audio/music"
cp "$work"/out/sfx/*.wav "$root/assets/audio/sfx/"
for wav in "$work"/out/music/*.wav; do
    name="$(basename "$wav" .wav)"
    sox "$wav" -C 3 "$root/assets/audio/music/$name.ogg"
done

for clip in "$root"/assets/audio/sfx/*.wav "$root"/assets/audio/music/*.ogg; do
    peak="$(sox "$clip" -n stat 2>&1 | awk '/Maximum amplitude/ {hi = $3} /Minimum amplitude/ {lo = -$3}
        END {p = hi > lo ? hi : lo; printf "%.1f dBFS", 20 * log(p) / log(10)}')"
    printf '%-24s %9.3f s  peak %s\n' "${clip#"$root"/assets/audio/}" "$(soxi -D "$clip")" "$peak"
done
