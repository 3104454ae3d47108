#!/usr/bin/env python3
"""Tunes each level's wave strength (`power` in levels_*.py) against the automatic player.

    tools/levels/tune_levels.py --game build/rel/soulspire [--rounds 4] [--seeds 1,2] [--jobs 4] [--only 3-10]

Each round regenerates the levels, copies them beside the game (its assets folder), plays every level
with the balanced strategy at each seed, and moves `power` toward a target share of health left that
falls along the map: nearly untouched at level 3, about a third left at level 48. A level the player
loses is made weaker at once. The new values are written back into the descriptions.
"""

import sys

sys.dont_write_bytecode = True

import argparse  # noqa: E402
import json  # noqa: E402
import os  # noqa: E402
import re  # noqa: E402
import shutil  # noqa: E402
import subprocess  # noqa: E402
from concurrent.futures import ThreadPoolExecutor  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
AUTOPLAY = os.path.join(ROOT, "tools", "autoplay", "autoplay.py")
FILES = [os.path.join(HERE, f"levels_{land}.py") for land in ("grass", "sand", "snow", "ash")]


def target(level):
    """The share of health the balanced player should keep."""
    return max(0.3, 0.95 - 0.6 * max(0, level - 4) / 44)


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


def play(game, level, seed):
    run = subprocess.run([sys.executable, AUTOPLAY, "--game", game, "--level", str(level), "--seed", str(seed),
                          "--strategy", "balanced"], capture_output=True, text=True)
    if run.returncode != 0:
        raise RuntimeError(f"level {level} seed {seed}: {run.stderr.strip()[-400:]}")
    return json.loads(run.stdout.splitlines()[-1])


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", required=True)
    parser.add_argument("--rounds", type=int, default=4)
    parser.add_argument("--seeds", default="1,2")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--only", help="a range of levels, 3-10")
    args = parser.parse_args()
    seeds = [int(s) for s in args.seeds.split(",")]
    powers = read_powers()
    levels = sorted(powers)
    if args.only:
        a, _, b = args.only.partition("-")
        levels = [lv for lv in levels if int(a) <= lv <= int(b or a)]
    assets = os.path.join(os.path.dirname(os.path.abspath(args.game)), "assets", "scenes")
    for round_number in range(args.rounds):
        subprocess.run([sys.executable, os.path.join(HERE, "make_levels.py")], check=True, capture_output=True)
        for name in os.listdir(os.path.join(ROOT, "assets", "scenes")):
            shutil.copy(os.path.join(ROOT, "assets", "scenes", name), assets)
        jobs = [(lv, s) for lv in levels for s in seeds]
        with ThreadPoolExecutor(args.jobs) as pool:
            results = list(pool.map(lambda j: play(args.game, *j), jobs))
        for lv in levels:
            runs = [r for r in results if r["level"] == lv]
            kept = sum(r["health"] / r["maxHealth"] for r in runs) / len(runs)
            lost = any(not r["won"] for r in runs)
            old = powers[lv]
            if lost:
                factor = 0.75 if min(r["stars"] for r in runs) < 3 else 0.9
            else:
                factor = min(1.6, max(0.8, 1 + 1.2 * (kept - target(lv))))
            powers[lv] = round(min(8.0, max(0.2, old * factor)), 3)
            print(f"round {round_number} level {lv:2d} kept {kept:.2f} (aim {target(lv):.2f}) "
                  f"{'lost ' if lost else ''}power {old:.3f} -> {powers[lv]:.3f}", flush=True)
        write_powers(powers)
    subprocess.run([sys.executable, os.path.join(HERE, "make_levels.py")], check=True)


if __name__ == "__main__":
    main()
