"""What every level root shares: the spawn point, the route and the warning signs before hazards.

Each level module (levels/levelNN.py) defines `build()`, its root, and beside it `TIME`, the
configured time in seconds (the clock gets twice this), `OBJECTIVE`, the text of its objective
dialog, and, where the level needs them, `OVERRIDES`, the gameplay scene's overrides of its
instance (paths inside the level to the interface or the truck), and `TROOPS`, the path of the
soldier group whose seats the player truck shows."""
import math

from scene import Obj, box, heading
from terrain import road_lines

# The shared ground of the gameplay scene: a square of this half-size about the origin. Every
# level's roads and spawn point stay on it.
GROUND_HALF = 2000.0
SPAWN_HEIGHT = 1.2  # the truck's wheels just above the road


def level_root(n):
    """A level's root object. Inside, "spawn" is its spawn point and "destination" its zone."""
    return Obj("Level%d" % n)


def spawn_point(x, z, yaw=0):
    return Obj("SpawnPoint", id="spawn", pos=(x, SPAWN_HEIGHT, z), rot=(0, yaw, 0))


def stop_point(x, z):
    """Where the guidance arrow points first; levels without a stop on the way put it at the
    destination."""
    return Obj("Stop", id="stop", pos=(x, 1.0, z))


def route_object(points, y=0.5):
    r = Obj("Route")
    for i, (x, z) in enumerate(points):
        r.add(Obj("WP%02d" % i, pos=(x, y, z)))
    return r


# Hazards a warning sign stands before, on the way the route comes to them.
WARNED = ("LandslideStretch", "ExplodingStone", "DeepWater", "PedestrianZone")


def _hazards(o, at=(0.0, 0.0)):
    """(x, z) of every warned hazard under o (its parents' offsets added; turned parents are
    left out, their children's places being unknown here)."""
    x, z = at[0] + (o.pos[0] if o.pos else 0.0), at[1] + (o.pos[2] if o.pos else 0.0)
    if o.prefab in WARNED:
        return [(x, z)]
    if o.rot and any(o.rot) and o.prefab is None and o.children:
        return []
    out = []
    for c in o.children:
        out += _hazards(c, (x, z))
    return out


def _warning_sign(name, x, z, yaw):
    """A yellow diamond with a black exclamation mark on a post, facing the traffic along yaw."""
    s = Obj(name, pos=(x, 0, z), rot=(0, yaw, 0))
    s.add(box("Post", (0, 0.8, 0.05), (0.08, 1.6, 0.08), "Metal", shadows=False))
    s.add(box("Board", (0, 1.9, 0), (0.8, 0.8, 0.05), "BusYellow", rot=(0, 0, 45), shadows=False))
    s.add(box("Bar", (0, 1.98, -0.035), (0.1, 0.36, 0.02), "Black", shadows=False))
    s.add(box("Dot", (0, 1.7, -0.035), (0.1, 0.1, 0.02), "Black", shadows=False))
    return s


def warning_signs(lv, before=45.0, side=7.0):
    """A warning sign `before` metres ahead of each hazard along the level's route, on its right;
    hazards within 60 m of one already warned share its sign."""
    route = next((c for c in lv.children if c.name == "Route"), None)
    if route is None or len(route.children) < 2:
        return
    pts = [(c.pos[0], c.pos[2]) for c in route.children]
    # Distance along the route to each of its points.
    along = [0.0]
    for a, b in zip(pts, pts[1:]):
        along.append(along[-1] + math.hypot(b[0] - a[0], b[1] - a[1]))
    marks = []
    for hx, hz in _hazards(lv):
        i = min(range(len(pts)), key=lambda k: math.hypot(pts[k][0] - hx, pts[k][1] - hz))
        marks.append((along[i], i))
    signs = Obj("WarningSigns")
    warned = []
    for at, i in sorted(marks):
        if any(abs(at - w) < 60 for w in warned) or at < before + 5:
            continue
        warned.append(at)
        target = at - before
        k = max(j for j in range(len(pts) - 1) if along[j] <= target)
        (x0, z0), (x1, z1) = pts[k], pts[k + 1]
        seg = math.hypot(x1 - x0, z1 - z0)
        t = (target - along[k]) / seg
        ux, uz = (x1 - x0) / seg, (z1 - z0) / seg
        x, z = x0 + (x1 - x0) * t + uz * side, z0 + (z1 - z0) * t - ux * side
        signs.add(_warning_sign("Warning%d" % len(warned), round(x, 3), round(z, 3), round(heading(ux, uz), 3)))
    if signs.children:
        lv.add(signs)


def _junction_sign(name, x, z, yaw, side):
    """A blue board on a post with a white road and the side road leaving it (side -1: left,
    1: right, 0: both, a crossroads), facing the traffic along yaw."""
    s = Obj(name, pos=(x, 0, z), rot=(0, yaw, 0))
    s.add(box("Post", (0, 0.9, 0.05), (0.08, 1.8, 0.08), "Metal", shadows=False))
    s.add(box("Board", (0, 2.0, 0), (0.8, 0.8, 0.05), "SignBlue", shadows=False))
    s.add(box("Road", (0, 2.0, -0.035), (0.14, 0.62, 0.02), "BarrierWhite", shadows=False))
    s.add(box("Side", (side * 0.16, 2.05, -0.035), (0.62 if side == 0 else 0.3, 0.12, 0.02), "BarrierWhite",
              shadows=False))
    return s


def _along(pts):
    out = [0.0]
    for a, b in zip(pts, pts[1:]):
        out.append(out[-1] + math.hypot(b[0] - a[0], b[1] - a[1]))
    return out


def _at(pts, along, s):
    """The point (x, z) and heading (dx, dz) at distance s along the line."""
    k = max(j for j in range(len(pts) - 1) if along[j] <= s) if s > 0 else 0
    k = min(k, len(pts) - 2)
    (x0, z0), (x1, z1) = pts[k][:2], pts[k + 1][:2]
    seg = math.hypot(x1 - x0, z1 - z0) or 1.0
    t = (s - along[k]) / seg
    return (x0 + (x1 - x0) * t, z0 + (z1 - z0) * t), ((x1 - x0) / seg, (z1 - z0) / seg)


def _box(pts):
    xs, zs = [p[0] for p in pts], [p[1] for p in pts]
    return min(xs), max(xs), min(zs), max(zs)


def crossings(apts, bpts):
    """Where two centre lines (x, z, y) cross on one level: (distance along a, along b) for each
    crossing, the lines' heights there within a metre of each other (not a bridge over a road)."""
    ax0, ax1, az0, az1 = _box(apts)
    bx0, bx1, bz0, bz1 = _box(bpts)
    if ax1 < bx0 or bx1 < ax0 or az1 < bz0 or bz1 < az0:
        return []
    aalong, balong = _along(apts), _along(bpts)
    out = []
    for i, (p, q) in enumerate(zip(apts, apts[1:])):
        if max(p[0], q[0]) < bx0 or min(p[0], q[0]) > bx1 or max(p[1], q[1]) < bz0 or min(p[1], q[1]) > bz1:
            continue
        rx, rz = q[0] - p[0], q[1] - p[1]
        for k, (u, v) in enumerate(zip(bpts, bpts[1:])):
            sx, sz = v[0] - u[0], v[1] - u[1]
            den = rx * sz - rz * sx
            if abs(den) < 1e-9:
                continue
            t = ((u[0] - p[0]) * sz - (u[1] - p[1]) * sx) / den
            w = ((u[0] - p[0]) * rz - (u[1] - p[1]) * rx) / den
            if not (0.0 <= t < 1.0 and 0.0 <= w < 1.0):
                continue
            if abs((p[2] + (q[2] - p[2]) * t) - (u[2] + (v[2] - u[2]) * w)) > 1.0:
                continue
            out.append((aalong[i] + (aalong[i + 1] - aalong[i]) * t, balong[k] + (balong[k + 1] - balong[k]) * w))
    return out


def junction_signs(lv, before=40.0):
    """Where a road ends on the side of another, a sign `before` metres ahead of the junction on
    the through road's right, both ways, showing the side the road leaves to; where two roads
    cross, a crossroads sign `before` metres ahead on every arm long enough to carry one. Roads
    that run on from each other's ends are one road, not a junction."""
    roads = [(pts, width) for pts, width, bridge in road_lines(lv) if not bridge]
    signs = Obj("JunctionSigns")

    def sign(pts, along, at, sgn, width, side):
        """The sign on the right of the traffic coming along pts towards `at` (sgn 1: the way
        the points run, -1: against them). A crossroads' stands further out: crossroads are in
        towns, where it keeps to the pavement's far edge, clear of the people walking on it."""
        (x, z), (hx, hz) = _at(pts, along, at - sgn * before)
        hx, hz = hx * sgn, hz * sgn
        off = width / 2 + (3.6 if side == 0 else 2.0)
        signs.add(_junction_sign("Junction%d" % len(signs.children), round(x + hz * off, 3), round(z - hx * off, 3),
                                 round(heading(hx, hz), 3), side))

    for a, (apts, awidth) in enumerate(roads):
        for b in range(a + 1, len(roads)):
            bpts, bwidth = roads[b]
            for at_a, at_b in crossings(apts, bpts):
                for pts, width, at in ((apts, awidth, at_a), (bpts, bwidth, at_b)):
                    along = _along(pts)
                    for sgn in (1, -1):
                        if (at if sgn > 0 else along[-1] - at) >= before + 5:
                            sign(pts, along, at, sgn, width, 0)
    for a, (apts, _) in enumerate(roads):
        for end in (apts[0], apts[-1]):
            for b, (bpts, bwidth) in enumerate(roads):
                if a == b:
                    continue
                along = _along(bpts)
                # The nearest point of b's line to the end of a.
                best = None
                for k in range(len(bpts) - 1):
                    (x0, z0), (x1, z1) = bpts[k][:2], bpts[k + 1][:2]
                    dx, dz = x1 - x0, z1 - z0
                    seg2 = dx * dx + dz * dz or 1e-9
                    t = min(max(((end[0] - x0) * dx + (end[1] - z0) * dz) / seg2, 0.0), 1.0)
                    d = math.hypot(end[0] - x0 - dx * t, end[1] - z0 - dz * t)
                    if best is None or d < best[0]:
                        best = (d, along[k] + math.sqrt(seg2) * t)
                d, at = best
                if d > bwidth / 2 + 3 or at < before + 5 or at > along[-1] - before - 5:
                    continue
                (jx, jz), _ = _at(bpts, along, at)
                for sgn in (1, -1):
                    _, (hx, hz) = _at(bpts, along, at - sgn * before)
                    hx, hz = hx * sgn, hz * sgn  # the way the traffic comes
                    # The side road's side, seen by this traffic: the sign of the cross product.
                    side = 1 if (hx * (end[1] - jz) - hz * (end[0] - jx)) < 0 else -1
                    sign(bpts, along, at, sgn, bwidth, side)
    if signs.children:
        lv.add(signs)
