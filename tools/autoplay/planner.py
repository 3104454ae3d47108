"""Where to build: spots ranked by the road they cover, and on path-finding levels the spot that
lengthens the enemies' route most (a breadth-first search over the level's grid)."""

import math
import os
import sys
from collections import deque

# Road sampling is the level generator's, so the player reads the roads as they were laid out.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "levels"))

from geometry import samples  # noqa: E402


def road_progress_table(roads):
    """Road sample points with the share of their road already walked (0 at the start, 1 at the end)."""
    table = []
    for road in roads:
        points = samples(road)
        for i, p in enumerate(points):
            table.append((p, i / max(1, len(points) - 1)))
    return table


def progress_of(pos, table):
    best = min(table, key=lambda entry: math.dist(entry[0], pos))
    return best[1]


def rank_spots(spots, roads, radius=2.25):
    """Spots by how much road lies within a tower's range, most first; ties go to spots nearer the goal."""
    points = [p for road in roads for p in samples(road)]
    ends = [road[-1] for road in roads]

    def score(spot):
        covered = sum(1 for p in points if math.dist(p, spot) <= radius)
        return (-covered, min(math.dist(spot, e) for e in ends))

    return sorted(spots, key=score)


class Maze:
    """The path grid of a level: cells of the field, closed by rocks, walls, towers and blocks."""

    def __init__(self, grid, obstacles, roads):
        self.cell = grid["cellSize"]
        self.origin = grid["origin"]
        self.width, self.height = grid["width"], grid["height"]
        self.closed = set()
        self.cell_cache = {}
        self.choices = {}  # (free spots, built spots, walls only) -> the spot best_spot chose
        for centre in obstacles:
            self.closed |= self.box_cells(centre)
        self.ends = [(self.cell_of(r[0]), self.cell_of(r[1] if len(r) > 1 else r[-1])) for r in roads]
        # Each cell's neighbours on the grid, in the search's order.
        self.neighbours = {}
        for i in range(self.width):
            for j in range(self.height):
                self.neighbours[(i, j)] = tuple(n for n in ((i + 1, j), (i - 1, j), (i, j + 1), (i, j - 1))
                                                if 0 <= n[0] < self.width and 0 <= n[1] < self.height)

    def cell_of(self, p):
        i = int((p[0] - self.origin[0]) / self.cell)
        j = int((p[1] - self.origin[1]) / self.cell)
        return (min(max(i, 0), self.width - 1), min(max(j, 0), self.height - 1))

    def box_cells(self, centre, half=0.5):
        cells = set()
        for i in range(self.width):
            for j in range(self.height):
                x = self.origin[0] + (i + 0.5) * self.cell
                y = self.origin[1] + (j + 0.5) * self.cell
                if abs(x - centre[0]) < half and abs(y - centre[1]) < half:
                    cells.add((i, j))
        return cells

    def route(self, start, goal, closed):
        """Cells of a shortest route from start to goal, or None when the road is cut."""
        if start in closed or goal in closed:
            return None
        previous = {start: None}
        queue = deque([start])
        neighbours = self.neighbours
        while queue:
            c = queue.popleft()
            if c == goal:
                path = []
                while c is not None:
                    path.append(c)
                    c = previous[c]
                return path[::-1]
            for n in neighbours[c]:
                if n not in previous and n not in closed:
                    previous[n] = c
                    queue.append(n)
        return None

    def routes(self, closed, known=None, added=()):
        """The route of every road, or None when one is cut. known: the routes before the cells
        added were closed; a known route that none of them is on stands, as closing cells off a
        breadth-first search's route changes neither its length nor which cell leads to which."""
        out = []
        for k, (start, goal) in enumerate(self.ends):
            r = known[k] if known is not None and added.isdisjoint(known[k]) else self.route(start, goal, closed)
            if r is None:
                return None
            out.append(r)
        return out

    def centre(self, cell):
        return (self.origin[0] + (cell[0] + 0.5) * self.cell, self.origin[1] + (cell[1] + 0.5) * self.cell)

    def best_spot(self, free_spots, built, radius=2.25, walls_only=False):
        """The free spot, keeping every road open, that puts most route within a tower's range, counting
        also how much longer the routes grow; for a block (walls_only) just the longest routes."""
        key = (tuple(free_spots), frozenset(built), radius, walls_only)
        if key not in self.choices:
            self.choices[key] = self.choose_spot(free_spots, built, radius, walls_only)
        return self.choices[key]

    def choose_spot(self, free_spots, built, radius, walls_only):
        closed = set(self.closed)
        for p in built:
            closed |= self.cells(p)
        base = self.routes(closed)
        if base is None:
            return free_spots[0] if free_spots else None
        base_length = sum(len(r) for r in base)
        best, best_key = None, None
        for spot in free_spots:
            cells = self.cells(spot)
            if not cells or cells & closed:
                continue
            after = self.routes(closed | cells, base, cells)
            if after is None:
                continue
            length = sum(len(r) for r in after)
            if walls_only:
                key = length
            else:
                near = sum(1 for r in after for c in r if math.dist(self.centre(c), spot) <= radius)
                key = near + 0.5 * (length - base_length)
            if best_key is None or key > best_key:
                best, best_key = spot, key
        return best

    def cells(self, spot):
        if spot not in self.cell_cache:
            self.cell_cache[spot] = self.box_cells(spot)
        return self.cell_cache[spot]
