"""The terrain under the levels: level ground under every road across its width and shoulder, the
ground kept under bridge decks, the hills still standing beside the roads, and no wall anywhere."""
import base64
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

    def at(self, i, j):
        return self.h[j * self.nx + i]

    def height(self, x, z):
        fx, fz = (x - self.x0) / terrain.CELL, (z - self.z0) / terrain.CELL
        i, j = min(int(fx), self.nx - 2), min(int(fz), self.nz - 2)
        tx, tz = fx - i, fz - j
        a = self.at(i, j) + (self.at(i + 1, j) - self.at(i, j)) * tx
        b = self.at(i, j + 1) + (self.at(i + 1, j + 1) - self.at(i, j + 1)) * tx
        return a + (b - a) * tz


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


if __name__ == "__main__":
    unittest.main()
