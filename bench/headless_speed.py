#!/usr/bin/env python3
"""Game seconds per real second of headless play: the automatic player through whole levels, and a
plain `run` of a level nobody builds on (its waves walk the roads to the end).

    bench/headless_speed.py --game build/release/soulspire [--levels 5,20,40] [--seed 1] [--rounds 3]
                            [--disk]

Prints one line per round and the medians, against the real clock and against the processor time
of the game and of this script together (which other programs on a shared machine do not inflate).
Pin it to one core (taskset -c N) for one-core figures. The game's data directory is in memory, as
the balance tools keep it; --disk puts it on the disk, where every commit of the preferences store
waits for its flush.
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
sys.path.insert(0, os.path.join(ROOT, "tools", "levels"))

import game_numbers  # noqa: E402
from console import Console, scratch_dir  # noqa: E402
from player import Player  # noqa: E402

PLAIN_SECONDS = 120.0  # real seconds of the level's clock per plain run (a game second each)
TICKS = os.sysconf("SC_CLK_TCK")


class Clocks:
    """The real clock and the processor time of this script and the game since start()."""

    def __init__(self, console):
        self.pid = console.process.pid

    def game_cpu(self):
        with open(f"/proc/{self.pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / TICKS

    def start(self):
        self.wall, self.cpu = time.perf_counter(), time.process_time() + self.game_cpu()

    def stop(self):
        return time.perf_counter() - self.wall, time.process_time() + self.game_cpu() - self.cpu


def rates(game, levels, seed, autoplay, disk):
    game_seconds = wall = cpu = 0.0
    assets = os.path.join(os.path.dirname(os.path.abspath(game)), "assets")
    numbers = game_numbers.load(game)
    for level in levels:
        place = tempfile.TemporaryDirectory if disk else scratch_dir
        with place(prefix="headless-speed-") as data:
            console = Console(game, seed, data)
            try:
                clocks = Clocks(console)
                if autoplay:
                    player = Player(console, assets, numbers, level, "balanced")
                    clocks.start()
                    game_seconds += player.play()["gameSeconds"]
                else:
                    console.load(6 + level)
                    start = console.run(frames=1)["time"]
                    clocks.start()
                    game_seconds += console.run(seconds=PLAIN_SECONDS)["time"] - start
                real, processor = clocks.stop()
                wall += real
                cpu += processor
            finally:
                console.close()
    return game_seconds / wall, game_seconds / cpu


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", required=True, help="the soulspire program")
    parser.add_argument("--levels", default="5,20,40", help="level numbers, as 5,20,40")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--disk", action="store_true", help="the game's data directory on the disk")
    args = parser.parse_args()
    levels = [int(v) for v in args.levels.split(",")]
    figures = {"automatic player": [], "plain run": []}
    for round_number in range(args.rounds):
        figures["automatic player"].append(rates(args.game, levels, args.seed, True, args.disk))
        figures["plain run"].append(rates(args.game, levels, args.seed, False, args.disk))
        print(f"round {round_number + 1}: " + ", ".join(
            f"{what} {runs[-1][0]:.0f} game s/real s ({runs[-1][1]:.0f} a processor second)"
            for what, runs in figures.items()), flush=True)
    print("median: " + ", ".join(
        f"{what} {statistics.median(r[0] for r in runs):.0f} game s/real s "
        f"({statistics.median(r[1] for r in runs):.0f} a processor second)"
        for what, runs in figures.items()))


if __name__ == "__main__":
    main()
