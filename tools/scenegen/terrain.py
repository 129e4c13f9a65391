"""A place's ground: one height field under all of it. The hills a level module places
(world.hill) are shapes added to it; the basins of its lakes and rivers (world.water,
kit_scenery.river) and its marsh (world.marsh) are dug into it, and sand and mud are painted
on it. Under every road (world.road, whose root keeps its smooth centre line and width) it is
brought to the road's height across the road and a shoulder, blending smoothly into the shapes
beyond; under a raised deck (a bridge, the causeway, a road on its own bank over a ridge) it
stays below, so what falls off the edge falls as far as before. The samples go into the scene
as a compact block: base64 of 16-bit heights, read by the terrain's collider and drawn by its
renderer from the same samples, and the paint as runs of weights beside them."""
import base64
import math
import random
import struct

from scene import Obj

CELL = 4.0          # m between samples
CHUNK = 32          # cells along a drawn chunk's side; the field is whole chunks
MARGIN = 160.0      # m of ground beyond the farthest road or hill
SHOULDER = 1.5      # m of level ground either side of a road, beyond its edge
BLEND = 14.0        # m over which the ground leaves the road's height for its own, rising
BANK = 5.0          # m over which it leaves it falling (a bank down to the water)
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


WATER_LINE = -0.6   # m: the surface of lakes and rivers, below the plain, so their shores slope down to it
# m the gameplay scene's plain (the ground beyond every level's terrain) lies under the terrain's
# level ground: under the deepest lake's bed, so it shows through nowhere. The terrain's outer
# ring of chunks (flat: the margin is wider than a chunk) runs down to it in a straight slope,
# which every level of detail draws exactly: two triangles a chunk.
PLAIN_DROP = 2.5
MARSH_LINE = -0.25  # m: the marsh's pools


def _wobble(name, amplitude):
    """A smooth, repeatable wander of up to `amplitude` metres over the ground (a few long waves
    of random heading and phase), so that shores and the marsh's edge are not ruled lines."""
    rng = random.Random(name + "/edge")
    waves = []
    for k in range(4):
        a = rng.uniform(0, math.pi)
        length = rng.uniform(18.0, 55.0)
        waves.append((math.cos(a) * 2 * math.pi / length, math.sin(a) * 2 * math.pi / length,
                      rng.uniform(0, 2 * math.pi), amplitude / (k + 1.5)))
    total = sum(w[3] for w in waves)
    return lambda x, z: sum(m * math.sin(x * kx + z * kz + p) for kx, kz, p, m in waves) * amplitude / total


class _Region:
    """A rounded rectangle w by d turned by yaw, or a band `width` wide along a line: the signed
    distance to its edge (negative inside), the edge wandering by up to `wobble` metres."""

    def __init__(self, name, x, z, w=0.0, d=0.0, yaw=0.0, line=None, width=0.0, wobble=0.0):
        self.name, self.x, self.z, self.w, self.d, self.yaw = name, x, z, w, d, yaw
        self.line, self.width, self.wobble = line, width, wobble
        self._edge = _wobble(name, wobble) if wobble else (lambda px, pz: 0.0)

    def moved(self, ox, oz, oyaw):
        c, s = math.cos(math.radians(oyaw)), math.sin(math.radians(oyaw))
        move = lambda px, pz: (ox + px * c + pz * s, oz - px * s + pz * c)  # noqa: E731
        out = type(self).__new__(type(self))
        out.__dict__.update(self.__dict__)
        out.x, out.z = move(self.x, self.z)
        out.yaw = self.yaw + oyaw
        if self.line is not None:
            out.line = [move(px, pz) for px, pz in self.line]
        return out

    def _size(self):
        if self.line is None:
            return 0.5 * math.hypot(self.w, self.d)
        return max(math.hypot(px - self.x, pz - self.z) for px, pz in self.line) + self.width / 2

    def distance(self, px, pz):
        if self.line is not None:
            best = 1e9
            for (ax, az), (bx, bz) in zip(self.line, self.line[1:]):
                dx, dz = bx - ax, bz - az
                t = min(max(((px - ax) * dx + (pz - az) * dz) / (dx * dx + dz * dz or 1e-9), 0.0), 1.0)
                best = min(best, math.hypot(px - ax - dx * t, pz - az - dz * t))
            return best - self.width / 2 + self._edge(px, pz)
        c, s = math.cos(math.radians(self.yaw)), math.sin(math.radians(self.yaw))
        dx, dz = px - self.x, pz - self.z
        hu, hv = self.w / 2, self.d / 2
        r = 0.6 * min(hu, hv)
        qu, qv = abs(dx * c - dz * s) - hu + r, abs(dx * s + dz * c) - hv + r
        return math.hypot(max(qu, 0.0), max(qv, 0.0)) + min(max(qu, qv), 0.0) - r + self._edge(px, pz)


def _ease(t):
    """0 to 1 as t goes 0 to 1, steepest at 0 and level at 1."""
    t = min(max(t, 0.0), 1.0)
    return 1.0 - (1.0 - t) * (1.0 - t)


class WaterShape(_Region):
    """Still water (a lake, a river) in a basin of the ground: the plain slopes down over a low
    beach to the water's edge at WATER_LINE and on under the water; the sand lies on the beach
    (painted by height, see paint) and under the water."""
    BEACH = 16.0    # m from the water's edge to the plain
    SHELF = 9.0     # m from the edge to the deepest bed
    DEPTH = 1.2     # m of water at the deepest

    def reach(self):
        return self._size() + self.wobble + self.BEACH

    def height(self, px, pz):
        s = self.distance(px, pz)
        if s >= self.BEACH:
            return 0.0
        if s >= 0:
            return WATER_LINE * (1.0 - _ease(s / self.BEACH))
        return WATER_LINE - self.DEPTH * _ease(-s / self.SHELF)


class MarshShape(_Region):
    """A marsh: a low, wet hollow of mud (the second paint) with pools at MARSH_LINE in its
    deepest part, blending into the grass round its edge. Along `dry` lines (x0, z0, x1, z1,
    half width: a causeway's embankment) the ground stays level, so what stands on them stands
    on the ground."""
    EDGE = 22.0    # m from the marsh's edge to its deepest
    DEPTH = 0.38   # m below the plain at the deepest, give or take FLOOR
    FLOOR = 0.32   # m the floor rises and falls by, so the pools lie among banks of mud
    MUD_OUT = 10.0  # m beyond the edge the mud thins out to grass over

    def __init__(self, name, x, z, w, d, yaw=0.0, dry=()):
        super().__init__(name, x, z, w, d, yaw, wobble=5.0)
        self.dry = list(dry)
        self._floor = _wobble(name + "/floor", self.FLOOR)

    def moved(self, ox, oz, oyaw):
        out = super().moved(ox, oz, oyaw)
        c, s = math.cos(math.radians(oyaw)), math.sin(math.radians(oyaw))
        move = lambda px, pz: (ox + px * c + pz * s, oz - px * s + pz * c)  # noqa: E731
        out.dry = [move(x0, z0) + move(x1, z1) + (hw,) for x0, z0, x1, z1, hw in self.dry]
        return out

    def reach(self):
        return self._size() + self.wobble + self.MUD_OUT

    def _dryness(self, px, pz):
        out = 0.0
        for x0, z0, x1, z1, hw in self.dry:
            dx, dz = x1 - x0, z1 - z0
            t = min(max(((px - x0) * dx + (pz - z0) * dz) / (dx * dx + dz * dz or 1e-9), 0.0), 1.0)
            d = math.hypot(px - x0 - dx * t, pz - z0 - dz * t)
            out = max(out, 1.0 - min(max((d - hw) / 8.0, 0.0), 1.0))
        return out

    def height(self, px, pz):
        s = self.distance(px, pz)
        if s >= 0:
            return 0.0
        depth = max(self.DEPTH + self._floor(px, pz), 0.0)
        return -depth * _ease(-s / self.EDGE) * (1.0 - self._dryness(px, pz))

    def mud(self, px, pz):
        return 1.0 - min(max(self.distance(px, pz) / self.MUD_OUT, 0.0), 1.0)


class SandShape(_Region):
    """Sand over the ground (the first paint) in a rounded rectangle, thinning out to grass over
    its last few metres: a sandy shore, a patch of desert."""
    FADE = 8.0

    def __init__(self, name, x, z, w, d, yaw=0.0):
        super().__init__(name, x, z, w, d, yaw, wobble=4.0)

    def reach(self):
        return self._size() + self.wobble + self.FADE

    def height(self, px, pz):
        return 0.0

    def sand(self, px, pz):
        return 1.0 - min(max((self.distance(px, pz) + self.FADE) / self.FADE, 0.0), 1.0)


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
        if take and not o.components:
            parent.children.remove(o)  # a hill, a marsh, a river's bed are all terrain; water stays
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


def _cells(h, x0, z0, nx, nz):
    """The samples (i, j, x, z) within a shape's reach."""
    r = h.reach()
    for j in range(max(0, int((h.z - r - z0) / CELL)), min(nz, int((h.z + r - z0) / CELL) + 2)):
        for i in range(max(0, int((h.x - r - x0) / CELL)), min(nx, int((h.x + r - x0) / CELL) + 2)):
            yield i, j, x0 + i * CELL, z0 + j * CELL


def heights(hills, roads, x0, z0, nx, nz):
    """The field's heights in metres, row by row along x, nx by nz samples from (x0, z0). Hills
    stand on the plain, the tallest where they meet; basins and hollows are dug into whatever
    stands there, so a hill's foot runs down into a lake."""
    grid = [[0.0] * nx for _ in range(nz)]
    for h in hills:
        if isinstance(h, HillShape):
            for i, j, px, pz in _cells(h, x0, z0, nx, nz):
                grid[j][i] = max(grid[j][i], h.height(px, pz))
    for h in hills:
        if not isinstance(h, HillShape):
            for i, j, px, pz in _cells(h, x0, z0, nx, nz):
                grid[j][i] += h.height(px, pz)
    # Down to the plain round the edge (no road or shape comes this far out).
    for j in range(nz):
        for i in range(nx):
            e = min(i, nx - 1 - i, j, nz - 1 - j)
            if e < CHUNK:
                grid[j][i] -= (PLAIN_DROP + 0.3) * (1.0 - e / CHUNK)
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
        own = grid[j][i]
        # On the ground the road sets the height; a raised deck only keeps the ground below it.
        # (The smooth line dips a little below the ground at a ramp's foot: the ground does not.)
        target = min(own, y - RAISED) if y > RAISED else max(y, 0.0)
        # Ground rises gently to the hills beside a road and drops in a bank to the water.
        w = min(max(d / (BANK if own < min(target, 0.0) else BLEND), 0.0), 1.0)
        w = w * w * (3.0 - 2.0 * w)
        grid[j][i] = target + (own - target) * w
    return grid


# The sand on a shore, by height: all sand from this far down towards the water, none above.
SAND_FULL = 0.45 * WATER_LINE
SAND_NONE = 0.15 * WATER_LINE


def paint(shapes, grid, x0, z0, nx, nz):
    """The ground's two paints at every sample, row by row: (sand, mud), each 0..1. Sand lies on
    the shores of still water below SAND_NONE (where the ground has come down to the water, so
    not on a road's level shoulder) and over the sand shapes; mud fills the marsh and takes the
    place of sand there."""
    sand, mud = {}, {}
    span = SAND_NONE - SAND_FULL
    for h in shapes:
        for i, j, px, pz in _cells(h, x0, z0, nx, nz):
            if isinstance(h, WaterShape):
                w = min(max((SAND_NONE - grid[j][i]) / span, 0.0), 1.0) if h.distance(px, pz) < h.BEACH else 0.0
                sand[(i, j)] = max(sand.get((i, j), 0.0), w)
            elif isinstance(h, SandShape):
                sand[(i, j)] = max(sand.get((i, j), 0.0), h.sand(px, pz))
            elif isinstance(h, MarshShape):
                mud[(i, j)] = max(mud.get((i, j), 0.0), h.mud(px, pz))
    out = []
    for j in range(nz):
        for i in range(nx):
            m = mud.get((i, j), 0.0)
            out.append((int(round(sand.get((i, j), 0.0) * (1.0 - m) * 255)), int(round(m * 255))))
    return out


def encode_paint(samples):
    """The paint as the renderer reads it: base64 of runs (count - 1, sand, mud), a run being up
    to 256 samples of one paint; None when nothing is painted."""
    if not any(a or b for a, b in samples):
        return None
    data = bytearray()
    k = 0
    while k < len(samples):
        n = 1
        while k + n < len(samples) and n < 256 and samples[k + n] == samples[k]:
            n += 1
        data += bytes((n - 1,) + samples[k])
        k += n
    return base64.b64encode(bytes(data)).decode("ascii")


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
    painted = encode_paint(paint(hills, grid, x0, z0, nx, nz))
    if painted:
        t.comp("TerrainRenderer", materials=[material], chunkCells=CHUNK, paintData=painted)
    else:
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
