"""Ground textures, tiled by the materials that name them: grass, dirt, sand, rock and mud, each a
128 by 128 pattern of tileable value noise in soft greys and tints about white, so the
material's colour stays the ground's colour and the texture gives it grain, patches and pebbles.
Written as PNG with zlib (icons.png): no image library needed."""
import math
import os
import random

from icons import png

SIZE = 128


def _lattice(rng, cells):
    return [[rng.random() for _ in range(cells)] for _ in range(cells)]


def _noise(grid, cells, x, y):
    """Smooth value noise at (x, y) in 0..1 of the tile, wrapping at its edges."""
    fx, fy = x * cells, y * cells
    x0, y0 = int(fx) % cells, int(fy) % cells
    x1, y1 = (x0 + 1) % cells, (y0 + 1) % cells
    tx, ty = fx - math.floor(fx), fy - math.floor(fy)
    tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
    a = grid[y0][x0] + (grid[y0][x1] - grid[y0][x0]) * tx
    b = grid[y1][x0] + (grid[y1][x1] - grid[y1][x0]) * tx
    return a + (b - a) * ty


def _fbm(rng, octaves):
    """A sum of noise layers (cells per tile, weight), normalised to 0..1."""
    layers = [(_lattice(rng, cells), cells, w) for cells, w in octaves]
    total = sum(w for _, w in octaves)
    return lambda x, y: sum(_noise(g, c, x, y) * w for g, c, w in layers) / total


# name: (seed, octaves of the grain, contrast, tint of the patches (r, g, b), specks (share, shade))
KINDS = {
    "ground_grass": (1, ((4, 0.5), (16, 0.3), (64, 0.2)), 0.30, (0.10, -0.02, -0.12), (0.04, 0.80)),
    "ground_dirt": (2, ((6, 0.4), (24, 0.35), (64, 0.25)), 0.34, (0.06, 0.02, -0.06), (0.06, 0.72)),
    "ground_sand": (3, ((3, 0.3), (32, 0.3), (128, 0.4)), 0.18, (0.05, 0.03, -0.05), (0.02, 0.85)),
    "ground_rock": (4, ((4, 0.45), (12, 0.35), (48, 0.2)), 0.42, (0.03, 0.03, 0.04), (0.05, 0.65)),
    "ground_mud": (5, ((5, 0.5), (20, 0.3), (64, 0.2)), 0.36, (0.04, 0.02, -0.04), (0.03, 0.70)),
}


def texture(name):
    seed, octaves, contrast, tint, (speck_share, speck_shade) = KINDS[name]
    rng = random.Random(seed)
    grain = _fbm(rng, octaves)
    patches = _fbm(rng, ((3, 0.7), (8, 0.3)))
    rows = []
    for j in range(SIZE):
        row = bytearray(b"\0")  # the row's filter: none
        for i in range(SIZE):
            x, y = i / SIZE, j / SIZE
            shade = 1.0 - contrast * (1.0 - grain(x, y))
            if rng.random() < speck_share:
                shade *= speck_shade
            p = patches(x, y) - 0.5
            rgb = [min(1.0, max(0.0, shade * (1.0 + 2.0 * t * p))) for t in tint]
            row += bytes([round(c * 255) for c in rgb] + [255])
        rows.append(bytes(row))
    return png(SIZE, SIZE, b"".join(rows))


def _asphalt(seed=11):
    """The worn tarmac's grey at (u, v), u across the road and v along it, both 0..1: a fine dark
    grain, the four wheel tracks of two lanes polished lighter, darker patches where it was
    mended and a few thin cracks across. Tileable along the road."""
    rng = random.Random(seed)
    grain = _fbm(rng, ((8, 0.3), (32, 0.35), (128, 0.35)))
    patches = _fbm(rng, ((2, 0.6), (6, 0.4)))
    cracks = [(rng.uniform(0.05, 0.95), rng.uniform(0.0, 1.0), rng.uniform(0.06, 0.14)) for _ in range(3)]

    def shade_at(u, v):
        shade = 0.78 + 0.22 * grain(u, v)
        if rng.random() < 0.05:
            shade *= 0.75 if rng.random() < 0.6 else 1.25  # stones in the mix
        # Wheel tracks of both lanes, worn smooth and pale.
        wear = sum(math.exp(-((u - c) / 0.045) ** 2) for c in (0.14, 0.36, 0.64, 0.86))
        shade = shade * (1 - 0.5 * wear) + 1.06 * 0.5 * wear
        if patches(u, v) > 0.7:
            shade *= 0.86  # mended
        for cu, cv, half in cracks:
            dv = abs(v - cv - 0.012 * math.sin(u * 45))
            if abs(u - cu) < half and min(dv, 1 - dv) < 0.006:
                shade *= 0.8
        return min(1.0, max(0.0, shade))
    return shade_at


TARMAC = (255, 252, 246)  # the grain's tint, at full shade


def asphalt_worn():
    """Tarmac for a road's plain surface, u across the road and v along it, tinted by its
    material's colour."""
    shade_at = _asphalt()
    rows = []
    for j in range(SIZE):
        row = bytearray(b"\0")
        for i in range(SIZE):
            g = shade_at((i + 0.5) / SIZE, (j + 0.5) / SIZE)
            row += bytes([round(g * t) for t in TARMAC] + [255])
        rows.append(bytes(row))
    return png(SIZE, SIZE, b"".join(rows))


# The road strips' one texture (one draw for a road's surface, paint and kerbs): the tarmac in
# its colour across the first 112 columns, then a plain patch of kerb and one of paint, 8 columns
# each, where the strip looks its kerbs and centre line up (RoadStrip in MeshRenderer.h).
STRIP_ASPHALT = 112
ROAD_COLOUR = (0.36, 0.37, 0.40)  # the Road material's: the plain road and the strips look alike
KERB_COLOUR = (0.75, 0.75, 0.72)
PAINT_COLOUR = (0.95, 0.93, 0.85)


def road_strip():
    shade_at = _asphalt()
    kerb = bytes([round(c * 255) for c in KERB_COLOUR] + [255])
    paint = bytes([round(c * 255) for c in PAINT_COLOUR] + [255])
    rows = []
    for j in range(SIZE):
        row = bytearray(b"\0")
        for i in range(STRIP_ASPHALT):
            g = shade_at((i + 0.5) / STRIP_ASPHALT, (j + 0.5) / SIZE)
            row += bytes([round(g * t * c) for t, c in zip(TARMAC, ROAD_COLOUR)] + [255])
        row += kerb * 8 + paint * 8
        rows.append(bytes(row))
    return png(SIZE, SIZE, b"".join(rows))


def write(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    for name in KINDS:
        with open(os.path.join(out_dir, name + ".png"), "wb") as f:
            f.write(texture(name))
    with open(os.path.join(out_dir, "asphalt_worn.png"), "wb") as f:
        f.write(asphalt_worn())
    with open(os.path.join(out_dir, "road_strip.png"), "wb") as f:
        f.write(road_strip())
