"""The interface icons (assets/textures/icon_*.png), drawn from signed distances with
antialiased edges and written as PNG with zlib: no image library needed.

Each icon is a rounded dark tile with a white symbol; an Image's colour tints it, so one icon
serves a button's off and on looks."""
import math
import os
import struct
import zlib

STEER_BUTTONS = "icon_steer_buttons"
STEER_WHEEL = "icon_steer_wheel"
GEAR_DRIVE = "icon_gear_drive"
GEAR_REVERSE = "icon_gear_reverse"
INDICATOR_LEFT = "icon_indicator_left"
INDICATOR_RIGHT = "icon_indicator_right"
HAZARD = "icon_hazard"
HEADLIGHT = "icon_headlight"
LOW_BEAM = "icon_low_beam"
HIGH_BEAM = "icon_high_beam"
SEAT_BELT = "icon_seatbelt"

SIZE = 96
TILE = (0.13, 0.15, 0.17, 0.94)
RIM = (0.55, 0.58, 0.62, 1)
WHITE = (0.96, 0.97, 0.98, 1)


# Signed distances in icon units (0..1 across, y down); negative inside.

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def rbox(cx, cy, hw, hh, r=0.0):
    def d(x, y):
        qx, qy = abs(x - cx) - hw + r, abs(y - cy) - hh + r
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return d


def segment(ax, ay, bx, by, r):
    def d(x, y):
        px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
        t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
        return math.hypot(px - vx * t, py - vy * t) - r
    return d


def polygon(pts):
    def d(x, y):
        best, inside = 1e9, False
        n = len(pts)
        for i in range(n):
            (ax, ay), (bx, by) = pts[i], pts[(i + 1) % n]
            px, py, vx, vy = x - ax, y - ay, bx - ax, by - ay
            t = max(0.0, min(1.0, (px * vx + py * vy) / (vx * vx + vy * vy)))
            best = min(best, math.hypot(px - vx * t, py - vy * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                inside = not inside
        return -best if inside else best
    return d


def ring(f, w):
    return lambda x, y: abs(f(x, y)) - w


def union(*fs):
    return lambda x, y: min(f(x, y) for f in fs)


def cut(f, g):
    """f without g."""
    return lambda x, y: max(f(x, y), -g(x, y))


def clip(f, g):
    """f within g."""
    return lambda x, y: max(f(x, y), g(x, y))


def arrow(direction):
    s = direction
    head = polygon([(0.5 - 0.26 * s, 0.5), (0.5 + 0.02 * s, 0.26), (0.5 + 0.02 * s, 0.74)])
    return union(head, rbox(0.5 + 0.14 * s, 0.5, 0.14, 0.085))


def squeeze(f, cx, k=0.55):
    """f drawn k times as large about (cx, 0.5)."""
    return lambda x, y: f(0.5 + (x - cx) / k, 0.5 + (y - 0.5) / k) * k


def lamp():
    """A head lamp seen from the side: a D facing left."""
    return union(clip(circle(0.6, 0.5, 0.2), lambda x, y: 0.6 - x), rbox(0.63, 0.5, 0.03, 0.2))


def rays(slope):
    return union(*[segment(0.2, 0.36 + i * 0.14, 0.36, 0.36 + i * 0.14 + slope, 0.03) for i in range(3)])


def symbols():
    wheel = union(ring(circle(0.5, 0.5, 0.28), 0.055), circle(0.5, 0.5, 0.08),
                  segment(0.22, 0.5, 0.78, 0.5, 0.045), segment(0.5, 0.5, 0.5, 0.78, 0.045))
    f = union(rbox(0.41, 0.5, 0.06, 0.26), rbox(0.53, 0.3, 0.18, 0.06), rbox(0.5, 0.5, 0.14, 0.055))
    bowl = clip(ring(circle(0.52, 0.38, 0.13), 0.06), lambda x, y: 0.52 - x)
    r = union(rbox(0.38, 0.5, 0.06, 0.26), rbox(0.45, 0.25 + 0.0, 0.09, 0.06),
              rbox(0.45, 0.51, 0.09, 0.06), bowl, segment(0.5, 0.52, 0.66, 0.74, 0.065))
    tri = polygon([(0.5, 0.2), (0.82, 0.76), (0.18, 0.76)])
    hazard = union(cut(tri, polygon([(0.5, 0.38), (0.66, 0.66), (0.34, 0.66)])))
    bulb = union(circle(0.5, 0.46, 0.14), rbox(0.5, 0.66, 0.07, 0.06, 0.02),
                 *[segment(0.5 + 0.2 * math.cos(a), 0.46 + 0.2 * math.sin(a),
                           0.5 + 0.29 * math.cos(a), 0.46 + 0.29 * math.sin(a), 0.028)
                   for a in [math.radians(d) for d in (180, 225, 270, 315, 0)]])
    person = union(circle(0.5, 0.24, 0.09), rbox(0.5, 0.58, 0.17, 0.22, 0.1))
    belt = segment(0.34, 0.4, 0.68, 0.78, 0.045)
    return {
        STEER_BUTTONS: [(squeeze(arrow(1), 0.3), WHITE), (squeeze(arrow(-1), 0.7), WHITE)],
        STEER_WHEEL: [(wheel, WHITE)],
        GEAR_DRIVE: [(f, WHITE)],
        GEAR_REVERSE: [(r, WHITE)],
        INDICATOR_LEFT: [(arrow(1), WHITE)],
        INDICATOR_RIGHT: [(arrow(-1), WHITE)],
        HAZARD: [(hazard, WHITE)],
        HEADLIGHT: [(bulb, WHITE)],
        LOW_BEAM: [(lamp(), WHITE), (rays(0.08), WHITE)],
        HIGH_BEAM: [(lamp(), WHITE), (rays(0.0), WHITE)],
        SEAT_BELT: [(cut(person, segment(0.34, 0.4, 0.68, 0.78, 0.085)), WHITE), (belt, (0.95, 0.3, 0.25, 1))],
    }


TILES = {GEAR_DRIVE: (0.12, 0.42, 0.2, 0.96), GEAR_REVERSE: (0.52, 0.14, 0.12, 0.96)}


def render(layers, tile):
    bg = rbox(0.5, 0.5, 0.47, 0.47, 0.16)
    rim = ring(rbox(0.5, 0.5, 0.455, 0.455, 0.15), 0.012)
    return rasterize(SIZE, [(bg, tile), (rim, RIM)] + layers)


def rasterize(size, layers):
    """RGBA rows (each led by PNG's filter byte) of the layers drawn in order over transparency,
    each shape's edge antialiased over one pixel."""
    px = 1.0 / size
    rows = []
    for j in range(size):
        row = bytearray([0])  # filter: none
        y = (j + 0.5) * px
        for i in range(size):
            x = (i + 0.5) * px
            r = g = b = a = 0.0
            for f, (cr, cg, cb, ca) in layers:
                cov = min(1.0, max(0.0, 0.5 - f(x, y) / px)) * ca
                if cov <= 0:
                    continue
                # "over", in premultiplied colour
                r, g, b = cr * cov + r * (1 - cov), cg * cov + g * (1 - cov), cb * cov + b * (1 - cov)
                a = cov + a * (1 - cov)
            if a > 0:
                row += bytes([round(r / a * 255), round(g / a * 255), round(b / a * 255), round(a * 255)])
            else:
                row += b"\0\0\0\0"
        rows.append(bytes(row))
    return b"".join(rows)


def png(width, height, rgba):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rgba, 9)) + chunk(b"IEND", b""))


def write(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    for name, layers in symbols().items():
        with open(os.path.join(out_dir, name + ".png"), "wb") as f:
            f.write(png(SIZE, SIZE, render(layers, TILES.get(name, TILE))))
