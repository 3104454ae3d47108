#!/usr/bin/env python3
"""Tunes the levels' wave strengths (levels_*.py) against the automatic player, round after round.

    tools/levels/tune_levels.py --game build/release/soulspire --state tuning.json --tune power
                                [--rounds 5] [--seeds 1,2] [--jobs 4] [--step 1.6] [--only 3-10]
                                [--finish]

Each description has three numbers the tuner sets, one at a time and in this order, since each one's
bar depends on the one before (the state file keeps, per level and number, the bounds found so far;
each round plays every level halfway between its bounds, the game's assets beside the program getting
the regenerated scenes):

- `power`, the strength of every wave but the last: the strongest at which the balanced player still
  has something to buy at the start of each of the last three waves, at every seed, and comes to
  the last wave with more health than the level's target (halfway from the target to full health,
  median of the seeds), so that the last wave has room to take its share. Gold stays scarce
  because the waves before the last pay for no more than the towers and upgrades the level holds.
- `finale`, the last wave's budget over the regular one: the strongest at which the balanced player
  keeps at least the health target of the level (median of the seeds; a share that falls along the
  map, `kept_target`). Nearly all of the level's danger is in that final assault.
- `veteran`, the veteran challenge's factor on every enemy's health: the strongest at which the
  balanced player keeps at least VETERAN_KEPT of its health (median of the seeds), so that the
  challenge is won, with less than half the health left. Its bounds start at 1 (the level itself
  meets the bar).

`--finish` writes the settled numbers: a margin under the strongest power that met its bar; of the
finales and veteran factors played, the one whose health kept came nearest its target within the
report's bars (`nearest_seen`), else the strongest that met the target. Outcomes turn sharply, so a
value whose outcome at the seeds was seen is surer than one between the bounds.
"""

import sys

sys.dont_write_bytecode = True

import argparse  # noqa: E402
import json  # noqa: E402
import math  # noqa: E402
import os  # noqa: E402
import re  # noqa: E402
import shutil  # noqa: E402
import statistics  # noqa: E402
import subprocess  # noqa: E402
from concurrent.futures import ThreadPoolExecutor  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
AUTOPLAY = os.path.join(ROOT, "tools", "autoplay", "autoplay.py")
FILES = [os.path.join(HERE, f"levels_{land}.py") for land in ("grass", "sand", "snow", "ash")]

GOLD_MARGIN = 1.5  # the balance report's bar: gold under the next price plus 50%
HARD_FROM, HARD_KEPT = 10, 0.9  # the report wants under 95% health kept from level 10 on
NEAR = 0.12  # a finale may leave this much less than the health target
POWER_MARGIN = 0.9  # the power written is this share of the strongest that met the gold bar
VETERAN_KEPT = 0.3  # the veteran challenge is won with about this share of the health
STEP = 1.6  # the factor a bound moves by while only one side is known
# Beyond these a level that still holds is left there: a defence that holds a final assault a hundred
# times a regular wave turns its kills into upgrades faster than the enemies come.
CEILING = {"finale": 100.0, "veteran": 4.0}


def kept_target(level):
    """The share of its health the balanced player keeps: 92% at level 3, 55% at level 48."""
    return 0.92 - 0.37 * max(0, level - 3) / 45


def read_field(name):
    values = {}
    for path in FILES:
        text = open(path).read()
        for m in re.finditer(r"dict\(level=(\d+),.*?" + name + r"=([\d.]+)", text, re.S):
            values[int(m.group(1))] = float(m.group(2))
    return values


def write_field(name, values):
    for path in FILES:
        text = open(path).read()
        parts = re.split(r"(?=dict\(level=)", text)
        for i, part in enumerate(parts):
            m = re.match(r"dict\(level=(\d+),", part)
            if m and int(m.group(1)) in values:
                parts[i] = re.sub(name + r"=[\d.]+", f"{name}={values[int(m.group(1))]:.3f}", part, count=1)
        open(path, "w").write("".join(parts))


def regenerate(game):
    subprocess.run([sys.executable, os.path.join(HERE, "make_levels.py"), "--game", game], check=True,
                   capture_output=True)
    scenes = os.path.join(ROOT, "assets", "scenes")
    target = os.path.join(os.path.dirname(os.path.abspath(game)), "assets", "scenes")
    for name in os.listdir(scenes):
        shutil.copy(os.path.join(scenes, name), target)


def play(game, level, seed, veteran):
    command = [sys.executable, AUTOPLAY, "--game", game, "--level", str(level), "--seed", str(seed),
               "--strategy", "balanced"] + (["--veteran"] if veteran else [])
    run = subprocess.run(command, capture_output=True, text=True)
    if run.returncode != 0:
        raise RuntimeError(f"level {level} seed {seed}: {run.stderr.strip()[-400:]}")
    return json.loads(run.stdout.splitlines()[-1])


def gold_bar_met(run):
    """Something left to buy, and not much more gold than its price, at the start of each of the last
    three waves; a run that died before them misses too (the waves before the last are too strong)."""
    if len(run["waves"]) < run["waveCount"]:
        return False
    return all(w["nextPrice"] and w["gold"] < GOLD_MARGIN * w["nextPrice"] for w in run["waves"][-3:])


def kept(runs):
    return statistics.median(r["health"] / r["maxHealth"] for r in runs)


def probe(bounds, start, ceiling, step=STEP):
    """Halfway (geometrically) between the strongest value that met the bar and the weakest that did
    not; a step beyond the one bound known; the start with none."""
    good, bad = bounds.get("good"), bounds.get("bad")
    if good is None and bad is None:
        return start
    if good is None:
        return bad / step
    if bad is None:
        return min(good * step, ceiling)
    return math.sqrt(good * bad)


def settle(bounds, start, margin=1.0):
    """The strongest value that met the bar (less a margin): its outcome at the tuner's seeds is known,
    while one between the bounds could fall on either side of a sharp edge."""
    good, bad = bounds.get("good"), bounds.get("bad")
    if good is None:
        return bad / STEP if bad else start
    return good * margin


def update(bounds, value, met, runs):
    if met:
        bounds["good"] = max(bounds.get("good", 0.0), value)
    else:
        bounds["bad"] = min(bounds.get("bad", 1e9), value)
    bounds.setdefault("seen", {})[f"{value:.3f}"] = round(kept(runs), 3)
    bounds.setdefault("wins", {})[f"{value:.3f}"] = sum(r["won"] for r in runs)


def nearest_seen(bounds, name, level):
    """Of the values played, the one whose health kept came nearest the target, within the report's
    bars: a finale not far under the level's target and, from level HARD_FROM on, under HARD_KEPT; a
    veteran factor under half the health and won at a seed or more. None when no value played did.
    Health kept turns sharply, so a value seen is surer than one between the bounds."""
    wins = bounds.get("wins", {})
    if name == "finale":
        target, low, high = kept_target(level), kept_target(level) - NEAR, HARD_KEPT if level >= HARD_FROM else 1.0
    else:
        target, low, high = VETERAN_KEPT, 0.0, 0.45
    seen = [(float(v), k) for v, k in bounds.get("seen", {}).items()
            if low <= k <= high and (name == "finale" or wins.get(v, 1) > 0)]
    return min(seen, key=lambda s: (abs(s[1] - target), -s[0]))[0] if seen else None


def parse_levels(text, known):
    chosen = set()
    for part in text.split(","):
        a, _, b = part.partition("-")
        chosen |= set(range(int(a), int(b or a) + 1))
    return [lv for lv in known if lv in chosen]


def kept_before_last(runs):
    return statistics.median(r["waves"][-1]["health"] / r["maxHealth"] if r["waves"] else 0.0 for r in runs)


def met(name, level, runs):
    if name == "power":
        # The last wave needs room: the waves before it leave more than the health target.
        room = kept_before_last(runs) >= (1 + kept_target(level)) / 2
        return room and all(gold_bar_met(r) for r in runs)
    return kept(runs) >= (kept_target(level) if name == "finale" else VETERAN_KEPT)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", required=True)
    parser.add_argument("--state", required=True, help="JSON file of the bounds found so far")
    parser.add_argument("--tune", required=True, choices=["power", "finale", "veteran"])
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--seeds", default="1,2")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--step", type=float, default=STEP,
                        help="the factor a bound moves by while only one side is known (smaller to retune)")
    parser.add_argument("--only", help="levels: a list 3,5,8 or a range 3-10")
    parser.add_argument("--finish", action="store_true", help="write the settled numbers into the descriptions")
    args = parser.parse_args()
    seeds = [int(s) for s in args.seeds.split(",")]
    name, veteran = args.tune, args.tune == "veteran"
    start = read_field(name)
    levels = parse_levels(args.only, sorted(start)) if args.only else sorted(start)
    state = json.load(open(args.state)) if os.path.exists(args.state) else {}
    for lv in levels:
        state.setdefault(str(lv), {}).setdefault(name, {"good": 1.0} if veteran else {})
    for round_number in range(0 if args.finish else args.rounds):
        trial = {lv: round(probe(state[str(lv)][name], start[lv], CEILING.get(name, 1e9), args.step), 3)
                 for lv in levels}
        write_field(name, trial)
        regenerate(args.game)
        jobs = [(lv, s) for lv in levels for s in seeds]
        with ThreadPoolExecutor(args.jobs) as pool:
            results = list(pool.map(lambda j: play(args.game, j[0], j[1], veteran), jobs))
        for lv in levels:
            runs = [r for r in results if r["level"] == lv]
            bounds = state[str(lv)][name]
            update(bounds, trial[lv], met(name, lv, runs), runs)
            print(f"round {round_number} level {lv:2d} {name} {trial[lv]:.3f} kept {kept(runs):.0%} "
                  f"before the last wave {kept_before_last(runs):.0%} "
                  f"gold {'ok' if all(gold_bar_met(r) for r in runs) else 'MISS'} "
                  f"health {'/'.join(str(r['health']) for r in runs)} -> {bounds}", flush=True)
        with open(args.state, "w") as f:
            json.dump(state, f, indent=1)
    margin = POWER_MARGIN if name == "power" else 1.0
    settled = {}
    for lv in levels:
        bounds = state[str(lv)][name]
        near = nearest_seen(bounds, name, lv) if name != "power" else None
        settled[lv] = round(near if near is not None else settle(bounds, start[lv], margin), 3)
    write_field(name, settled if args.finish else start)
    subprocess.run([sys.executable, os.path.join(HERE, "make_levels.py")], check=True, capture_output=True)


if __name__ == "__main__":
    main()
