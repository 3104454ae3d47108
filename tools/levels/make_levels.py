#!/usr/bin/env python3
"""Turns the level descriptions (levels_*.py) into level scenes and lists them in scenes.json.

    tools/levels/make_levels.py [--check path/to/soulspire] [--only 3,4] [--verify]

Writes assets/scenes/level_NN.json for levels 3 to 48 (scenes 9 to 54). With --check, runs the
game's level checker on every file written. Exits 1 when a description breaks a layout rule.
With --verify, writes nothing and exits 1 when a shipped file is not what its description makes.
"""

import sys
sys.dont_write_bytecode = True

import argparse
import json
import math
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import game_numbers  # noqa: E402
import geometry  # noqa: E402
import scene_parts as parts  # noqa: E402
import waves as wave_maker  # noqa: E402
from levels_ash import LEVELS as ASH  # noqa: E402
from levels_grass import LEVELS as GRASS  # noqa: E402
from levels_sand import LEVELS as SAND  # noqa: E402
from levels_snow import LEVELS as SNOW  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SCENES = os.path.join(ROOT, "assets", "scenes")
ALLOWANCE_NAMES = {"Normal": "NormalTower", "Canon": "CanonTower", "LongRange": "LongRangTower",
                   "Magic": "MagicTower", "Soul": "SoulTower"}
FLAG_NAMES = {"Normal": "NormalTowerCondition", "Canon": "CanonTowerCondition",
              "LongRange": "LongRangeTowerCondition", "Magic": "MagicTowerCondition", "Soul": "SoulTowerCondition"}


def file_name(level):
    return f"level_{level:02d}.json"


def maze_spots(desc):
    maze = desc["maze"]
    (x0, y0), (x1, y1) = maze["field"]
    blocked = {tuple(p) for _, p in maze.get("obstacles", [])}
    ends = [tuple(p) for road in desc["roads"] for p in road[:2]]
    spots = []
    for y in range(math.ceil(y0 + 0.5), math.floor(y1 - 0.5) + 1):
        for x in range(math.ceil(x0 + 0.5), math.floor(x1 - 0.5) + 1):
            if (x, y) in blocked or any(math.dist((x, y), e) < 1.6 for e in ends):
                continue
            if geometry.reserved((x, y), geometry.SPOT_HALF) or (x, y) in maze.get("no_spots", []):
                continue
            spots.append((x, y))
    return spots


def wave_manager(desc, roads):
    towers = desc.get("towers", {})
    fields = {
        "level": desc["level"],
        "maxHealth": desc.get("health", 20),
        "startingGold": desc["gold"],
        "maxTower": desc.get("max_tower", 14),
        "starThreshold": wave_maker.stars(desc),
        "NormalTower": towers.get("Normal", 99),
        "CanonTower": towers.get("Canon", 99),
        "LongRangTower": towers.get("LongRange", 99),
        "MagicTower": towers.get("Magic", 99),
        "SoulTower": towers.get("Soul", 0),
        "Block": desc.get("block", 0),
        "AStarMap": "maze" in desc,
        "currentWave": -1,
        "veteranHealth": desc["veteran"],
        "roads": [f"/Roads/Road{i}" for i in range(len(roads))],
        "waves": wave_maker.compose(desc),
    }
    for family, flags in desc.get("flags", {}).items():
        fields[FLAG_NAMES[family]] = [c == "1" for c in flags]
    components = [dict({"type": "WaveManager"}, **fields)]
    if "maze" in desc:
        (x0, y0), (x1, y1) = desc["maze"]["field"]
        components.append({"type": "PathGrid", "width": int(round((x1 - x0) * 2)),
                           "height": int(round((y1 - y0) * 2)), "cellSize": 0.5, "origin": [x0, y0],
                           "obstacleLayers": ["Obstacle"]})
    return parts.entity("WaveManager", None, components)


def layout_problems(desc, roads, spots):
    problems = []
    maze = "maze" in desc
    for road in roads:
        if not maze:
            problems += geometry.road_problems(road)
    if maze:
        (x0, y0), (x1, y1) = desc["maze"]["field"]
        for road in roads:
            for p in road[:2]:
                if not (x0 < p[0] < x1 and y0 < p[1] < y1):
                    problems.append(f"road end {p} outside the field")
        problems += [p for p in geometry.spot_problems(spots, [], spacing=1.0)]
    else:
        problems += geometry.spot_problems(spots, roads)
    for kind, p in desc.get("traps", []):
        if geometry.road_dist(p, roads) > 0.05:
            problems.append(f"{kind} trap at {p} is off the road")
    if desc.get("towers", {}).get("Soul", 0) == 0 and "Soul" in desc.get("flags", {}):
        problems.append("soul flags on a level without soul towers")
    return problems


def build(desc):
    roads = [[tuple(p) for p in road] for road in desc["roads"]]
    maze = "maze" in desc
    if maze:
        spots = desc.get("spots") or maze_spots(desc)
    elif isinstance(desc["spots"], int):
        keep = [(tuple(p), 1.0) for p in desc.get("keep_out", [])]
        spots = geometry.auto_spots(roads, desc["spots"], desc.get("fixed_spots", ()), keep)
    else:
        spots = [tuple(s) for s in desc["spots"]]
    problems = layout_problems(desc, roads, spots)
    painted = [] if maze else roads
    keep_out = []
    if maze:
        (x0, y0), (x1, y1) = desc["maze"]["field"]
        keep_out.append(lambda p, r: x0 - r - 0.1 < p[0] < x1 + r + 0.1 and y0 - r - 0.15 < p[1] < y1 + r + 0.15)
    ends = [p for road in roads for p in (road[0], road[-1])]
    keep_out.append(lambda p, r: any(math.dist(p, e) < r + 0.8 for e in ends))
    decor = parts.scatter(desc["land"], desc.get("decor", 30), painted, spots, desc["level"] * 31 + 5, keep_out)
    roots = [parts.camera(), parts.background(desc["land"]), wave_manager(desc, roads),
             parts.entity("Roads", None, None, [parts.road_entity(f"Road{i}", r, painted=not maze)
                                               for i, r in enumerate(roads)])]
    roots += parts.portals_and_gates(roads, maze)
    roots += [parts.spots_entity(spots, maze), decor]
    if desc.get("traps"):
        roots.append(parts.traps_entity(desc["traps"]))
    if maze:
        roots.append(parts.clearing_entity(desc["maze"]["field"]))
        roots.append(parts.obstacles_entity(desc["maze"].get("obstacles", [])))
    roots.append(parts.build_bar(desc.get("towers", {}).get("Soul", 0) != 0))
    roots += parts.music_and_settings()
    return {"entities": roots}, problems, len(spots)


def json_text(doc):
    return json.dumps(doc, indent=1) + "\n"


def write_json(path, doc):
    with open(path, "w") as f:
        f.write(json_text(doc))


def verify(descs):
    """The shipped level files that differ from what their descriptions make."""
    stale = []
    for desc in descs:
        path = os.path.join(SCENES, file_name(desc["level"]))
        doc, _, _ = build(desc)
        try:
            with open(path) as f:
                same = f.read() == json_text(doc)
        except OSError:
            same = False
        if not same:
            stale.append(os.path.relpath(path, ROOT))
    return stale


def update_scene_list(levels):
    path = os.path.join(SCENES, "scenes.json")
    with open(path) as f:
        listing = json.load(f)
    keep = [s for s in listing["scenes"] if s["number"] - 6 not in levels]
    for level in levels:
        keep.append({"number": 6 + level, "name": f"Level{level}", "file": file_name(level)})
    keep.sort(key=lambda s: s["number"])
    # One scene a line, as the list is written by hand too.
    lines = ",\n".join("    " + json.dumps(s) for s in keep)
    with open(path, "w") as f:
        f.write('{\n  "scenes": [\n' + lines + "\n  ]\n}\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", help="the game program, to run its level checker on every file")
    parser.add_argument("--only", help="comma-separated level numbers")
    parser.add_argument("--verify", action="store_true", help="compare the shipped files, write nothing")
    parser.add_argument("--game", help="the soulspire program whose data the waves use (default: the built one)")
    args = parser.parse_args()
    wave_maker.use_game_data(game_numbers.load(args.game or args.check))
    descs = sorted(GRASS + SAND + SNOW + ASH, key=lambda d: d["level"])
    numbers = [d["level"] for d in descs]
    if sorted(set(numbers)) != numbers:
        sys.exit("make_levels: a level number is described twice")
    if args.verify:
        stale = verify(descs)
        for path in stale:
            print(f"{path}: not what its description makes (edit tools/levels/levels_*.py, then run "
                  f"tools/levels/make_levels.py)")
        sys.exit(1 if stale else 0)
    only = {int(n) for n in args.only.split(",")} if args.only else None
    failed = False
    for desc in descs:
        if only and desc["level"] not in only:
            continue
        doc, problems, spot_count = build(desc)
        path = os.path.join(SCENES, file_name(desc["level"]))
        write_json(path, doc)
        waves = doc["entities"][2]["components"][0]["waves"]
        print(f"level {desc['level']:2d} {desc['land']:5s} {desc['title']:24s} {len(waves):2d} waves "
              f"{spot_count:2d} spots {'ok' if not problems else '; '.join(problems)}")
        failed |= bool(problems)
        if args.check:
            run = subprocess.run([args.check, "--check-level", path], capture_output=True, text=True)
            if run.returncode != 0:
                print(run.stdout + run.stderr)
                failed = True
    update_scene_list(numbers)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
