#!/usr/bin/env python3
"""Game seconds per real second of headless play: the automatic player through whole levels, and a
plain `run` of a level nobody builds on (its waves walk the roads to the end).

    bench/headless_speed.py --game build/release/soulspire [--levels 5,20,40] [--seed 1] [--rounds 3]

Prints one line per round and the medians. Pin it to one core (taskset -c N) for one-core figures;
the program starts and loads its scenes before the clock starts.
"""

import sys

sys.dont_write_bytecode = True

import argparse  # noqa: E402
import os  # noqa: E402
import statistics  # noqa: E402
import tempfile  # noqa: E402
import time  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tools", "autoplay"))

from autoplay import play  # noqa: E402
from console import Console  # noqa: E402

PLAIN_SECONDS = 120.0  # real seconds of the level's clock per plain run (a game second each)


def autoplay_rate(game, levels, seed):
    game_seconds = wall = 0.0
    for level in levels:
        result = play(game, level, seed, "balanced")
        game_seconds += result["gameSeconds"]
        wall += result["wallSeconds"]
    return game_seconds / wall


def plain_rate(game, levels, seed):
    game_seconds = wall = 0.0
    for level in levels:
        with tempfile.TemporaryDirectory(prefix="headless-speed-") as data:
            console = Console(game, seed, data)
            try:
                console.load(6 + level)
                start = console.run(frames=1)["time"]
                began = time.perf_counter()
                end = console.run(seconds=PLAIN_SECONDS)["time"]
                wall += time.perf_counter() - began
                game_seconds += end - start
            finally:
                console.close()
    return game_seconds / wall


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", required=True, help="the soulspire program")
    parser.add_argument("--levels", default="5,20,40", help="level numbers, as 5,20,40")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--rounds", type=int, default=3)
    args = parser.parse_args()
    levels = [int(v) for v in args.levels.split(",")]
    autos, plains = [], []
    for round_number in range(args.rounds):
        autos.append(autoplay_rate(args.game, levels, args.seed))
        plains.append(plain_rate(args.game, levels, args.seed))
        print(f"round {round_number + 1}: automatic player {autos[-1]:.0f} game s/real s, "
              f"plain run {plains[-1]:.0f} game s/real s", flush=True)
    print(f"median: automatic player {statistics.median(autos):.0f} game s/real s, "
          f"plain run {statistics.median(plains):.0f} game s/real s")


if __name__ == "__main__":
    main()
