"""Plane geometry of a level: distances to roads, the screen's fixed pieces, building spots."""

import math

ROAD_HALF = 0.5  # half a road's width
SPOT_HALF = 0.65  # half a building spot's picture
SPOT_ROAD_GAP = 1.15  # a spot's centre from a road's centre line
SPOT_SPACING = 1.3  # between two spots of a road level
VIEW_HALF = (8.89, 5.0)


def seg_dist(p, a, b):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    length2 = dx * dx + dy * dy
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((p[0] - ax) * dx + (p[1] - ay) * dy) / length2))
    return math.hypot(p[0] - (ax + t * dx), p[1] - (ay + t * dy))


def road_dist(p, roads):
    best = 1e9
    for road in roads:
        for a, b in zip(road, road[1:]):
            best = min(best, seg_dist(p, a, b))
    return best


def road_length(road):
    return sum(math.dist(a, b) for a, b in zip(road, road[1:]))


def samples(road, step=0.25):
    """Points every `step` units along a road."""
    out = []
    for a, b in zip(road, road[1:]):
        n = max(1, int(math.dist(a, b) / step))
        for i in range(n):
            t = i / n
            out.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
    out.append(tuple(road[-1]))
    return out


def reserved(p, half):
    """The fixed piece of the screen a box of this half size at p would cover, or None."""
    x, y = p
    if y + half > 3.5:
        return "the HUD band"
    if x - half < -5.89 and y - half < -2.0:
        return "the skill book"
    if x + half > 5.8 and y + half > 2.0:
        return "the wave reward button"
    if x + half > 0.0 and y - half < -3.6:
        return "the build bar"
    if abs(x) + half > VIEW_HALF[0] - 0.05 or y - half < -VIEW_HALF[1] + 0.05:
        return "the screen's edge"
    return None


def road_problems(road):
    """Waypoints that put the road under a fixed piece of the screen."""
    problems = []
    for p in samples(road, 0.2)[1:-1]:
        where = reserved(p, ROAD_HALF)
        if where and where != "the screen's edge":
            problems.append(f"road passes under {where} at ({p[0]:.1f}, {p[1]:.1f})")
            break
    return problems


def coverage(p, roads, radius):
    """Road length within a tower's range of p (sampled every 0.25 units)."""
    return sum(0.25 for road in roads for q in samples(road) if math.dist(p, q) <= radius)


def auto_spots(roads, count, fixed=(), keep_out=(), radius=2.25, near=1.75):
    """Spots beside the roads, greedily by the road length they cover, spread along the roads."""
    candidates = []
    for ix in range(-85, 86, 1):
        for iy in range(-45, 30, 1):
            p = (ix / 10.0, iy / 10.0)
            d = road_dist(p, roads)
            if d < SPOT_ROAD_GAP + 0.05 or d > near:
                continue
            if reserved(p, SPOT_HALF) or any(math.dist(p, k) < r for k, r in keep_out):
                continue
            candidates.append((coverage(p, roads, radius), p))
    chosen = list(fixed)
    candidates.sort(key=lambda c: (-c[0], c[1]))
    covered = []
    while len(chosen) < count and candidates:
        best, best_score = None, -1.0
        for score, p in candidates[:400]:
            if any(math.dist(p, q) < SPOT_SPACING + 0.1 for q in chosen):
                continue
            # Prefer ground that the spots chosen so far leave uncovered.
            crowd = sum(1 for q in covered if math.dist(p, q) < 2.0)
            s = score - 1.2 * crowd
            if s > best_score:
                best, best_score = p, s
        if best is None:
            break
        chosen.append(best)
        covered.append(best)
        candidates = [c for c in candidates if math.dist(c[1], best) >= SPOT_SPACING + 0.1]
    return [(round(x, 2), round(y, 2)) for x, y in chosen]


def spot_problems(spots, roads, spacing=SPOT_SPACING):
    problems = []
    for i, s in enumerate(spots):
        if roads and road_dist(s, roads) < SPOT_ROAD_GAP - 1e-6:
            problems.append(f"spot {s} is {road_dist(s, roads):.2f} from a road")
        where = reserved(s, SPOT_HALF)
        if where:
            problems.append(f"spot {s} under {where}")
        for t in spots[i + 1:]:
            if math.dist(s, t) < spacing - 1e-6:
                problems.append(f"spots {s} and {t} overlap")
    return problems
