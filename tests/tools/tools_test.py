"""The content tools against the built game: the generated levels are current, and the automatic
player wins through the player's own controls.

    python3 tests/tools/tools_test.py path/to/soulspire [Class.test_name ...]
    python3 tests/tools/tools_test.py --list    (the test names, one a line, for the build)
"""

import importlib.machinery
import importlib.util
import json
import os
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "autoplay"))

from autoplay import play  # noqa: E402
from planner import Maze  # noqa: E402

GAME = None
REPORT = os.path.join(ROOT, "tools", "balance-report")


def load_report():
    loader = importlib.machinery.SourceFileLoader("balance_report", REPORT)
    spec = importlib.util.spec_from_loader("balance_report", loader)
    module = importlib.util.module_from_spec(spec)
    loader.exec_module(module)
    return module


def run(level, seed, health, stars=3, gold=(10, 10, 10), price=20, strategy="balanced", won=True,
        veteran=False):
    """A played level as the automatic player records it: three waves, 20 health."""
    waves = [{"wave": i + 1, "gold": g, "nextPrice": price, "health": 20, "lowest": 20}
             for i, g in enumerate(gold)]
    return {"level": level, "seed": seed, "strategy": strategy, "veteran": veteran, "stars": stars,
            "health": health, "maxHealth": 20, "won": won, "waveCount": 3, "waves": waves, "gameSeconds": 1.0}


def fixture(changes=None):
    """Levels 14 and 15 at three seeds meeting every bar, with the changes applied: (level, seed or "careless" or
    "veteran") -> fields of that run."""
    changes = changes or {}
    runs = []
    for level, health in ((14, 16), (15, 14)):
        for seed in (1, 2, 3):
            fields = changes.get((level, seed), {})
            runs.append(run(level, seed, **dict({"health": health}, **fields)))
        careless = dict({"health": 0, "stars": 1, "won": False}, **changes.get((level, "careless"), {}))
        runs.append(run(level, 1, strategy="careless", **careless))
        runs.append(run(level, 1, veteran=True, **dict({"health": 6}, **changes.get((level, "veteran"), {}))))
    return runs


class LevelFiles(unittest.TestCase):
    def test_every_generated_level_is_what_its_description_makes(self):
        run = subprocess.run([sys.executable, os.path.join(ROOT, "tools", "levels", "make_levels.py"), "--verify",
                              "--game", GAME],
                             capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)


class BalanceReportChecks(unittest.TestCase):
    """The report's checks on two tiny made-up levels: each bar missed is named, and the report fails."""

    def verdicts(self, runs):
        report = load_report()
        facts = {lv: {"land": "grass", "maze": False, "roads": 1, "waves": 3, "veteranFactor": 1.5} for lv in (14, 15)}
        rows = report.summarise(runs, [14, 15], facts, {})
        return {what.split(" (")[0].split(":")[0]: ok for what, ok in report.checks(rows)}

    def test_every_bar_met(self):
        verdicts = self.verdicts(fixture())
        self.assertTrue(all(verdicts.values()), verdicts)

    def test_each_missed_bar_is_named(self):
        cases = [
            ({(15, 2): {"gold": (10, 10, 31)}}, "gold stays scarce"),  # 31 >= 20 + 50%
            ({(15, 1): {"gold": (10, 10, 5), "price": None}}, "gold stays scarce"),  # nothing left to buy
            ({(14, 1): {"health": 12}, (14, 2): {"health": 12}, (15, 1): {"health": 18}, (15, 2): {"health": 18}},
             "difficulty rises smoothly"),  # medians 60% and 90%
            ({(14, 1): {"health": 19}, (14, 2): {"health": 20}}, "health kept under 95% from level 10 on"),
            ({(15, "careless"): {"won": True, "health": 3}}, "the careless player"),
            ({(14, 2): {"stars": 0, "won": False, "health": 0}},
             "with no shop upgrades bought, one star or more on every level at every seed"),
            ({(15, "veteran"): {"health": 12}}, "veteran challenges"),
            ({(15, "veteran"): {"health": 0, "won": False}}, "veteran challenges stay winnable"),
        ]
        for changes, bar in cases:
            verdicts = self.verdicts(fixture(changes))
            missed = [what for what, ok in verdicts.items() if not ok]
            self.assertEqual(missed, [bar], changes)

    def test_the_report_fails_loudly(self):
        with tempfile.TemporaryDirectory() as folder:
            saved = os.path.join(folder, "runs.json")
            with open(saved, "w") as f:
                json.dump({"runs": fixture({(15, 1): {"gold": (10, 10, 90)}}), "wall": 1.0}, f)
            done = subprocess.run([sys.executable, REPORT, "--results", saved, "--levels", "14-15"],
                                  capture_output=True, text=True)
        self.assertEqual(done.returncode, 1, done.stdout + done.stderr)
        self.assertIn("FAIL gold stays scarce", done.stdout)
        self.assertIn("1 bar missed", done.stderr)


class AutomaticPlayer(unittest.TestCase):
    def test_balanced_player_wins_the_first_level_untouched_by_building_and_upgrading(self):
        result = play(GAME, 0, 1, "balanced")
        self.assertEqual((result["stars"], result["won"]), (3, True), result)
        self.assertEqual(result["health"], result["maxHealth"], result)
        self.assertGreater(result["actions"]["towers"], 0, result)
        self.assertGreater(result["actions"]["upgrades"], 0, result)
        self.assertEqual(len(result["waves"]), result["waveCount"], result)

    def test_same_seed_plays_the_same_game(self):
        first, second = (play(GAME, 2, 7, "balanced") for _ in range(2))
        for result in (first, second):
            del result["wallSeconds"]
        self.assertEqual(first, second)
        self.assertGreater(first["actions"]["towers"] + first["actions"]["blocks"], 0, first)

    def test_careless_player_loses_a_level_that_needs_more_than_one_kind(self):
        result = play(GAME, 3, 1, "careless")
        self.assertFalse(result["won"], result)
        self.assertEqual(result["health"], 0, result)
        self.assertEqual(result["actions"]["upgrades"] + result["actions"]["skills"], 0, result)


class MazePlanner(unittest.TestCase):
    """The path-finding planner keeps a road's route when the cells a spot closes are off it; a fresh
    search must agree, on a 6x4 grid whose one road runs from the left column to the right."""

    def maze(self):
        grid = {"cellSize": 1.0, "origin": [0.0, 0.0], "width": 6, "height": 4}
        return Maze(grid, [(2.5, 1.5)], [[(0.5, 0.5), (5.5, 3.5)]])

    def test_kept_routes_are_what_a_fresh_search_finds(self):
        maze = self.maze()
        base = maze.routes(maze.closed)
        cases = {"off the route": {(0, 3), (1, 3)}, "on the route": {base[0][2]}, "the road's start": {(0, 0)},
                 "beside the rock": {(3, 0), (3, 2)}, "the road cut": {(4, 0), (4, 1), (4, 2), (4, 3)}}
        for what, added in cases.items():
            with self.subTest(what):
                closed = maze.closed | added
                self.assertEqual(maze.routes(closed, base, added), maze.routes(closed))

    def test_best_spot_is_the_same_asked_again_or_with_the_built_spots_in_another_order(self):
        maze = self.maze()
        free = [(1.5, 1.5), (3.5, 2.5), (4.5, 0.5)]
        first = maze.best_spot(free, [(0.5, 2.5), (5.5, 1.5)])
        self.assertEqual(maze.best_spot(free, [(5.5, 1.5), (0.5, 2.5)]), first)
        self.assertEqual(Maze.choose_spot(self.maze(), free, [(0.5, 2.5), (5.5, 1.5)], 2.25, False), first)


def names(suite):
    for item in suite:
        if isinstance(item, unittest.TestSuite):
            yield from names(item)
        else:
            yield item.id().split(".", 1)[1]


if __name__ == "__main__":
    if sys.argv[1:] == ["--list"]:
        print("\n".join(names(unittest.defaultTestLoader.loadTestsFromModule(sys.modules[__name__]))))
        sys.exit(0)
    GAME = sys.argv.pop(1)
    unittest.main()
