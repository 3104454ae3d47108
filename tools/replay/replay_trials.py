#!/usr/bin/env python3
"""Proofs that a run is never lost, against the built game:

    tools/replay/replay_trials.py --game build/release/soulspire determinism [--levels 0,2,9,30] [--seconds 1500]
    tools/replay/replay_trials.py --game build/release/soulspire kills [--trials 20]
    tools/replay/replay_trials.py --game build/release/soulspire resume [--level 9] [--minutes 10] [--steady]

determinism: the automatic player plays each level with uneven frame lengths (after level 0, entered
through the menu, so the level starts in a game that has played before); its exported record is
replayed with --replay --verify, which compares the state hash at every 60th frame and at the end.
kills: a level played through the console is killed with SIGKILL at random moments; each restart
continues it and must reach the state hash of an uninterrupted run at the same frame, at most a
second of play behind the last frame the console confirmed.
resume: the automatic player plays a level for that many minutes of game time, the game is
killed, and a new one continues the level; prints the record's size, the time the continue took
and the replay speed (game seconds replayed per real second).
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
        finally:
            console.close()
        report = verify(game, record)
        # The record's end line holds the hash the played game had on its last recorded frame.
        frames, expected = end_line(record)
        report.update({"played": {k: played[k] for k in ("stars", "health", "actions", "gameSeconds")},
                       "recordBytes": os.path.getsize(record), "expectedHash": expected})
        report["ok"] = (report["exit"] == 0 and report.get("matches") and report.get("frames") == frames
                        and report.get("stateHash") == expected)
        return report


def end_line(record):
    with open(record) as f:
        words = f.read().splitlines()[-1].split()
    return int(words[1]), words[2]


# ---- kills --------------------------------------------------------------------------------------

def script(game, level):
    """The console commands of a level played through the console: towers dragged onto spots
    and time run in uneven frames; the same list every time (the game is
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


def frame_lengths(commands):
    """The real length of every frame the commands run, in order."""
    lengths = []
    for command in commands:
        if command["cmd"] == "run":
            cycle = command.get("frame_lengths", [FRAME])
            lengths += [cycle[i % len(cycle)] for i in range(command["frames"])]
    return lengths


def up_to(commands, frame):
    """The commands that run exactly `frame` frames, and the rest of the script after them."""
    done, at = [], 0
    for i, command in enumerate(commands):
        n = command["frames"] if command["cmd"] == "run" else 0
        if at + n >= frame and n:
            head = dict(command, frames=frame - at)
            tail = [dict(command, frames=at + n - frame)] if at + n > frame else []
            if tail and "frame_lengths" in command:
                # The rest goes on in the cycle of lengths where the head left it.
                cycle = command["frame_lengths"]
                shift = (frame - at) % len(cycle)
                tail[0]["frame_lengths"] = cycle[shift:] + cycle[:shift]
            return done + ([head] if head["frames"] else []), tail + commands[i + 1:]
        done.append(command)
        at += n
    return done, []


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

    def kill(self):
        self.process.send_signal(signal.SIGKILL)
        self.process.wait()

    def close(self):
        try:
            self.send({"cmd": "quit"})
        except (BrokenPipeError, ValueError):
            pass
        self.process.wait(timeout=30)


def continued(game, data):
    """A new game on the data directory continues the unfinished level; what it reaches."""
    again = Game(game, data)
    try:
        resumable = again.send({"cmd": "state"})["state"]["resumable"]
        started = time.perf_counter()
        again.send({"cmd": "call", "component": "RunRecorder", "op": "Continue"})
        seconds = time.perf_counter() - started
        state = again.send({"cmd": "state"})["state"]
    finally:
        again.close()
    return {"resumable": resumable, "frame": state["level"]["frame"], "stateHash": state["level"]["stateHash"],
            "time": state["time"], "gameState": state["gameState"], "pauseDialog": state["hud"]["pauseDialogShown"],
            "continueSeconds": round(seconds, 3)}


def killed_run(game, commands, frame, running, rng):
    """Plays until the console has confirmed `frame` frames and kills the game: at once (so the
    kill comes exactly there), or while it runs the rest of the script, a random moment later.
    Returns what a restart continues to."""
    data = tempfile.mkdtemp(prefix="replay-kill-")
    g = Game(game, data)
    head, tail = up_to(commands, frame)
    for command in head:
        g.send(command)
    if running:
        for command in tail:
            g.send(command, wait=False)
        time.sleep(rng.uniform(0.0, 0.05))
    g.kill()
    return dict(continued(game, data), confirmed=frame, killed="running" if running else "at once")


def reference_hashes(game, commands, frames):
    """An uninterrupted run's state hash at each of the given level frames."""
    g = Game(game, tempfile.mkdtemp(prefix="replay-ref-"))
    hashes, at = {}, 0
    try:
        for frame in sorted(set(frames)):
            head, commands = up_to(commands, frame - at)
            for command in head:
                g.send(command)
            at = frame
            level = g.level()
            hashes[frame] = level["stateHash"] if level["frame"] == frame else f"frame {level['frame']}"
    finally:
        g.close()
    return hashes


def kills(game, trials, level=0, seed=11):
    rng = random.Random(seed)
    commands = script(game, level)
    lengths = frame_lengths(commands)
    # The level's frames are the frames run after its load, so frame N is the Nth frame run.
    frames = sorted(rng.sample(range(1, len(lengths)), trials))
    runs = [killed_run(game, commands, frame, i % 2 == 1, rng) for i, frame in enumerate(frames)]
    hashes = reference_hashes(game, commands, [r["frame"] for r in runs])
    results = []
    for r in runs:
        r["lostSeconds"] = round(sum(lengths[r["frame"]:r["confirmed"]]), 4)
        r["expectedHash"] = hashes.get(r["frame"])
        r["ok"] = (r["resumable"] == level and r["stateHash"] == r["expectedHash"] and r["gameState"] == "Pause"
                   and r["pauseDialog"] and r["lostSeconds"] <= 1.0)
        results.append(r)
    return results


# ---- resume time ----------------------------------------------------------------------------------

def resume(game, level, minutes, steady, seed=3):
    """Plays `minutes` of a level, kills the game, and times the continue in a new one."""
    data = tempfile.mkdtemp(prefix="replay-resume-")
    record = os.path.join(data, "played.run")
    console = Console(game, seed, data, None if steady else UNEVEN)
    played = Player(console, assets_of(game), game_numbers.load(game), level, "balanced", limit=minutes * 60).play()
    console.send({"cmd": "call", "component": "RunRecorder", "op": "Export", "arg": record})
    console.process.kill()
    console.process.wait()
    with open(record) as f:
        header = f.read().split("\n", 6)[5].split()
    start = float(header[1])
    frames, _ = end_line(record)
    result = continued(game, data)
    replayed = result["time"] - start
    result.update({"level": level, "won": played["won"], "playedGameSeconds": played["gameSeconds"],
                   "recordFrames": frames, "recordBytes": os.path.getsize(record),
                   "replayedGameSeconds": round(replayed, 1),
                   "replaySpeed": round(replayed / max(result["continueSeconds"], 1e-6), 1)})
    result["ok"] = (result["resumable"] == level and result["gameState"] == "Pause"
                    and frames - result["frame"] <= 60 and result["recordBytes"] < 100_000)
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", required=True)
    sub = parser.add_subparsers(dest="what", required=True)
    d = sub.add_parser("determinism")
    d.add_argument("--levels", default="0,2,9,30")
    d.add_argument("--seconds", type=float, default=1500.0)
    k = sub.add_parser("kills")
    k.add_argument("--trials", type=int, default=20)
    r = sub.add_parser("resume")
    r.add_argument("--level", type=int, default=9)
    r.add_argument("--minutes", type=float, default=10.0)
    r.add_argument("--steady", action="store_true", help="steady 1/60 s frames instead of uneven ones")
    args = parser.parse_args()
    if args.what == "determinism":
        results = [dict(determinism(args.game, int(lv), args.seconds), level=int(lv)) for lv in args.levels.split(",")]
    elif args.what == "kills":
        results = kills(args.game, args.trials)
    else:
        results = [resume(args.game, args.level, args.minutes, args.steady)]
    for r in results:
        print(json.dumps(r), flush=True)
    sys.exit(0 if all(r["ok"] for r in results) else 1)


if __name__ == "__main__":
    main()
