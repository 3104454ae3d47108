"""The game's automation console: one JSON command a line in, one JSON answer a line out."""

import json
import os
import subprocess
import tempfile

MEMORY_FILES = "/dev/shm"


def scratch_dir(prefix):
    """A data directory thrown away after the play, in memory where the system has a memory file
    system: the preferences store commits the run record every second of play and at every touch,
    and on a disk each commit's flush costs more than the frames between them."""
    memory = MEMORY_FILES if os.path.isdir(MEMORY_FILES) and os.access(MEMORY_FILES, os.W_OK) else None
    return tempfile.TemporaryDirectory(prefix=prefix, dir=memory)


class ConsoleError(RuntimeError):
    pass


class Console:
    def __init__(self, game, seed, data_dir, lengths=None):
        """lengths: frame lengths (real seconds) that every run cycles through, for uneven frames."""
        self.lengths = lengths
        self.process = subprocess.Popen(
            [game, "--headless", "--automation", "--data-dir", data_dir, "--seed", str(seed)],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

    def send(self, command):
        self.process.stdin.write(json.dumps(command) + "\n")
        self.process.stdin.flush()
        line = self.process.stdout.readline()
        if not line:
            raise ConsoleError(f"the game ended while answering {command['cmd']}")
        answer = json.loads(line)
        if not answer.get("ok"):
            raise ConsoleError(f"{command['cmd']}: {answer.get('error')}")
        return answer

    def state(self):
        return self.send({"cmd": "state"})["state"]

    def run(self, seconds=None, frames=None):
        command = {"cmd": "run", "frames": frames} if frames is not None else {"cmd": "run", "seconds": seconds}
        if self.lengths:
            command["frame_lengths"] = self.lengths
        return self.send(command)

    def load(self, scene):
        return self.send({"cmd": "load", "scene": scene})

    def tap(self, world=None, screen=None):
        """A press and a release one frame apart, as a finger's tap."""
        where = {"world": list(world)} if world is not None else {"screen": list(screen)}
        self.send(dict({"cmd": "pointer", "action": "down"}, **where))
        self.run(frames=1)
        self.send(dict({"cmd": "pointer", "action": "up"}, **where))
        self.run(frames=1)

    def drag(self, start, end, steps=5):
        return self.send({"cmd": "drag", "from": start, "to": list(end), "steps": steps})

    def screenshot(self, path):
        return self.send({"cmd": "screenshot", "path": path})

    def close(self):
        if self.process.poll() is None:
            try:
                self.process.stdin.write(json.dumps({"cmd": "quit"}) + "\n")
                self.process.stdin.close()
            except BrokenPipeError:
                pass
            self.process.wait(timeout=10)
