"""Draws the game's application icon (an army truck on a road, on a rounded green tile) at the
hicolor theme sizes, with the interface icons' antialiased signed-distance shapes:

    python3 tools/appicon/appicon.py OUT_DIR      writes OUT_DIR/<n>x<n>/apps/supplyrun.png
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scenegen"))
from icons import circle, png, polygon, rasterize, rbox, union  # noqa: E402

SIZES = (16, 24, 32, 48, 64, 128, 256)

TILE = (0.24, 0.33, 0.18, 1)
SKY = (0.55, 0.72, 0.86, 1)
ROAD = (0.18, 0.19, 0.21, 1)
LINE = (0.96, 0.78, 0.20, 1)
CANVAS = (0.45, 0.50, 0.31, 1)
CAB = (0.33, 0.40, 0.22, 1)
GLASS = (0.70, 0.84, 0.93, 1)
TYRE = (0.08, 0.08, 0.09, 1)
HUB = (0.62, 0.64, 0.66, 1)


def layers():
    tile = rbox(0.5, 0.5, 0.47, 0.47, 0.17)

    def inside(f):  # everything stays within the tile
        return lambda x, y: max(f(x, y), tile(x, y))

    wheels = [(0.30, 0.70), (0.47, 0.70), (0.72, 0.70)]
    return [
        (tile, TILE),
        (inside(rbox(0.5, 0.30, 0.5, 0.20)), SKY),
        (inside(polygon([(0.0, 0.82), (1.0, 0.82), (1.0, 1.0), (0.0, 1.0)])), ROAD),
        (inside(union(rbox(0.18, 0.89, 0.07, 0.018), rbox(0.50, 0.89, 0.07, 0.018), rbox(0.82, 0.89, 0.07, 0.018))),
         LINE),
        (rbox(0.40, 0.47, 0.23, 0.17, 0.03), CANVAS),       # the canvas-covered bed
        (polygon([(0.64, 0.36), (0.76, 0.36), (0.86, 0.50), (0.86, 0.66), (0.64, 0.66)]), CAB),
        (polygon([(0.67, 0.40), (0.75, 0.40), (0.82, 0.50), (0.67, 0.50)]), GLASS),
        (rbox(0.50, 0.655, 0.37, 0.035, 0.01), CAB),         # the chassis
    ] + [(circle(x, y, 0.085), TYRE) for x, y in wheels] + [(circle(x, y, 0.035), HUB) for x, y in wheels]


def main(out_dir):
    shapes = layers()
    for n in SIZES:
        d = os.path.join(out_dir, "%dx%d" % (n, n), "apps")
        os.makedirs(d, exist_ok=True)
        with open(os.path.join(d, "supplyrun.png"), "wb") as f:
            f.write(png(n, n, rasterize(n, shapes)))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "icons")
