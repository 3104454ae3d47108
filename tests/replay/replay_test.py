"""A run is never lost, against the built game: records replay to the same state hashes, a killed
game continues its level, and records the game cannot use are refused and set aside. The full
forms (whole levels, 20 kills) are tools/replay/replay_trials.py.

    python3 tests/replay/replay_test.py path/to/soulspire [Class.test_name ...]
"""

import json
import os
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "replay"))

import replay_trials  # noqa: E402

GAME = None
SECONDS = 45.0  # game seconds each level is played for here


class Determinism(unittest.TestCase):
    def check(self, level):
        report = replay_trials.determinism(GAME, level, SECONDS)
        self.assertTrue(report["ok"], report)
        self.assertGreaterEqual(report["checkpoints"], report["frames"] // 60, report)

    def test_level_0_replays_to_the_same_hashes(self):
        self.check(0)

    def test_maze_level_2_replays_to_the_same_hashes(self):
        self.check(2)

    def test_level_9_replays_to_the_same_hashes(self):
        self.check(9)

    def test_level_30_replays_to_the_same_hashes(self):
        self.check(30)


class Kills(unittest.TestCase):
    def test_a_killed_level_continues_to_the_uninterrupted_runs_state(self):
        for result in replay_trials.kills(GAME, 4, seed=5):
            self.assertTrue(result["ok"], result)


HEADER = ("soulspire-run 1\ngame {version}\nlevel {level}\nscene {scene}\nseed 0123456789abcdef\n"
          "clock 0.5 0.5 1\nstate 0\nveteran 0\nupgrades 000000000000000000000000\n")


def version():
    return subprocess.run([GAME, "--version"], capture_output=True, text=True).stdout.split()[-1]


def console(data, commands, window="1920x1080"):
    run = subprocess.run([GAME, "--headless", "--automation", "--data-dir", data, "--window", window],
                         input="".join(json.dumps(c) + "\n" for c in commands),
                         capture_output=True, text=True, timeout=120)
    return [json.loads(line) for line in run.stdout.splitlines()], run.stderr


class ScreenShapes(unittest.TestCase):
    def test_a_level_played_on_a_phone_replays_the_same_on_other_screens(self):
        """The record keeps the canvas the taps were on, so a 20:9 phone's drags build the same
        towers when the record plays on a 16:9 screen or a 4:3 tablet."""
        phone = "2400x1080"
        with tempfile.TemporaryDirectory() as data:
            answers, _ = console(data, [{"cmd": "load", "scene": 6}, {"cmd": "run", "frames": 72},
                                        {"cmd": "state"}], window=phone)
            start = answers[-1]["state"]
            normal = next(b["pos"] for b in start["buildButtons"] if b["towerTypes"] == "Normal")
            spots = [p["pos"] for p in start["placeHolders"] if p["active"]][:2]
        commands = [{"cmd": "load", "scene": 6}, {"cmd": "run", "frames": 72}]
        for spot in spots:
            commands += [{"cmd": "drag", "from": normal, "to": spot, "steps": 6},
                         {"cmd": "run", "frames": 120, "frame_lengths": replay_trials.UNEVEN}]
        commands.append({"cmd": "run", "frames": 1200, "frame_lengths": replay_trials.UNEVEN})
        with tempfile.TemporaryDirectory() as data:
            record = os.path.join(data, "phone.run")
            answers, _ = console(data, commands + [
                {"cmd": "state"}, {"cmd": "call", "component": "RunRecorder", "op": "Export", "arg": record}],
                window=phone)
            played = answers[-2]["state"]
            self.assertEqual(len(played["towers"]), 2)
            with open(record) as f:
                self.assertIn("\nc 2400\n", f.read())
            for window in ("1920x1080", "1440x1080"):
                with self.subTest(window):
                    run = subprocess.run([GAME, "--replay", record, "--verify", "--window", window],
                                         capture_output=True, text=True, timeout=600)
                    report = json.loads(run.stdout.strip().splitlines()[-1])
                    self.assertTrue(report["matches"], report)
                    self.assertEqual(report["stateHash"], played["level"]["stateHash"])


class BadRecords(unittest.TestCase):
    def cases(self):
        good = HEADER.format(version=version(), level=0, scene=6)
        return {
            "other version": (HEADER.format(version="0.0.1", level=0, scene=6) + "f 0.0166666675\n",
                              "played with version 0.0.1"),
            "truncated": (good + "f 0.0166666675\nw 3", "truncated"),
            "garbled": (good + "f 0.0166666675\nzz 12\n", "line 11"),
            "gone level": (HEADER.format(version=version(), level=60, scene=66) + "f 0.0166666675\n",
                           "level 60 (scene 66) no longer exists"),
        }

    def test_a_stored_record_the_game_cannot_use_is_refused_and_set_aside(self):
        for name, (text, problem) in self.cases().items():
            with self.subTest(name), tempfile.TemporaryDirectory() as data:
                progress = {"GemCount": 37, "LevelStarData": "3" + "0" + "4" * 47}
                console(data, [{"cmd": "prefs", "set": dict(progress, **{"RunRecord.000000": text})}])
                answers, stderr = console(data, [
                    {"cmd": "state"},
                    {"cmd": "call", "component": "RunRecorder", "op": "Continue"},
                    {"cmd": "prefs", "get": ["RunRecord.000000", "RunRecordSetAside", "GemCount", "LevelStarData"]}])
                self.assertIsNone(answers[0]["state"]["resumable"])
                self.assertFalse(answers[1]["ok"])
                self.assertIn(problem, answers[1]["error"])
                self.assertIn(problem, stderr)
                values = answers[2]["values"]
                self.assertIsNone(values["RunRecord.000000"])
                self.assertIn(text, values["RunRecordSetAside"])
                self.assertEqual({k: values[k] for k in progress}, progress)

    def test_a_record_file_the_game_cannot_use_is_refused_by_replay(self):
        for name, (text, problem) in self.cases().items():
            with self.subTest(name), tempfile.TemporaryDirectory() as data:
                path = os.path.join(data, "bad.run")
                with open(path, "w") as f:
                    f.write(text)
                run = subprocess.run([GAME, "--replay", path, "--verify"], capture_output=True, text=True, timeout=60)
                self.assertEqual(run.returncode, 2, run.stderr)
                self.assertIn(problem if name != "truncated" else "truncated", run.stderr)

    def test_declining_or_leaving_the_level_clears_its_record(self):
        leave = {"decline": [{"cmd": "call", "component": "SettingCtrl", "op": "Play"}],
                 "leave": [{"cmd": "load", "scene": 6}, {"cmd": "run", "frames": 30}, {"cmd": "load", "scene": 1}]}
        for name, commands in leave.items():
            with self.subTest(name), tempfile.TemporaryDirectory() as data:
                console(data, [{"cmd": "load", "scene": 6}, {"cmd": "run", "frames": 90}])
                answers, _ = console(data, [{"cmd": "state"}] + commands + [{"cmd": "run", "frames": 5}])
                self.assertEqual(answers[0]["state"]["resumable"], 0)
                answers, _ = console(data, [{"cmd": "state"}])
                self.assertIsNone(answers[0]["state"]["resumable"])


class Export(unittest.TestCase):
    def test_the_summary_buttons_record_lands_in_the_data_directory_and_replays(self):
        with tempfile.TemporaryDirectory() as data:
            answers, _ = console(data, [{"cmd": "load", "scene": 6}, {"cmd": "run", "frames": 150},
                                        {"cmd": "call", "component": "RunRecorder", "op": "ExportLast"},
                                        {"cmd": "call", "component": "RunRecorder", "op": "Export", "arg": ""}])
            path = answers[2]["result"]["path"]
            self.assertEqual(os.path.dirname(path), os.path.join(data, "replays"))
            self.assertEqual(answers[2]["result"]["frames"], 150)
            self.assertIn("file name", answers[3]["error"])
            report = replay_trials.verify(GAME, path)
            self.assertEqual((report["exit"], report["matches"], report["frames"]), (0, True, 150), report)


if __name__ == "__main__":
    GAME = sys.argv.pop(1)
    unittest.main()
