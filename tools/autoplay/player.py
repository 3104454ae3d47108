"""The automatic player: builds, upgrades, places blocks, takes wave rewards and casts skills with the
player's own controls (drags from the build bar, taps on towers and their menu, the reward button and
skill drags from the skill book), and keeps a record of the level as it goes."""

import math
import time

from game_data import Hud, Level, TowerMenus
from planner import Maze, progress_of, rank_spots, road_progress_table

MENU_SETTLE_FRAMES = 8  # a tap on a menu counts only 0.1 s after the press that opened it
AUTO_CLOSE = 2.1  # an open menu closes itself after 2 s

STRATEGIES = {
    # Every offered kind in turn, upgrades, skills and early calls when the field is clear.
    "balanced": dict(kinds=["Normal", "Magic", "Canon", "Normal", "LongRange", "Magic", "Canon", "Soul"],
                     upgrades=True, skills=True, call_early=True),
    # One kind of tower only, never upgraded, no skills, no early calls.
    "careless": dict(kinds=["Normal"], upgrades=False, skills=False, call_early=False),
}


class Player:
    def __init__(self, console, assets, numbers, level_number, strategy, step=1.0, limit=1500.0, veteran=False):
        self.console = console
        self.veteran = veteran
        # What the build bar asks for each kind and the skills' mana (the shop's price upgrades
        # are never bought here).
        self.prices = {kind: t["price"] for kind, t in numbers["towers"].items()}
        self.skill_costs = {kind: numbers["skills"][kind]["mana"] for kind in ("Meteor", "Frozen")}
        self.level_number = level_number
        self.scene = 6 + level_number
        self.plan = STRATEGIES[strategy]
        self.level = Level(assets, self.scene)
        self.hud = Hud(assets)
        self.menus = TowerMenus(assets, numbers)
        self.step = step
        self.limit = limit
        self.progress_table = road_progress_table(self.level.roads) if not self.level.maze else None
        self.maze = Maze(self.level.grid, self.level.obstacles, self.level.roads) if self.level.maze else None
        self.built = {}  # spot -> kind
        self.maxed = set()  # spots whose tower shows no upgrade it can take
        self.kind_turn = 0
        self.actions = {"towers": 0, "blocks": 0, "upgrades": 0, "skills": 0, "early": 0, "refused": 0}
        self.waves = []  # one record per wave reached

    # ---- the run -------------------------------------------------------------------------------
    def play(self):
        wall = time.time()
        if self.veteran:
            self.enter_veteran()
        else:
            self.console.load(self.scene)
        self.console.run(seconds=1.2)
        s = self.console.state()
        self.spots = [tuple(round(v, 2) for v in p["pos"]) for p in s["placeHolders"]]
        self.buttons = {b["towerTypes"]: b["pos"] for b in s["buildButtons"]}
        self.offered = [b["towerTypes"] for b in s["buildButtons"] if b["canBuild"]]
        self.skill_buttons = {b["skillTypes"]: b["screen"] for b in s["skillButtons"]}
        self.ranked = rank_spots(self.spots, self.level.roads) if not self.level.maze else self.spots
        start_time = s["time"]
        while True:
            s = self.console.state()
            lv = s["level"]
            if lv is None or s["hud"]["summaryShown"] or s["time"] - start_time > self.limit:
                break
            self.record(s)
            if s["hud"]["waveInfoShown"]:
                # A tap on a tower's menu near the top right can land on the HUD's wave button above
                # it, whose panel pauses the game: close it as a player would.
                self.console.send({"cmd": "key", "key": "back"})
                self.actions["refused"] += 1
            else:
                self.act(s)
            self.console.run(seconds=self.step)
        return self.result(s, time.time() - wall, s["time"] - start_time)

    def enter_veteran(self):
        """From the level map, as a player with three stars on the level: the marker's veteran button."""
        record = ["4"] * 49
        record[:self.level_number + 1] = ["3"] * (self.level_number + 1)
        self.console.send({"cmd": "prefs", "set": {"LevelStarData": "".join(record), "GemCount": 50}})
        self.console.load(1)
        self.console.run(seconds=0.2)
        self.console.send({"cmd": "call", "component": "ButtonManager", "op": "VeteranChose", "arg": self.scene})
        reached = self.console.send({"cmd": "run_until", "until": "scene", "scene": self.scene, "max_seconds": 10})
        if not reached["reached"]:
            raise RuntimeError(f"the veteran challenge of level {self.level_number} did not load")
        self.console.run(frames=2)

    def record(self, s):
        lv = s["level"]
        wave = lv["currentWave"]
        if len(self.waves) <= wave < lv["waveCount"]:
            self.waves.append({"wave": wave + 1, "gold": round(lv["money"], 1), "health": lv["health"],
                               "lowest": lv["health"], "nextPrice": self.next_price(s)})
        if self.waves:
            self.waves[-1]["lowest"] = min(self.waves[-1]["lowest"], lv["health"])

    def result(self, s, wall, game_time):
        lv = s["level"] or {}
        stars = s["hud"].get("summaryStars")
        if stars is None:
            stars = lv.get("starsNow", 0)
        health = lv.get("health", 0)
        closest = None
        for i, w in enumerate(self.waves):
            nxt = self.waves[i + 1]["health"] if i + 1 < len(self.waves) else health
            w["lost"] = w["health"] - min(w["lowest"], nxt)
            if w["lost"] > 0 and (closest is None or min(w["lowest"], nxt) < closest[1]):
                closest = (w["wave"], min(w["lowest"], nxt))
        return {"level": self.level_number, "stars": stars, "health": health, "maxHealth": lv.get("maxHealth"),
                "won": bool(s["hud"]["summaryShown"]) and health > 0, "wavesReached": min(lv.get("currentWave", -1) + 1, lv.get("waveCount", 0)),
                "waveCount": lv.get("waveCount"), "closestWave": closest[0] if closest else None,
                "gold": [w["gold"] for w in self.waves], "waves": self.waves, "actions": self.actions,
                "gameSeconds": round(game_time, 1), "wallSeconds": round(wall, 2)}

    # ---- decisions -----------------------------------------------------------------------------
    def act(self, s):
        if self.plan["skills"]:
            self.cast_skills(s)
        for _ in range(4):
            if not self.spend(s):
                break
            s = self.console.state()
            if s["level"] is None:
                return
        lv = s["level"]
        if (self.plan["call_early"] and s["hud"]["reward"] is not None and not s["enemies"]
                and lv["currentWave"] >= 0 and lv["money"] < self.cheapest_action(s)):
            self.console.tap(screen=self.hud.reward)
            self.actions["early"] += 1

    def cheapest_kind(self):
        kinds = [k for k in self.plan["kinds"] if k in self.offered] or [k for k in self.offered if k != "Block"]
        return min(kinds, key=lambda k: self.prices[k])

    def cheapest_action(self, s):
        prices = [self.prices[k] for k in self.offered if k != "Block"]
        return min(prices) if prices else 1e9

    def spend(self, s):
        """One purchase: a new tower or an upgrade by turns; when the turn's purchase is beyond the
        gold, the other one if it is affordable, so the player never sits on gold while overrun."""
        lv = s["level"]
        money = lv["money"]
        towers = [t for t in s["towers"] if t["towerType"] != "Block"]
        room = lv["towerBuildedCount"] < lv["maxTower"] and len(self.built) < len(self.spots)
        build = self.planned_build(s, towers, money) if room else None
        upgrade = self.next_upgrade(s) if self.plan["upgrades"] else None
        upgrade_turn = upgrade is not None and (build is None or len(towers) >= 4 and
                                                self.actions["upgrades"] < len(towers) * 0.9)
        first, second = (upgrade, build) if upgrade_turn else (build, upgrade)
        for choice in (first, second):
            if choice is None or money < choice[-1]:
                continue
            if choice is build:
                spot = self.next_spot(build[0], s)
                return spot is not None and self.build(build[0], spot)
            return self.do_upgrade(*choice[:3])
        return False

    def next_price(self, s):
        """The price of the next thing the player would buy: the cheaper of the tower and the upgrade
        it could take next, as it buys whichever it can pay first; None when nothing is left."""
        lv = s["level"]
        towers = [t for t in s["towers"] if t["towerType"] != "Block"]
        room = lv["towerBuildedCount"] < lv["maxTower"] and len(self.built) < len(self.spots)
        build = self.planned_build(s, towers, lv["money"]) if room else None
        if build is not None and self.next_spot(build[0], s) is None:
            build = None
        upgrade = self.next_upgrade(s) if self.plan["upgrades"] else None
        prices = [choice[-1] for choice in (build, upgrade) if choice is not None]
        return min(prices) if prices else None

    def planned_build(self, s, towers, money):
        """(kind, price) of the next tower: the plan's kind, or, short of its price, a block on a
        path-finding level or the cheapest kind while the field is thin."""
        kind = self.next_kind(s)
        if kind is None:
            return None
        if money < self.prices[kind]:
            lv = s["level"]
            if self.level.maze and lv["Block"] > 0 and "Block" in self.offered:
                kind = "Block"
            elif len(towers) < 6:
                kind = self.cheapest_kind()
        return (kind, self.prices[kind])

    def next_kind(self, s):
        kinds = [k for k in self.plan["kinds"] if k in self.offered]
        if not kinds:
            kinds = [k for k in ("Normal", "Magic", "Canon", "LongRange") if k in self.offered][:1]
        if not kinds:
            return None
        kind = kinds[self.kind_turn % len(kinds)]
        if kind == "Soul" and len(self.built) < 5:
            kind = kinds[0]
        return kind

    def next_spot(self, kind, s):
        free = [p for p in self.ranked if p not in self.built]
        if not free:
            return None
        if kind == "Soul":
            # An aura tower goes where most towers stand within its reach.
            return max(free, key=lambda p: sum(1 for q in self.built if math.dist(p, q) < 2.6))
        if self.maze:
            return self.maze.best_spot(free, [p for p, k in self.built.items() if k], walls_only=kind == "Block")
        return free[0]

    def build(self, kind, spot):
        before = self.console.state()["level"]
        self.console.drag(self.buttons[kind], spot)
        after = self.console.state()["level"]
        placed = (after["towerBuildedCount"] > before["towerBuildedCount"] or after["Block"] < before["Block"])
        if placed:
            self.built[spot] = kind
            self.actions["blocks" if kind == "Block" else "towers"] += 1
            if kind != "Block":
                self.kind_turn += 1
        else:
            # Refused (the road would be cut, or the spot is taken): never try that spot again.
            self.built[spot] = None
            self.actions["refused"] += 1
        return placed

    def next_upgrade(self, s):
        """The cheapest upgrade on offer, the best-placed tower first among equals: (spot, offset, level,
        price)."""
        by_spot = {}
        for t in s["towers"]:
            by_spot[tuple(round(v, 2) for v in t["pos"])] = t
        best = None
        for rank, spot in enumerate(self.ranked):
            t = by_spot.get(spot)
            if t is None or spot in self.maxed or t["towerType"] in ("Block", "Soul"):
                continue
            forms = self.menus.next_forms(t["towerType"], t["level"])
            if not forms:
                continue
            # Two branches: alternate them across towers so both kinds of help show up.
            form = forms[rank % len(forms)]
            if best is None or (form[2] or 0) < best[3]:
                best = (spot, form[0], t["level"], form[2] or 0)
        return best

    def do_upgrade(self, spot, offset, level):
        self.console.tap(world=spot)
        self.console.run(frames=MENU_SETTLE_FRAMES)
        self.console.tap(world=(spot[0] + offset[0], spot[1] + offset[1]))
        s = self.console.state()
        now = [t for t in s["towers"] if tuple(round(v, 2) for v in t["pos"]) == spot]
        if now and now[0]["level"] != level:
            self.actions["upgrades"] += 1
            return True
        # The menu offered nothing there (a branch the level keeps closed): let it close, look no more.
        self.maxed.add(spot)
        self.console.run(seconds=AUTO_CLOSE)
        return False

    # ---- skills --------------------------------------------------------------------------------
    def danger(self, enemy):
        if self.progress_table is not None:
            return progress_of(enemy["pos"], self.progress_table)
        goals = [r[1] if len(r) > 1 else r[-1] for r in self.level.roads]
        return 1.0 - min(math.dist(enemy["pos"], g) for g in goals) / 16.0

    def cast_skills(self, s):
        mana = s["level"]["mana"]
        enemies = [e for e in s["enemies"] if e["state"] != "Die"]
        if not enemies or mana < min(self.skill_costs.values()):
            return
        scored = sorted(((self.danger(e), e) for e in enemies), key=lambda x: -x[0])
        lead_danger, lead = scored[0]
        crowd = [e for e in enemies if math.dist(e["pos"], lead["pos"]) < 1.3]
        if mana >= self.skill_costs["Meteor"] and lead_danger > 0.6 and len(crowd) >= 3:
            self.cast("Meteor", centroid(crowd))
        elif mana >= self.skill_costs["Frozen"] and lead_danger > 0.8:
            self.cast("Frozen", lead["pos"])

    def cast(self, skill, where):
        s = self.console.state()
        visible = {b["skillTypes"]: b["visible"] for b in s["skillButtons"]}
        if not visible.get(skill):
            self.console.tap(screen=self.hud.skill_book)
            self.console.run(seconds=0.3)
        self.console.drag({"screen": self.skill_buttons[skill]}, where)
        self.actions["skills"] += 1


def centroid(enemies):
    return (sum(e["pos"][0] for e in enemies) / len(enemies), sum(e["pos"][1] for e in enemies) / len(enemies))
