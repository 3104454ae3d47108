#!/usr/bin/env python3
"""Plays levels of Soulspire through its automation console with a plain, fixed strategy.

    tools/autoplay/autoplay.py --game build/dev/soulspire --level 3 [--seed 1] [--strategy balanced]

Prints one JSON line per level played: stars, health left, the gold at each wave's start with the
price of the next thing the player would buy, the wave where health ran lowest, and what the player
did. With --veteran it enters the level's veteran challenge from the level map, as a player who has
three stars on the level. The game's assets are read beside the program.
"""

import sys

sys.dont_write_bytecode = True

import argparse  # noqa: E402
import json  # noqa: E402
import os  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "levels"))

import game_numbers  # noqa: E402
from console import Console, scratch_dir  # noqa: E402
from player import STRATEGIES, Player  # noqa: E402


def play(game, level, seed, strategy, veteran=False, lengths=None, limit=1500.0, record=None):
    """lengths: uneven frame lengths to cycle through; limit: game seconds; record: a file to
    export the level's run record to when the play is over."""
    assets = os.path.join(os.path.dirname(os.path.abspath(game)), "assets")
    with scratch_dir("autoplay-") as data:
        console = Console(game, seed, data, lengths)
        try:
            result = Player(console, assets, game_numbers.load(game), level, strategy, veteran=veteran, limit=limit).play()
            if record:
                console.send({"cmd": "call", "component": "RunRecorder", "op": "Export", "arg": record})
        finally:
            console.close()
    result.update({"seed": seed, "strategy": strategy, "veteran": veteran})
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", required=True, help="the soulspire program")
    parser.add_argument("--level", required=True, help="a level number, a list 3,4,5 or a range 3-10")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--strategy", choices=sorted(STRATEGIES), default="balanced")
    parser.add_argument("--veteran", action="store_true", help="play the level's veteran challenge")
    args = parser.parse_args()
    levels = []
    for part in args.level.split(","):
        a, _, b = part.partition("-")
        levels += list(range(int(a), int(b or a) + 1))
    for level in levels:
        print(json.dumps(play(args.game, level, args.seed, args.strategy, args.veteran)), flush=True)


if __name__ == "__main__":
    main()
