"""Greenvale, levels 3 to 12: meadows and woods.

A description: `level`, `land`, `title`; `roads` (waypoint lists; on a maze level each road is its
start and goal), `spots` (a number to place beside the roads, or a list of points), or `maze` with
its `field` corners and `obstacles`; `gold`, `health`, `max_tower`, `block`, `towers` (allowances, a
missing kind is 99 and the soul tower 0), `flags` (branch flags as strings of 0 and 1), `traps`
(kind and point); `roster` (kinds and how often they come), `new` (the kinds this level introduces),
`waves`, `power` (the strength of every wave but the last), `finale` (the last wave's budget over
the regular one), `veteran` (the veteran challenge's factor on every enemy's health), `extra`
(bosses: wave, kind, count), `stars`, `decor`. The tuner sets the last three (tune_levels.py).
"""

R, DW, BU, GH, DZ, SH, UW, NE, GD, WY = ("Runner", "DarkWarrior", "Butcher", "Ghost", "Darkwizard", "Shadow",
                                         "UndeadWorm", "Necromancer", "Glutondragon", "Wyvern")

LEVELS = [
    dict(level=3, land="grass", title="Millbrook Bend",
         roads=[[(-8.0, 1.0), (-4.5, 1.0), (-4.5, -1.6), (-1.0, -1.6), (-1.0, 2.0), (3.0, 2.0), (3.0, -1.8),
                 (6.5, -1.8), (6.5, 1.0), (8.0, 1.0)]],
         spots=14, gold=60, max_tower=12, towers={"LongRange": 0, "Magic": 0},
         roster={R: 3, DW: 2, DZ: 2}, new=[DZ], waves=10, power=3.091, finale=5.000, veteran=1.330, decor=34),
    dict(level=4, land="grass", title="Ferngate Meadow",
         roads=[[(-8.0, 2.4), (-1.5, 2.4), (-1.5, 0.2), (-4.8, 0.2), (-4.8, -2.6), (2.0, -2.6), (2.0, 0.6),
                 (5.5, 0.6), (5.5, -2.0), (8.0, -2.0)]],
         spots=15, gold=70, max_tower=12, towers={"Magic": 0},
         traps=[("ice", (-4.8, -1.2)), ("fire", (2.0, -1.0))],
         roster={R: 3, DW: 2, GH: 1, DZ: 2}, waves=11, power=2.800, finale=17.275, veteran=1.494, decor=30),
    dict(level=5, land="grass", title="Twin Brooks",
         roads=[[(-8.0, 2.3), (-3.5, 2.3), (-3.5, 0.3), (1.5, 0.3), (1.5, 2.3), (4.5, 2.3), (4.5, 0.8),
                 (8.0, 0.8)],
                [(-8.0, -1.2), (-4.2, -1.2), (-4.2, -3.4), (-0.8, -3.4), (-0.8, -1.4), (4.5, -1.4), (4.5, 0.8),
                 (8.0, 0.8)]],
         spots=16, gold=80, max_tower=14,
         roster={R: 3, DW: 2, GH: 2, SH: 2}, new=[SH], waves=11, power=2.335, finale=1.747, veteran=1.500, decor=28),
    dict(level=6, land="grass", title="Stonefield",
         roads=[[(-8.0, 0.0), (8.0, -1.0)]],
         maze=dict(field=((-8.5, -2.5), (8.5, 2.5)),
                   obstacles=[("obstacle_rocks", (-3, 1)), ("obstacle_rocks", (-3, 2)), ("obstacle_wall", (2, -2)),
                              ("obstacle_rocks", (5, 1)), ("obstacle_rocks", (-6, -1))]),
         gold=110, max_tower=20, block=5,
         roster={R: 3, DW: 3, BU: 1, DZ: 2}, waves=11, power=3.781, finale=30.000, veteran=1.740, decor=22),
    dict(level=7, land="grass", title="Archers' Hollow",
         roads=[[(8.0, 1.2), (4.5, 1.2), (4.5, -1.0), (1.0, -1.0), (1.0, 2.2), (-3.0, 2.2), (-3.0, -2.8),
                 (-5.0, -2.8), (-5.0, 0.4), (-8.0, 0.4)]],
         spots=15, gold=80, max_tower=14, towers={"LongRange": 0, "Magic": 0},
         roster={R: 3, DW: 2, BU: 1, UW: 2, DZ: 1}, new=[UW], waves=12, power=2.301, finale=5.000, veteran=1.700, decor=32),
    dict(level=8, land="grass", title="Crossroads Mill",
         roads=[[(-8.0, 2.2), (-2.5, 2.2), (-2.5, -0.2), (2.0, -0.2), (2.0, -2.4), (6.0, -2.4), (6.0, 1.2),
                 (8.0, 1.2)],
                [(-8.0, -1.0), (-5.0, -1.0), (-5.0, -3.3), (-1.0, -3.3), (-1.0, -0.2), (2.0, -0.2), (2.0, -2.4),
                 (6.0, -2.4), (6.0, 1.2), (8.0, 1.2)]],
         spots=16, gold=90, max_tower=14, traps=[("fire", (4.0, -2.4))],
         roster={R: 3, DW: 2, GH: 2, UW: 2, SH: 1}, waves=12, power=1.967, finale=6.363, veteran=1.559, decor=26),
    dict(level=9, land="grass", title="Long Meadow",
         roads=[[(-8.0, 2.5), (4.8, 2.5), (4.8, 0.2), (-4.5, 0.2), (-4.5, -2.6), (6.5, -2.6), (6.5, -0.8),
                 (8.0, -0.8)]],
         spots=16, gold=90, max_tower=14,
         roster={R: 2, DW: 2, BU: 2, NE: 2, DZ: 1}, new=[NE], waves=12, power=1.775, finale=11.450, veteran=1.559, decor=24),
    dict(level=10, land="grass", title="Two Gates",
         roads=[[(-8.0, 2.0), (8.0, -0.5)], [(-8.0, -1.0), (8.0, -0.5)]],
         maze=dict(field=((-8.5, -2.5), (8.5, 2.5)),
                   obstacles=[("obstacle_wall", (-4, 0)), ("obstacle_wall", (-4, 1)), ("obstacle_rocks", (0, -2)),
                              ("obstacle_rocks", (1, -2)), ("obstacle_wall", (4, 2)), ("obstacle_wall", (4, 1))]),
         gold=130, max_tower=22, block=6,
         roster={R: 3, DW: 2, GH: 2, NE: 1, WY: 1}, waves=12, power=1.414, finale=23.000, veteran=1.200, decor=22),
    dict(level=11, land="grass", title="Dragon's Pasture",
         roads=[[(8.0, 0.8), (5.0, 0.8), (5.0, 2.4), (-2.0, 2.4), (-2.0, -0.4), (2.5, -0.4), (2.5, -2.6),
                 (-4.8, -2.6), (-4.8, -0.4), (-8.0, -0.4)]],
         spots=16, gold=100, health=30, max_tower=14,
         flags={"Normal": "11010", "Canon": "111010", "LongRange": "111010", "Magic": "111010"},
         roster={R: 2, DW: 2, GH: 1, GD: 2, SH: 2, UW: 1}, new=[GD], waves=12, power=0.823, finale=22.500, veteran=1.300, decor=30),
    dict(level=12, land="grass", title="Three Banners",
         roads=[[(-8.0, 2.4), (-1.0, 2.4), (-1.0, 0.6), (3.0, 0.6), (3.0, -1.8), (8.0, -1.8)],
                [(-8.0, -0.8), (-4.0, -0.8), (-4.0, 0.6), (3.0, 0.6), (3.0, -1.8), (8.0, -1.8)],
                [(-3.0, -4.2), (-3.0, -2.8), (1.2, -2.8), (1.2, -1.8), (8.0, -1.8)]],
         spots=17, gold=120, max_tower=16, towers={"Soul": 3},
         roster={R: 3, DW: 2, BU: 2, GH: 1, NE: 1, GD: 1, SH: 1, UW: 1}, waves=13, power=1.103, finale=5.000, veteran=1.090, decor=24),
]
