"""A place's ground: one height field under all of it. The hills a level module places
(world.hill) are shapes added to it; under every road (world.road, whose root keeps its smooth
centre line and width) it is brought to the road's height across the road and a shoulder,
blending smoothly into the shapes beyond; under a raised deck (a bridge, the causeway, a road on
its own bank over a ridge) it stays below, so what falls off the edge falls as far as before. The samples go into the scene as a compact block: base64 of 16-bit heights, read by the
terrain's collider and drawn by its renderer from the same samples."""
import base64
import math
import random
import struct

from scene import Obj

CELL = 4.0          # m between samples
CHUNK = 32          # cells along a drawn chunk's side; the field is whole chunks
MARGIN = 160.0      # m of ground beyond the farthest road or hill
SHOULDER = 1.5      # m of level ground either side of a road, beyond its edge
BLEND = 14.0        # m over which the ground leaves the road's height for its own
RAISED = 0.3        # m: a road higher than this over the ground is a deck the ground stays under
# The flat band reaches a cell's diagonal past the shoulder, so no sample under the road is
# pulled up by a neighbour on the hill side.
FLAT_EXTRA = CELL * math.sqrt(2.0)


class HillShape:
    """The shape of world.hill: a dome (or a broad-topped bank with a steep outer third, for a
    bare one) over a w by d footprint turned by yaw, with a few soft bumps."""

    def __init__(self, name, x, z, w, d, h, yaw, bare):
        self.name, self.x, self.z, self.w, self.d, self.h, self.yaw, self.bare = name, x, z, w, d, h, yaw, bare
        rng = random.Random(name)
        self.bumps = [(rng.uniform(-0.5, 0.5), rng.uniform(-0.5, 0.5), rng.uniform(0.25, 0.45),
                       rng.uniform(-0.12, 0.12)) for _ in range(3)]

    def moved(self, ox, oz, oyaw):
        c, s = math.cos(math.radians(oyaw)), math.sin(math.radians(oyaw))
        out = HillShape(self.name, ox + self.x * c + self.z * s, oz - self.x * s + self.z * c, self.w, self.d,
                        self.h, self.yaw + oyaw, self.bare)
        out.bumps = self.bumps
        return out

    def reach(self):
        return 0.5 * math.hypot(self.w, self.d)

    def height(self, px, pz):
        c, s = math.cos(math.radians(self.yaw)), math.sin(math.radians(self.yaw))
        dx, dz = px - self.x, pz - self.z
        u = (dx * c - dz * s) / (self.w / 2)
        v = (dx * s + dz * c) / (self.d / 2)
        r2 = u * u + v * v
        if r2 >= 1.0:
            return 0.0
        if self.bare:
            e = min(max(3.0 * (1.0 - math.sqrt(r2)), 0.0), 1.0)
            f = e * e * (3.0 - 2.0 * e)
        else:
            f = (1.0 - r2) ** 1.5
        for bu, bv, br, bh in self.bumps:
            f += bh * math.exp(-((u - bu) ** 2 + (v - bv) ** 2) / (br * br)) * (1.0 - r2)
        return self.h * min(max(f, 0.0), 1.0)


class ShoreShape:
    """Low banks round still water of w by d turned by yaw: the ground rises from the water's edge
    to a berm and falls back to the plain further out."""
    BANK = 1.4     # m, the berm's height
    RISE = 5.0     # m from the edge to the berm's top
    FALL = 26.0    # m from the edge back to the plain

    def __init__(self, name, x, z, w, d, yaw):
        self.name, self.x, self.z, self.w, self.d, self.yaw = name, x, z, w, d, yaw
        self.h = self.BANK

    def moved(self, ox, oz, oyaw):
        c, s = math.cos(math.radians(oyaw)), math.sin(math.radians(oyaw))
        return ShoreShape(self.name, ox + self.x * c + self.z * s, oz - self.x * s + self.z * c, self.w, self.d,
                          self.yaw + oyaw)

    def reach(self):
        return 0.5 * math.hypot(self.w, self.d) + self.FALL

    def height(self, px, pz):
        c, s = math.cos(math.radians(self.yaw)), math.sin(math.radians(self.yaw))
        dx, dz = px - self.x, pz - self.z
        u, v = abs(dx * c - dz * s) - self.w / 2, abs(dx * s + dz * c) - self.d / 2
        out = math.hypot(max(u, 0.0), max(v, 0.0))
        if u <= 0 and v <= 0 or out >= self.FALL:
            return 0.0
        rise = min(out / self.RISE, 1.0)
        fall = min(max((out - self.RISE) / (self.FALL - self.RISE), 0.0), 1.0)
        return self.BANK * rise * rise * (3 - 2 * rise) * (1 - fall * fall * (3 - 2 * fall))


def _walk(o, ox=0.0, oz=0.0, oy=0.0, oyaw=0.0, hills=None, roads=None, parent=None, take=True):
    """Every hill shape and road centre line under o, in o's space (positions and turns about y
    of the parents applied); with take, the hills' placeholders are taken out of the tree."""
    px, py, pz = o.pos if o.pos else (0.0, 0.0, 0.0)
    c, s = math.cos(math.radians(oyaw)), math.sin(math.radians(oyaw))
    wx, wz, wy = ox + px * c + pz * s, oz - px * s + pz * c, oy + py
    yaw = oyaw + (o.rot[1] if o.rot else 0.0)
    shape = getattr(o, "terrain_shape", None)
    if shape is not None:
        hills.append(shape.moved(ox, oz, oyaw))
        if take and isinstance(shape, HillShape):
            parent.children.remove(o)  # the hill is all terrain; water stays, on its banks
        return
    centre = getattr(o, "centre", None)
    if centre is not None:
        cy, sy = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
        roads.append(([(wx + x * cy + z * sy, wz - x * sy + z * cy, wy + y) for x, z, y in centre],
                      o.road_width, getattr(o, "bridge", False)))
    for child in list(o.children):
        _walk(child, wx, wz, wy, yaw, hills, roads, o, take)


def road_lines(root):
    """Every road's centre line under root, in root's space: (points (x, z, y), width, bridge)."""
    roads = []
    for child in root.children:
        _walk(child, 0.0, 0.0, 0.0, 0.0, [], roads, root, take=False)
    return roads


def _bounds(hills, roads):
    xs, zs = [], []
    for h in hills:
        r = h.reach()
        xs += [h.x - r, h.x + r]
        zs += [h.z - r, h.z + r]
    for pts, _, _ in roads:
        xs += [p[0] for p in pts]
        zs += [p[1] for p in pts]
    return min(xs) - MARGIN, max(xs) + MARGIN, min(zs) - MARGIN, max(zs) + MARGIN


def heights(hills, roads, x0, z0, nx, nz):
    """The field's heights in metres, row by row along x, nx by nz samples from (x0, z0)."""
    grid = [[0.0] * nx for _ in range(nz)]
    for h in hills:
        r = h.reach()
        for j in range(max(0, int((h.z - r - z0) / CELL)), min(nz, int((h.z + r - z0) / CELL) + 2)):
            row = grid[j]
            for i in range(max(0, int((h.x - r - x0) / CELL)), min(nx, int((h.x + r - x0) / CELL) + 2)):
                row[i] = max(row[i], h.height(x0 + i * CELL, z0 + j * CELL))
    # The nearest road to each sample within reach: (distance, the road's height there).
    near = {}
    for pts, width, _ in roads:
        flat = width / 2 + SHOULDER + FLAT_EXTRA
        reach = flat + BLEND
        for (ax, az, ay), (bx, bz, by) in zip(pts, pts[1:]):
            dx, dz = bx - ax, bz - az
            seg2 = dx * dx + dz * dz or 1e-9
            for j in range(max(0, int((min(az, bz) - reach - z0) / CELL)),
                           min(nz, int((max(az, bz) + reach - z0) / CELL) + 2)):
                pz = z0 + j * CELL
                for i in range(max(0, int((min(ax, bx) - reach - x0) / CELL)),
                               min(nx, int((max(ax, bx) + reach - x0) / CELL) + 2)):
                    px = x0 + i * CELL
                    t = min(max(((px - ax) * dx + (pz - az) * dz) / seg2, 0.0), 1.0)
                    d = math.hypot(px - ax - dx * t, pz - az - dz * t) - flat
                    if d < BLEND and ((i, j) not in near or d < near[(i, j)][0]):
                        near[(i, j)] = (d, ay + (by - ay) * t)
    for (i, j), (d, y) in near.items():
        w = min(max(d / BLEND, 0.0), 1.0)
        w = w * w * (3.0 - 2.0 * w)
        own = grid[j][i]
        # On the ground the road sets the height; a raised deck only keeps the ground below it.
        # (The smooth line dips a little below the ground at a ramp's foot: the ground does not.)
        target = min(own, y - RAISED) if y > RAISED else max(y, 0.0)
        grid[j][i] = target + (own - target) * w
    return grid


def terrain(name, hills, roads, material="Ground"):
    """The terrain object over everything the shapes and roads reach, or None without them."""
    if not hills and not roads:
        return None
    xa, xb, za, zb = _bounds(hills, roads)
    span = CELL * CHUNK
    cx, cz = max(1, math.ceil((xb - xa) / span)), max(1, math.ceil((zb - za) / span))
    x0 = round(math.floor(xa / CELL) * CELL, 3)
    z0 = round(math.floor(za / CELL) * CELL, 3)
    nx, nz = cx * CHUNK + 1, cz * CHUNK + 1
    grid = heights(hills, roads, x0, z0, nx, nz)
    lo = min(min(r) for r in grid)
    hi = max(max(r) for r in grid)
    top = max(hi - lo, 0.01)
    data = b"".join(struct.pack("<%dH" % nx, *[int(round((v - lo) / top * 65535)) for v in row]) for row in grid)
    t = Obj(name, pos=(x0, round(lo, 3), z0))
    t.comp("TerrainCollider", samplesX=nx, samplesZ=nz, size=[(nx - 1) * CELL, round(top, 4), (nz - 1) * CELL],
           heightData=base64.b64encode(data).decode("ascii"))
    t.comp("TerrainRenderer", materials=[material], chunkCells=CHUNK)
    return t


def build(root, material="Ground"):
    """Gathers the hills and roads under root into one terrain, added as its child "Terrain"."""
    hills, roads = [], []
    for child in list(root.children):
        _walk(child, 0.0, 0.0, 0.0, 0.0, hills, roads, root)
    t = terrain("Terrain", hills, roads, material)
    if t is not None:
        root.add(t)
    return t
