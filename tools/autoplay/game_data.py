"""What a player sees on the screen, read from the game's data: the roads and rocks of a level, where
the HUD's buttons sit and what the tower menu's buttons offer (prices and the upgrade tree from the
game's own --dump-data)."""

import json
import os
import re

CANVAS = (1920.0, 1080.0)
MENU_FILES = {"Normal": "upgrade_normal", "Canon": "upgrade_canon", "LongRange": "upgrade_long_range",
              "Magic": "upgrade_magic", "Soul": "upgrade_soul"}


def load_json(path):
    with open(path) as f:
        return json.load(f)


def find_root(scene, name):
    for e in scene["entities"]:
        if e.get("name") == name:
            return e
    return None


def component(entity, kind):
    for c in entity.get("components", []):
        if c.get("type") == kind:
            return c
    return None


class Level:
    """A level scene: its roads (waypoint lists), obstacles and path grid."""

    def __init__(self, assets, scene_number):
        listing = load_json(os.path.join(assets, "scenes", "scenes.json"))
        files = {s["number"]: s["file"] for s in listing["scenes"]}
        scene = load_json(os.path.join(assets, "scenes", files[scene_number]))
        self.roads = []
        roads = find_root(scene, "Roads")
        for road in roads.get("children", []):
            self.roads.append([tuple(w["position"][:2]) for w in road.get("children", [])])
        manager = find_root(scene, "WaveManager")
        waves = component(manager, "WaveManager")
        self.maze = bool(waves.get("AStarMap", False))
        self.grid = component(manager, "PathGrid")
        obstacles = find_root(scene, "Obstacles")
        self.obstacles = [tuple(o["position"][:2]) for o in (obstacles or {}).get("children", [])]


def ui_rect_centre(rect, parent=CANVAS):
    """Centre of a UIRect anchored at one point of its parent, in canvas pixels (origin top left)."""
    anchor = rect.get("anchorMin", [0.5, 0.5])
    pivot = rect.get("pivot", [0.5, 0.5])
    pos = rect.get("anchoredPosition", [0, 0])
    size = rect.get("sizeDelta", [0, 0])
    left = anchor[0] * parent[0] + pos[0] - pivot[0] * size[0]
    top = anchor[1] * parent[1] + pos[1] - pivot[1] * size[1]
    return (left + size[0] / 2, top + size[1] / 2)


class Hud:
    """Where the in-level panel's buttons are on the canvas."""

    def __init__(self, assets):
        panel = load_json(os.path.join(assets, "templates", "hud", "level_panel.json"))
        rects = {c["name"]: component(c, "UIRect") for c in panel.get("children", [])}
        self.reward = ui_rect_centre(rects["WaveReward"])
        self.skill_book = ui_rect_centre(rects["SkillBook"])


class TowerMenus:
    """For each tower kind and level, the menu's upgrade buttons: offset from the tower, next level, price."""

    def __init__(self, assets, numbers):
        self.stages = {kind: {u["level"]: u for u in numbers["towers"][kind]["upgrades"]} for kind in MENU_FILES}
        self.buttons = {}
        for kind, name in MENU_FILES.items():
            menu = load_json(os.path.join(assets, "templates", "tower_menu", name + ".json"))
            for panel in menu.get("children", []):
                for button in panel.get("children", []):
                    match = re.fullmatch(r"ToLevel(\d+)", button.get("name", ""))
                    if not match:
                        continue
                    target = int(match.group(1))
                    offset = tuple(button["position"][:2])
                    price = self.stages[kind][target]["price"]
                    self.buttons.setdefault(kind, []).append((offset, target, price))

    def next_forms(self, kind, level):
        """The upgrade buttons a tower of this kind and level shows (one or two)."""
        forms = []
        for offset, target, price in self.buttons.get(kind, []):
            if self.stages[kind][target]["from"] == level:
                forms.append((offset, target, price))
        return forms
