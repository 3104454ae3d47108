"""The content tools against the built game: the generated levels are current, and the automatic
player wins through the player's own controls.

    python3 tests/tools/tools_test.py path/to/soulspire [Class.test_name ...]
"""

import os
import subprocess
import sys
import unittest

sys.dont_write_bytecode = True

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "autoplay"))

from autoplay import play  # noqa: E402

GAME = None


class LevelFiles(unittest.TestCase):
    def test_every_generated_level_is_what_its_description_makes(self):
        run = subprocess.run([sys.executable, os.path.join(ROOT, "tools", "levels", "make_levels.py"), "--verify"],
                             capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)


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


if __name__ == "__main__":
    GAME = sys.argv.pop(1)
    unittest.main()
