"""The flip-book pictures (assets/textures/anim_*.png): a radar sweep in eight frames, white on
clear so the Image's colour tints it."""
import math
import os

from icons import circle, png, polygon, ring, segment, union
from menuicons import render

RADAR = ["anim_radar_%d" % k for k in range(8)]
WHITE = (1, 1, 1, 1)
FAINT = (1, 1, 1, 0.35)


def radar_frame(k):
    a0 = math.radians(-90 + 45 * k)
    wedge = [(0.5, 0.5)]
    for s in range(7):
        a = a0 - math.radians(50) * s / 6
        wedge.append((0.5 + 0.4 * math.cos(a), 0.5 + 0.4 * math.sin(a)))
    rings = union(ring(circle(0.5, 0.5, 0.44), 0.035), ring(circle(0.5, 0.5, 0.26), 0.02))
    cross = union(segment(0.5, 0.1, 0.5, 0.9, 0.012), segment(0.1, 0.5, 0.9, 0.5, 0.012))
    beam = segment(0.5, 0.5, 0.5 + 0.42 * math.cos(a0), 0.5 + 0.42 * math.sin(a0), 0.025)
    blip = circle(0.5 + 0.2 * math.cos(math.radians(-40)), 0.5 + 0.2 * math.sin(math.radians(-40)), 0.04)
    layers = [(rings, WHITE), (cross, FAINT), (polygon(wedge), (1, 1, 1, 0.4)), (beam, WHITE)]
    if k in (0, 1, 2):  # the blip glows just after the beam passed it
        layers.append((blip, WHITE))
    return layers


def write(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    for k, name in enumerate(RADAR):
        with open(os.path.join(out_dir, name + ".png"), "wb") as f:
            f.write(png(64, 64, render(64, 64, radar_frame(k))))
