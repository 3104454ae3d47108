"""The game's own numbers (enemy statistics, build and upgrade prices, upgrade trees, skill mana),
read from `soulspire --dump-data`, so that no tool keeps a copy of them."""

import functools
import json
import os
import subprocess

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def default_game():
    """$SOULSPIRE_GAME, else the first built program of build/dev or build/release."""
    if os.environ.get("SOULSPIRE_GAME"):
        return os.environ["SOULSPIRE_GAME"]
    for preset in ("dev", "release"):
        path = os.path.join(ROOT, "build", preset, "soulspire")
        if os.path.exists(path):
            return path
    raise SystemExit("no soulspire program: build it, or name it with --game or $SOULSPIRE_GAME")


@functools.lru_cache(maxsize=None)
def load(game=None):
    run = subprocess.run([game or default_game(), "--dump-data"], capture_output=True, text=True)
    if run.returncode != 0:
        raise SystemExit(f"{game}: --dump-data failed: {run.stderr.strip()}")
    return json.loads(run.stdout)
