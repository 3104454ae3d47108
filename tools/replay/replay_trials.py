#!/usr/bin/env python3
"""Proofs that a run is never lost, against the built game:

    tools/replay/replay_trials.py --game build/release/soulspire determinism [--levels 0,2,9,30] [--seconds 1500]
    tools/replay/replay_trials.py --game build/release/soulspire kills [--trials 20]

determinism: the automatic player plays each level with uneven frame lengths (after level 0, entered
through the menu, so the level starts in a game that has played before); its exported record is
replayed with --replay --verify, which compares the state hash at every 60th frame and at the end.
kills: a level played through the console is killed with SIGKILL at random moments; each restart
continues it and must reach the state hash of an uninterrupted run at the same frame, at most a
second of frames behind the last frame the console confirmed.
Each prints one JSON line per trial and exits 1 when any fails.
"""

import argparse
import json
import os
import random
import signal
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "autoplay"))
sys.path.insert(0, os.path.join(HERE, "..", "levels"))

import game_numbers  # noqa: E402
from console import Console  # noqa: E402
from player import Player  # noqa: E402

UNEVEN = [0.011, 0.02, 0.0167, 0.033, 0.007, 0.0251]
FRAME = 1.0 / 60.0


def assets_of(game):
    return os.path.join(os.path.dirname(os.path.abspath(game)), "assets")


def verify(game, record):
    run = subprocess.run([game, "--replay", record, "--verify"], capture_output=True, text=True, timeout=600)
    report = json.loads(run.stdout.strip().splitlines()[-1]) if run.stdout.strip() else {}
    report["exit"] = run.returncode
    report["stderr"] = run.stderr.strip()[-400:]
    return report


def to_menu(console):
    console.send({"cmd": "call", "component": "ButtonManager", "op": "SwitchToMenu"})
    console.send({"cmd": "run_until", "until": "scene", "scene": 0, "max_seconds": 20})
    console.run(seconds=1.5)


def determinism(game, level, seconds, seed=3, warm_up=True):
    """Plays a level (after a warm-up on level 0 when asked), then verifies its exported record."""
    with tempfile.TemporaryDirectory(prefix="replay-") as data:
        record = os.path.join(data, f"level-{level}.run")
        console = Console(game, seed, data, UNEVEN)
        numbers = game_numbers.load(game)
        try:
            if warm_up and level != 0:
                Player(console, assets_of(game), numbers, 0, "balanced", limit=20).play()
                to_menu(console)
            played = Player(console, assets_of(game), numbers, level, "balanced", limit=seconds).play()
            console.send({"cmd": "call", "component": "RunRecorder", "op": "Export", "arg": record})
            final = console.state()["level"]
        finally:
            console.close()
        report = verify(game, record)
        report.update({"played": {k: played[k] for k in ("stars", "health", "actions", "gameSeconds")},
                       "recordBytes": os.path.getsize(record), "expectedHash": final["stateHash"] if final else None})
        report["ok"] = report["exit"] == 0 and report.get("matches") and report.get("stateHash") == report["expectedHash"]
        return report


# ---- kills --------------------------------------------------------------------------------------

def script(game, level):
    """The console commands of a level played through the console: towers dragged onto spots,
    a wave called early, time run in uneven frames; the same list every time (the game is
    deterministic, so the spots found on the first state are the same each run)."""
    probe = Console(game, 1, tempfile.mkdtemp(prefix="replay-probe-"))
    try:
        probe.load(6 + level)
        probe.run(seconds=1.2)
        s = probe.state()
    finally:
        probe.close()
    spots = [p["pos"] for p in s["placeHolders"] if p["active"]]
    normal = next(b["pos"] for b in s["buildButtons"] if b["towerTypes"] == "Normal")
    commands = [{"cmd": "load", "scene": 6 + level}, {"cmd": "run", "frames": 72}]
    for i, spot in enumerate(spots[:4]):
        commands.append({"cmd": "pointer", "action": "down", "world": normal})
        commands.append({"cmd": "run", "frames": 1})
        for t in range(1, 6):
            x = normal[0] + (spot[0] - normal[0]) * t / 5
            y = normal[1] + (spot[1] - normal[1]) * t / 5
            commands.append({"cmd": "pointer", "action": "move", "world": [x, y]})
            commands.append({"cmd": "run", "frames": 1})
        commands.append({"cmd": "pointer", "action": "up", "world": spot})
        commands.append({"cmd": "run", "frames": 1})
        commands.append({"cmd": "run", "frames": 200 + 90 * i, "frame_lengths": UNEVEN})
    commands.append({"cmd": "run", "frames": 2400, "frame_lengths": UNEVEN})
    return commands


def frames_of(command):
    if command["cmd"] == "run":
        return command["frames"]
    return 0


class Game:
    def __init__(self, game, data):
        self.process = subprocess.Popen([game, "--headless", "--automation", "--data-dir", data, "--seed", "9"],
                                        stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, text=True)

    def send(self, command, wait=True):
        self.process.stdin.write(json.dumps(command) + "\n")
        self.process.stdin.flush()
        if not wait:
            return None
        answer = json.loads(self.process.stdout.readline())
        if not answer.get("ok"):
            raise RuntimeError(f"{command}: {answer.get('error')}")
        return answer

    def level(self):
        return self.send({"cmd": "state"})["state"]["level"]

    def close(self):
        try:
            self.send({"cmd": "quit"})
        except (BrokenPipeError, ValueError):
            pass
        self.process.wait(timeout=30)


def killed_run(game, commands, rng):
    """Plays until a random moment and kills the game; returns the frames confirmed before the
    kill and what a restart continues to."""
    data = tempfile.mkdtemp(prefix="replay-kill-")
    g = Game(game, data)
    stop = rng.randrange(2, len(commands))
    confirmed = 0
    for command in commands[:stop]:
        g.send(command)
        confirmed += frames_of(command) if command["cmd"] != "load" else 0
    # The last command is still running when the kill comes, a random moment into it.
    g.send(commands[stop], wait=False)
    time.sleep(rng.uniform(0.0, 0.3))
    g.process.send_signal(signal.SIGKILL)
    g.process.wait()
    again = Game(game, data)
    try:
        resumable = again.send({"cmd": "state"})["state"]["resumable"]
        started = time.time()
        again.send({"cmd": "call", "component": "RunRecorder", "op": "Continue"})
        seconds = time.time() - started
        state = again.send({"cmd": "state"})["state"]
    finally:
        again.close()
    return {"confirmed": confirmed, "resumable": resumable, "frame": state["level"]["frame"],
            "stateHash": state["level"]["stateHash"], "gameState": state["gameState"],
            "pauseDialog": state["hud"]["pauseDialogShown"], "continueSeconds": round(seconds, 3)}


def reference_hashes(game, commands, frames):
    """An uninterrupted run's state hash at each of the given level frames."""
    g = Game(game, tempfile.mkdtemp(prefix="replay-ref-"))
    wanted = sorted(set(frames))
    hashes = {}
    at = 0
    try:
        for command in commands:
            n = frames_of(command)
            while wanted and command["cmd"] == "run" and at <= wanted[0] <= at + n:
                step = wanted[0] - at
                if step:
                    g.send(dict(command, frames=step))
                n -= step
                at += step
                level = g.level()
                hashes[wanted.pop(0)] = level["stateHash"] if level["frame"] == at else f"frame {level['frame']}"
                command = dict(command, frames=n)
            if n or command["cmd"] != "run":
                g.send(command)
            at += n
            if not wanted:
                break
    finally:
        g.close()
    return hashes


def kills(game, trials, level=0, seed=11):
    rng = random.Random(seed)
    commands = script(game, level)
    runs = [killed_run(game, commands, rng) for _ in range(trials)]
    hashes = reference_hashes(game, commands, [r["frame"] for r in runs])
    results = []
    for r in runs:
        r["expectedHash"] = hashes.get(r["frame"])
        r["ok"] = (r["resumable"] == level and r["stateHash"] == r["expectedHash"] and r["gameState"] == "Pause"
                   and r["pauseDialog"] and r["frame"] >= r["confirmed"] - 60)
        results.append(r)
    return results


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", required=True)
    sub = parser.add_subparsers(dest="what", required=True)
    d = sub.add_parser("determinism")
    d.add_argument("--levels", default="0,2,9,30")
    d.add_argument("--seconds", type=float, default=1500.0)
    k = sub.add_parser("kills")
    k.add_argument("--trials", type=int, default=20)
    args = parser.parse_args()
    if args.what == "determinism":
        results = [dict(determinism(args.game, int(lv), args.seconds), level=int(lv)) for lv in args.levels.split(",")]
    else:
        results = kills(args.game, args.trials)
    for r in results:
        print(json.dumps(r), flush=True)
    sys.exit(0 if all(r["ok"] for r in results) else 1)


if __name__ == "__main__":
    main()
