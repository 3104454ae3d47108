#!/usr/bin/env python3
"""Tunes each level's wave strength (`power` in levels_*.py) against the automatic player.

    tools/levels/tune_levels.py --game build/release/soulspire --state tuning.json [--rounds 5] [--seeds 1,2]
                                [--jobs 4] [--only 3-10] [--finish]

A level's outcome turns sharply from an easy win to a loss as its waves grow, so the tuner looks for
that edge: for each level it keeps the strongest power at which the balanced player won at every seed
and the weakest at which it lost (in the state file), and each round plays the level halfway between
them (the game's assets beside the program get the regenerated scenes). `--finish` writes into the
descriptions a share of the strongest winning power that rises along the map, from 50% at level 3
(easy) to 92% at level 48 (close to the edge), so the levels grow harder; a few levels that stayed
too easy at that share have a share of their own (CLOSER).
"""

import sys

sys.dont_write_bytecode = True

import argparse  # noqa: E402
import json  # noqa: E402
import math  # noqa: E402
import os  # noqa: E402
import re  # noqa: E402
import shutil  # noqa: E402
import subprocess  # noqa: E402
from concurrent.futures import ThreadPoolExecutor  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
AUTOPLAY = os.path.join(ROOT, "tools", "autoplay", "autoplay.py")
FILES = [os.path.join(HERE, f"levels_{land}.py") for land in ("grass", "sand", "snow", "ash")]


# Levels the balanced player still won untouched at the rising share, moved closer to their edge after
# playing them at seeds 1 to 3 (37's edge lies above the tuner's ceiling), the later ones closer. Others
# such as 39 and 46 turn from untouched to lost within 3% of their edge, so they keep the rising share.
CLOSER = {21: 0.95, 28: 0.95, 29: 0.95, 32: 0.95, 33: 0.9, 34: 0.95, 37: 1.25, 38: 0.95, 44: 0.95}


def share(level):
    """The share of the edge's power a level is given."""
    return CLOSER.get(level, 0.5 + 0.42 * max(0, level - 3) / 45)


def read_powers():
    powers = {}
    for path in FILES:
        text = open(path).read()
        for m in re.finditer(r"dict\(level=(\d+),.*?power=([\d.]+)", text, re.S):
            powers[int(m.group(1))] = float(m.group(2))
    return powers


def write_powers(powers):
    for path in FILES:
        text = open(path).read()
        parts = re.split(r"(?=dict\(level=)", text)
        for i, part in enumerate(parts):
            m = re.match(r"dict\(level=(\d+),", part)
            if m and int(m.group(1)) in powers:
                parts[i] = re.sub(r"power=[\d.]+", f"power={powers[int(m.group(1))]:.3f}", part, count=1)
        open(path, "w").write("".join(parts))


def regenerate(game):
    subprocess.run([sys.executable, os.path.join(HERE, "make_levels.py"), "--game", game], check=True,
                   capture_output=True)
    scenes = os.path.join(ROOT, "assets", "scenes")
    target = os.path.join(os.path.dirname(os.path.abspath(game)), "assets", "scenes")
    for name in os.listdir(scenes):
        shutil.copy(os.path.join(scenes, name), target)


def play(game, level, seed):
    run = subprocess.run([sys.executable, AUTOPLAY, "--game", game, "--level", str(level), "--seed", str(seed),
                          "--strategy", "balanced"], capture_output=True, text=True)
    if run.returncode != 0:
        raise RuntimeError(f"level {level} seed {seed}: {run.stderr.strip()[-400:]}")
    return json.loads(run.stdout.splitlines()[-1])


MAX_POWER = 10.0  # beyond this the spawn groups are full; a level won there stays there


def probe(bounds):
    lo, hi = bounds.get("won"), bounds.get("lost")
    if lo is None:
        return hi / 2
    if hi is None:
        return min(MAX_POWER, lo * 2)
    return math.sqrt(lo * hi)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", required=True)
    parser.add_argument("--state", required=True, help="JSON file of the bounds found so far")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--seeds", default="1,2")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--only", help="levels: a list 3,5,8 or a range 3-10")
    parser.add_argument("--finish", action="store_true", help="write the tuned powers into the descriptions")
    args = parser.parse_args()
    seeds = [int(s) for s in args.seeds.split(",")]
    powers = read_powers()
    state = json.load(open(args.state)) if os.path.exists(args.state) else {}
    levels = sorted(powers)
    if args.only:
        chosen = set()
        for part in args.only.split(","):
            a, _, b = part.partition("-")
            chosen |= set(range(int(a), int(b or a) + 1))
        levels = [lv for lv in levels if lv in chosen]
    for lv in levels:
        state.setdefault(str(lv), {})
    for round_number in range(0 if args.finish else args.rounds):
        trial = {lv: round(probe(state[str(lv)]) if state[str(lv)] else powers[lv], 3) for lv in levels}
        write_powers(trial)
        regenerate(args.game)
        jobs = [(lv, s) for lv in levels for s in seeds]
        with ThreadPoolExecutor(args.jobs) as pool:
            results = list(pool.map(lambda j: play(args.game, *j), jobs))
        for lv in levels:
            runs = [r for r in results if r["level"] == lv]
            won = all(r["won"] for r in runs)
            bounds = state[str(lv)]
            key = "won" if won else "lost"
            if key == "won":
                bounds["won"] = max(bounds.get("won", 0), trial[lv])
            else:
                bounds["lost"] = min(bounds.get("lost", 1e9), trial[lv])
            print(f"round {round_number} level {lv:2d} power {trial[lv]:.3f} {key:4s} "
                  f"health {'/'.join(str(r['health']) for r in runs)} -> {bounds}", flush=True)
        with open(args.state, "w") as f:
            json.dump(state, f, indent=1)
    final = {}
    for lv in levels:
        bounds = state[str(lv)]
        edge = bounds.get("won", bounds.get("lost", powers[lv] * 2) / 2)
        final[lv] = round(share(lv) * edge, 3)
    write_powers(final if args.finish else powers)
    subprocess.run([sys.executable, os.path.join(HERE, "make_levels.py")], check=True, capture_output=True)


if __name__ == "__main__":
    main()
