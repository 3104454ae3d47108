"""Waves from a level's roster and strength: each wave gets a budget of threat, spent on spawn groups."""

import math
import random

# What each kind's ability adds to its toughness: the generator's own judgement. Health, speed and
# armour come from the game (use_game_data).
ABILITY = {
    "Runner": 1.0,
    "DarkWarrior": 1.0,
    "Butcher": 1.0,
    "Ghost": 1.5,
    "Hellguarder": 1.0,
    "Darkwizard": 1.2,
    "Necromancer": 2.6,
    "UndeadWorm": 1.0,
    "Shadow": 1.0,
    "Glutondragon": 1.6,
    "Wyvern": 1.0,
    "Carrier": 2.2,
    "Tyrantdragon": 1.1,
    "Nightmareshipper": 1.45,
    "Immortaldevil": 1.8,
}
KINDS = {}  # kind -> (health, speed, armour, ability factor)


def use_game_data(data):
    """Takes each kind's health, speed and armour from the game's exported data."""
    KINDS.clear()
    for kind, factor in ABILITY.items():
        e = data["enemies"][kind]
        KINDS[kind] = (e["health"], e["speed"], e["armor"], factor)


FLYING = {"Shadow", "Glutondragon", "Wyvern", "Carrier", "Tyrantdragon"}
# Kinds that come only a few at a time.
BOSSES = {"Hellguarder": 4, "Carrier": 5, "Tyrantdragon": 5, "Immortaldevil": 2, "Nightmareshipper": 10}

MOST_IN_GROUP = 60
GAP = 1.7  # world units between two enemies of a group, before crowding
LONGEST_GROUP = 26.0  # seconds a group may take to spawn


def threat(kind, wave_index):
    health, speed, armour, factor = KINDS[kind]
    health += 5 * min(wave_index, 50)
    return health / (1 - 0.05 * armour) * factor * speed ** 0.6


def budget(desc, wave_index):
    """Threat a wave may bring: the first in step with the starting gold, later ones growing faster
    further along the map."""
    growth = desc.get("growth", 0.45 + 0.006 * desc["level"])
    return desc["power"] * 6.0 * desc["gold"] * (1 + growth * wave_index) ** 1.3


def group(kind, count, interval, first, road):
    return {"eType": kind, "roadNumber": road, "firstSpawnTime": round(first, 2),
            "spawnInterval": round(interval, 2), "maxEnemies": count}


def make_group(kind, share, wave_index, first, road):
    count = max(1, int(round(share / threat(kind, wave_index))))
    if kind in BOSSES:
        count = min(count, BOSSES[kind])
    count = min(count, MOST_IN_GROUP + 20)
    speed = KINDS[kind][1]
    interval = max(0.35, min(GAP / speed, LONGEST_GROUP / max(count, 1)))
    if count == 1:
        interval = 1.0
    return group(kind, count, interval, first, road)


def pick(rnd, roster, share, wave_index, waves, exclude=()):
    """A kind of the roster that the share of the budget pays for two to sixty times (the big kinds
    within their own limit, and only from the level's second third on). A share too small for any
    kind takes the weakest; one too large for any takes the toughest of the ordinary kinds."""
    def fits(k):
        most = BOSSES[k] if k in BOSSES else MOST_IN_GROUP
        return 2 * threat(k, wave_index) <= share <= most * threat(k, wave_index)

    kinds = [k for k in roster if k not in exclude and fits(k) and (k not in BOSSES or wave_index >= waves / 3)]
    if kinds:
        return rnd.choices(kinds, [roster[k] for k in kinds])[0]
    ordinary = [k for k in roster if k not in BOSSES] or list(roster)
    if share < 2 * min(threat(k, wave_index) for k in ordinary):
        return min(ordinary, key=lambda k: threat(k, wave_index))
    return max(ordinary, key=lambda k: threat(k, wave_index))


def road_for(kind, slot, walk_roads, air_road):
    if kind in FLYING and air_road is not None:
        return air_road
    return walk_roads[slot % len(walk_roads)]


def compose(desc):
    """The waves of a level description (see levels_*.py)."""
    rnd = random.Random(desc["level"] * 7919 + 13)
    roster = desc["roster"]
    new = desc.get("new", [])
    n = desc["waves"]
    walk_roads = desc.get("walk_roads", list(range(len(desc["roads"]))))
    air_road = desc.get("air_road")
    waves = []
    slot = 0
    for w in range(n):
        b = budget(desc, w)
        last = w == n - 1
        if last:
            # The final assault: the level's danger is kept for its end (docs/balance.md says why).
            b *= desc["finale"]
        groups = []
        if w in (1, 2) and new:
            # The new kind shows itself first, with a little company.
            kind = new[(w - 1) % len(new)]
            share = b * 0.55
            groups.append(make_group(kind, share, w, 1.0, road_for(kind, slot, walk_roads, air_road)))
            slot += 1
            other = pick(rnd, roster, b - share, w, n, exclude=new)
            groups.append(make_group(other, b - share, w, 4.0, road_for(other, slot, walk_roads, air_road)))
            slot += 1
        else:
            parts = 1 if w < 2 else (2 if w < n * 0.6 else 3)
            parts = min(parts, len(walk_roads) + 1 + (w >= 4))
            shares = {1: [1.0], 2: [0.6, 0.4], 3: [0.5, 0.3, 0.2]}.get(parts, [0.4, 0.3, 0.2, 0.1])
            split = 1
            if last and desc["finale"] > 2:
                # The final assault comes in more groups as it grows, so one group's size caps it less,
                # and they come together: spread out, the defence would grow on their kills as they come.
                split = max(2, math.ceil(desc["finale"] / 5))
                shares = [x / split for x in shares for _ in range(split)]
            used = []
            for i, share in enumerate(shares):
                kind = pick(rnd, roster, b * share, w, n, exclude=used)
                used.append(kind)
                first = 1.0 + (i // split) * rnd.uniform(2.0, 6.0) + (i % split) * 2.0
                groups.append(make_group(kind, b * share, w, first, road_for(kind, slot, walk_roads, air_road)))
                slot += 1
        # Multi-road levels send the same wave down every walking road in turn.
        waves.append({"enemyTypes": groups})
    for w, kind, count in desc.get("extra", []):
        # A fixed appearance: a boss in a given wave.
        first = 6.0
        waves[w]["enemyTypes"].append(group(kind, count, 8.0, first,
                                            road_for(kind, w, walk_roads, air_road)))
    return waves


def stars(desc):
    """Star thresholds: the first star a third of the way, three stars only at the last wave."""
    n = desc["waves"]
    if "stars" in desc:
        return list(desc["stars"])
    return [max(2, math.ceil(n * 0.4)), max(3, math.ceil(n * 0.75)), n]
