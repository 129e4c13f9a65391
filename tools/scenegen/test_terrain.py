"""The terrain under the levels: level ground under every road across its width and shoulder, the
ground kept under bridge decks, the hills still standing beside the roads, and no wall anywhere;
the shores sloping down to the water, the marsh's hollow of mud, and the crossroads' signs."""
import base64
import functools
import importlib
import math
import os
import struct
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import terrain  # noqa: E402
from levels import common  # noqa: E402
from spline import headings  # noqa: E402


class Field:
    """The generated terrain's surface, sampled as the collider samples it (bilinear)."""

    def __init__(self, t):
        fields = next(c["fields"] for c in t.components if c["type"] == "TerrainCollider")
        self.nx, self.nz = fields["samplesX"], fields["samplesZ"]
        self.x0, self.y0, self.z0 = t.pos
        self.top = fields["size"][1]
        raw = base64.b64decode(fields["heightData"])
        self.h = [v / 65535.0 * self.top + self.y0 for v in struct.unpack("<%dH" % (self.nx * self.nz), raw)]
        drawn = next(c.get("fields", {}) for c in t.components if c["type"] == "TerrainRenderer")
        runs = base64.b64decode(drawn.get("paintData", ""))
        self.paint = []
        for k in range(0, len(runs), 3):
            self.paint += [(runs[k + 1] / 255.0, runs[k + 2] / 255.0)] * (runs[k] + 1)
        if not self.paint:
            self.paint = [(0.0, 0.0)] * (self.nx * self.nz)
        assert len(self.paint) == self.nx * self.nz

    def painted(self, x, z):
        """(sand, mud) there, blended from the samples round it as the renderer blends them."""
        fx, fz = (x - self.x0) / terrain.CELL, (z - self.z0) / terrain.CELL
        i, j = min(int(fx), self.nx - 2), min(int(fz), self.nz - 2)
        tx, tz = fx - i, fz - j
        p = lambda a, b: self.paint[(j + b) * self.nx + i + a]  # noqa: E731
        return tuple(p(0, 0)[k] * (1 - tx) * (1 - tz) + p(1, 0)[k] * tx * (1 - tz) + p(0, 1)[k] * (1 - tx) * tz +
                     p(1, 1)[k] * tx * tz for k in (0, 1))

    def at(self, i, j):
        return self.h[j * self.nx + i]

    def height(self, x, z):
        fx, fz = (x - self.x0) / terrain.CELL, (z - self.z0) / terrain.CELL
        i, j = min(int(fx), self.nx - 2), min(int(fz), self.nz - 2)
        tx, tz = fx - i, fz - j
        a = self.at(i, j) + (self.at(i + 1, j) - self.at(i, j)) * tx
        b = self.at(i, j + 1) + (self.at(i + 1, j + 1) - self.at(i, j + 1)) * tx
        return a + (b - a) * tz


def find(o, name, at=(0.0, 0.0, 0.0)):
    """Every object called name (any, for None) under o, with its place in o's space (the
    parents' offsets added; no turned parents on the way)."""
    p = o.pos or (0.0, 0.0, 0.0)
    here = (at[0] + p[0], at[1] + p[1], at[2] + p[2])
    out = [(o, here)] if name is None or o.name == name else []
    for c in o.children:
        out += find(c, name, here)
    return out


@functools.lru_cache(maxsize=None)
def built(n):
    """Level n's root as the level module builds it (shared: do not change it)."""
    return importlib.import_module("levels.level%02d" % n).build()


@functools.lru_cache(maxsize=None)
def level(n):
    root = importlib.import_module("levels.level%02d" % n).build()
    common.warning_signs(root)
    hills_before = []
    roads = []
    for child in list(root.children):
        terrain._walk(child, 0.0, 0.0, 0.0, 0.0, hills_before, roads, root)
    t = terrain.terrain("Terrain", hills_before, roads, "Terrain")
    return Field(t), hills_before, roads


class TerrainUnderRoads(unittest.TestCase):
    # Levels with hills by their roads, a cliff over one (4), a pass between bare sides (9) and
    # bridges (4, 6).
    LEVELS = (2, 4, 6, 9)

    def test_level_across_every_road_and_below_every_deck(self):
        for n in self.LEVELS:
            field, _, roads = level(n)
            with self.subTest(level=n):
                checked = 0
                # Where a road climbs (or a ramp meets another road), the ground a cell away is
                # higher or lower: the steepest grade within a cell of a point bounds its error.
                steep = {}
                for pts, _, _ in roads:
                    for k, (x, z, _) in enumerate(pts):
                        a, b = pts[max(k - 1, 0)], pts[min(k + 1, len(pts) - 1)]
                        g = abs(b[2] - a[2]) / (math.hypot(b[0] - a[0], b[1] - a[1]) or 1.0)
                        key = (int(x // terrain.CELL), int(z // terrain.CELL))
                        steep[key] = max(steep.get(key, 0.0), g)

                def grade_near(px, pz):
                    i, j = int(px // terrain.CELL), int(pz // terrain.CELL)
                    return max(steep.get((i + di, j + dj), 0.0) for di in (-1, 0, 1) for dj in (-1, 0, 1))

                for pts, width, _ in roads:
                    for k, ((x, z, y), (hx, hz)) in enumerate(zip(pts, headings(pts))):
                        own = grade_near(x, z)
                        for off in (-width / 2 - terrain.SHOULDER, -width / 2, 0.0, width / 2,
                                    width / 2 + terrain.SHOULDER):
                            px, pz = x + hz * off, z - hx * off
                            g = field.height(px, pz)
                            if y > terrain.RAISED:
                                self.assertLessEqual(g, y - 0.1, (n, px, pz, "under the deck"))
                            else:
                                grade = max(own, grade_near(px, pz))
                                self.assertAlmostEqual(g, max(y, 0.0), delta=0.02 + 1.5 * grade * terrain.CELL,
                                                       msg=(n, px, pz))
                            checked += 1
                self.assertGreater(checked, 500)

    def test_hills_stand_and_no_slope_is_a_wall(self):
        for n in self.LEVELS:
            field, hills, _ = level(n)
            with self.subTest(level=n):
                for h in (h for h in hills if isinstance(h, terrain.HillShape)):
                    # A hill's top (away from the roads) keeps most of its height.
                    self.assertGreater(field.height(h.x, h.z), 0.5 * h.h, h.name)
                steepest = 0.0
                for j in range(field.nz - 1):
                    for i in range(field.nx - 1):
                        a = field.at(i, j)
                        steepest = max(steepest, abs(field.at(i + 1, j) - a), abs(field.at(i, j + 1) - a))
                self.assertLess(math.degrees(math.atan2(steepest, terrain.CELL)), 80.0)


class Shores(unittest.TestCase):
    """Lakes and rivers lie in basins of the ground: the plain slopes down a sandy beach to the
    water's edge, and the deep-water hazards begin where the water does."""

    def test_the_ground_slopes_down_a_beach_to_the_water(self):
        # (level, a point in the water, the way out over a free shore)
        for n, (x, z), (dx, dz) in ((7, (-800, -735), (0, 1)), (10, (-981, -740), (0, -1)),
                                    (9, (700, -560), (0, -1)), (6, (650, -500), (1, 0))):
            field, shapes, _ = level(n)
            with self.subTest(level=n):
                self.assertLess(field.height(x, z), terrain.WATER_LINE - 0.5, "under water")
                self.assertGreater(field.painted(x, z)[0], 0.9, "a sandy bed")
                shape = min((h for h in shapes if isinstance(h, terrain.WaterShape)),
                            key=lambda h: h.distance(x, z))
                # Out to the edge, then over the beach to the plain.
                s = 0.0
                while shape.distance(x + dx * s, z + dz * s) < 0:
                    s += 1.0
                edge = (x + dx * s, z + dz * s)
                heights = [field.height(edge[0] + dx * k, edge[1] + dz * k) for k in range(0, 24, 2)]
                self.assertAlmostEqual(heights[0], terrain.WATER_LINE, delta=0.2, msg="the edge at the water")
                self.assertEqual(heights, sorted(heights), "rising all the way")
                self.assertAlmostEqual(heights[-1], 0.0, delta=0.01, msg="the plain beyond the beach")
                near, far = field.painted(edge[0] + dx * 2, edge[1] + dz * 2), field.painted(edge[0] + dx * 24,
                                                                                              edge[1] + dz * 24)
                self.assertGreater(near[0], 0.8, "sand on the beach")
                self.assertEqual(far, (0.0, 0.0), "grass on the plain")

    def test_deep_water_begins_where_the_water_does(self):
        # A truck leaving the road on the lake side splashes as it reaches the water, not on dry
        # ground before it: the hazard's edge towards the road lies where the bank has come
        # down to the water.
        for n, towards in ((7, (0, -1)), (10, (1, 0)), (9, None)):
            root = built(n)
            field, _, _ = level(n)
            with self.subTest(level=n):
                found = [(o, at) for o, at in find(root, None) if o.prefab == "DeepWater"]
                self.assertTrue(found)
                for o, (x, y, z) in found:
                    self.assertAlmostEqual(y, terrain.WATER_LINE - 0.06, delta=1e-6, msg=o.name)
                    if towards is None:
                        ex, ez = x, z + 9.5  # the river's tiles: its bank, along x
                    else:
                        ex, ez = x + towards[0] * 10, z + towards[1] * 10
                    self.assertLess(field.height(ex, ez), terrain.WATER_LINE + 0.4, (o.name, ex, ez))


class Marsh(unittest.TestCase):
    """Level 3's marsh: a hollow of mud with pools, blending into the grass, the causeway on level
    ground through it, and drums that fall in landing on its cargo-loss boxes."""

    def setUp(self):
        self.root = built(3)
        self.field, _, _ = level(3)

    def test_mud_in_the_hollow_with_pools_and_grass_round_it(self):
        f = self.field
        inside = [(x, z) for x in range(480, 611, 10) for z in (-500, -490, -480, -440, -430, -420)]
        self.assertTrue(all(f.painted(x, z)[1] > 0.9 for x, z in inside), "mud all over the marsh")
        self.assertTrue(all(f.painted(x, z)[0] == 0 for x, z in inside), "no sand in it")
        pools = sum(f.height(x, z) < terrain.MARSH_LINE for x, z in inside)
        self.assertTrue(0 < pools < len(inside), "pools among banks of mud: %d of %d" % (pools, len(inside)))
        self.assertTrue(all(f.height(x, z) <= 0.0 for x, z in inside), "a hollow")
        for x, z in ((545, -460 + 95), (545, -460 - 95), (545 + 130, -600)):
            self.assertEqual(f.painted(x, z), (0.0, 0.0), (x, z, "grass beyond the edge"))
        # Between, the mud thins out into the grass.
        edge = [f.painted(545, z)[1] for z in range(-520, -560, -4)]
        self.assertTrue(any(0.05 < m < 0.95 for m in edge), edge)

    def test_the_causeway_stands_on_level_ground_and_drums_land_on_the_lost_cargo_boxes(self):
        f = self.field
        for x in range(500, 591, 10):
            for dz in (-8.0, 0.0, 8.0):
                self.assertAlmostEqual(f.height(x, -460 + dz), 0.0, delta=0.05, msg=(x, dz))
        boxes = find(self.root, "MudN") + find(self.root, "MudS")
        self.assertEqual(len(boxes), 2)
        for o, (x, y, z) in boxes:
            self.assertEqual(o.tag, "cargofall")
            sx, sy, sz = next(c["fields"]["size"] for c in o.components if c["type"] == "BoxCollider")
            top = y + sy / 2
            for px in range(int(x - sx / 2) + 3, int(x + sx / 2), 6):
                for pz in range(int(z - sz / 2), int(z + sz / 2) + 1, 3):
                    if abs(pz + 460) < 12 and not 495 < px < 595:
                        continue  # the ramps' feet, where the road meets the ground (tagged itself)
                    self.assertLess(f.height(px, pz), top, (o.name, px, pz))


class CrossroadsSigns(unittest.TestCase):
    """Every arm of a crossroads long enough carries a sign before it, as a T-junction's through
    road does."""

    def test_lines_cross_on_one_level_only(self):
        flat = [(0.0, -50.0, 0.0), (0.0, 50.0, 0.0)]
        cases = (
            ("across", [(-50.0, 10.0, 0.0), (50.0, 10.0, 0.0)], [(60.0, 50.0)]),
            ("a bridge over it", [(-50.0, 10.0, 4.5), (50.0, 10.0, 4.5)], []),
            ("ending beside it", [(-50.0, 10.0, 0.0), (-6.0, 10.0, 0.0)], []),
        )
        for what, other, want in cases:
            with self.subTest(what):
                got = [(round(a, 3), round(b, 3)) for a, b in common.crossings(flat, other)]
                self.assertEqual(got, want)

    def test_level_nine_signs_each_arm_forty_metres_out_on_the_right(self):
        root = importlib.import_module("levels.level09").build()
        common.junction_signs(root)
        signs = find(root, "JunctionSigns")[0][0].children
        crossing = (800.0, -440.0)
        near = [s for s in signs if abs(math.hypot(s.pos[0] - crossing[0], s.pos[2] - crossing[1]) - 40.6) < 1.5]
        self.assertEqual(len(near), 4)
        for s in near:
            # Facing the traffic that comes towards the crossing, on its right.
            yaw = math.radians(s.rot[1])
            hx, hz = math.sin(yaw), math.cos(yaw)
            to = (crossing[0] - s.pos[0], crossing[1] - s.pos[2])
            self.assertGreater(hx * to[0] + hz * to[1], 35.0, s.name)
            right = hz * to[0] - hx * to[1]
            self.assertLess(right, -7.0, s.name)
            side = next(c for c in s.children if c.name == "Side")
            self.assertEqual(side.pos[0], 0, "the cross road both ways")


if __name__ == "__main__":
    unittest.main()
