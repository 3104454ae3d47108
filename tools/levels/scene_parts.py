"""The entities of a level scene, as the level format lays them out."""

import math
import random

from geometry import ROAD_HALF, SPOT_HALF, road_dist

BACKGROUNDS = {"grass": "grass_background", "sand": "sand_background", "snow": "snow_background",
               "ash": "ash_background"}

# Decoration pictures and their drawn size in world units.
DECOR_SIZE = {"tree": 1.5, "pine": 1.4, "bush": 0.9, "rock": 0.8, "flowers": 0.7, "ruin": 1.7, "cactus": 1.0,
              "dead_tree": 1.4, "skull_pile": 0.8, "snow_pine": 1.4, "lava_rock": 0.9}

# What grows or lies about in each landscape, repeated by how common it is.
DECOR_SETS = {
    "grass": ["tree", "tree", "bush", "bush", "flowers", "flowers", "rock", "pine"],
    "sand": ["cactus", "cactus", "rock", "rock", "skull_pile", "dead_tree", "ruin"],
    "snow": ["snow_pine", "snow_pine", "snow_pine", "rock", "rock", "dead_tree"],
    "ash": ["lava_rock", "lava_rock", "dead_tree", "skull_pile", "rock", "ruin"],
}


def entity(name, pos=None, components=None, children=None, **extra):
    e = {"name": name}
    e.update(extra)
    if pos is not None:
        e["position"] = [round(float(v), 3) for v in pos]
    if components:
        e["components"] = components
    if children:
        e["children"] = children
    return e


def sprite(name, size, order, **extra):
    c = {"type": "SpriteRenderer", "sprite": name,
         "size": list(size) if isinstance(size, (list, tuple)) else [size, size], "sortingOrder": order}
    c.update(extra)
    return c


def camera():
    return entity("Main Camera", (0, 0, -10), [{"type": "Camera", "orthographicSize": 5}])


def background(land):
    # The terrain is drawn for 21:9 and 4:3 (its middle 17.78 x 10 is the 16:9 view) and still
    # covers the view where the camera shows more to keep a wide playing area in.
    return entity("Background", (0, 0, 20),
                  [sprite("terrain/" + BACKGROUNDS[land], [23.7037, 13.3333], -100, coverView=True)])


def road_entity(name, points, painted=True, dot=1.0):
    kids = [entity(f"Waypoint{i}", (x, y, 0)) for i, (x, y) in enumerate(points)]
    components = [{"type": "RoadPainter", "dotSize": dot}] if painted else None
    return entity(name, None, components, kids)


def portals_and_gates(roads, maze):
    portals, gates = [], []
    seen_starts, seen_goals = set(), set()
    for i, road in enumerate(roads):
        start = tuple(road[0])
        goal = tuple(road[1] if maze else road[-1])
        if start not in seen_starts:
            seen_starts.add(start)
            portals.append(entity(f"SpawnPortal{i}", (start[0], start[1], 0),
                                  [sprite("terrain/spawn_portal", 1.5, -80)]))
        if goal not in seen_goals:
            seen_goals.add(goal)
            name = "GoalGate" if not gates else f"GoalGate{len(gates)}"
            gates.append(entity(name, (goal[0], goal[1], 0), [sprite("terrain/goal_gate", 1.5, -80)]))
    return portals + gates


def spots_entity(spots, maze):
    kids = []
    for x, y in spots:
        spot = {"template": "build_bar/place_holder", "name": "PlaceHolder", "position": [x, y, 0]}
        if maze:
            # Spots of a maze touch each other: a smaller picture keeps their edges apart.
            spot["components"] = [{"type": "SpriteRenderer", "size": [1.06, 1.06]}]
        kids.append(spot)
    return entity("PlaceHolders", None, None, kids)


def screen_free(p, r):
    """A decoration of radius r at p stays off the skill book and the build bar."""
    x, y = p
    if x + r > 0.0 and y - r < -3.4:
        return False
    if x - r < -5.6 and y - r < -2.2:
        return False
    return True


def scatter(land, count, roads, spots, seed, keep_out=()):
    """Decorations off the roads, the spots and the screen's fixed pieces, lower ones drawn in front."""
    rnd = random.Random(seed)
    kinds = DECOR_SETS[land]
    placed = []
    tries = 0
    while len(placed) < count and tries < 20000:
        tries += 1
        kind = rnd.choice(kinds)
        size = DECOR_SIZE[kind] * rnd.uniform(0.85, 1.1)
        p = (rnd.uniform(-8.7, 8.7), rnd.uniform(-4.8, 4.8))
        r = size * 0.45
        if road_dist(p, roads) < ROAD_HALF + r + 0.15:
            continue
        if any(math.dist(p, s) < SPOT_HALF + r + 0.1 for s in spots):
            continue
        if any(math.dist(p, q) < (r + rr) * 0.9 for q, rr, _, _ in placed):
            continue
        if any(k(p, r) for k in keep_out) or not screen_free(p, r):
            continue
        placed.append((p, r, kind, size))
    out = []
    for (x, y), _, kind, size in sorted(placed, key=lambda d: -d[0][1]):
        out.append(entity(kind, (x, y, y), [sprite("terrain/" + kind, round(size, 2), -20,
                                                   flipX=rnd.random() < 0.5)]))
    return entity("Decorations", None, None, out)


def traps_entity(traps):
    kids = []
    for kind, (x, y) in traps:
        kids.append({"template": f"towers/trap_{kind}", "name": "Trap" + kind.capitalize(),
                     "position": [round(x, 3), round(y, 3), round(y, 3)]})
    return entity("Traps", None, None, kids)


def obstacles_entity(obstacles):
    kids = []
    for kind, (x, y) in obstacles:
        kids.append(entity(kind, (x, y, y), [sprite("terrain/" + kind, 1.2, -20),
                                             {"type": "BoxCollider2D", "size": [1.0, 1.0], "isTrigger": True}],
                           layer="Obstacle"))
    return entity("Obstacles", None, None, kids)


def clearing_entity(field):
    """The open ground of a maze level: rows of road dots that merge into one surface."""
    (x0, y0), (x1, y1) = field
    rows = []
    n = max(2, int(round((y1 - y0) / 1.05)) + 1)
    for i in range(n):
        y = y0 + 0.4 + (y1 - y0 - 0.8) * i / (n - 1)
        rows.append(entity(f"Row{i}", None, [{"type": "RoadPainter", "dotSize": 1.3, "spacing": 0.16,
                                               "sortingOrder": -92}],
                           [entity("From", (x0 + 0.3, y, 0)), entity("To", (x1 - 0.3, y, 0))]))
    return entity("Clearing", None, None, rows)


def music_and_settings():
    """The level's music and the settings component that starts and stops it."""
    music = {"name": "Music", "components": [{"type": "SoundPlayer", "clip": "music/level", "loop": True,
                                              "priority": 0, "volume": 0.7}]}
    settings = {"template": "screens/settings_dialog", "name": "SettingsDialog",
                "components": [{"type": "SettingCtrl", "bgSound": "/Music"}]}
    return [music, settings]


def build_bar(soul_offered):
    return {"template": "build_bar/build_bar" if soul_offered else "build_bar/build_bar_soul_locked"}
