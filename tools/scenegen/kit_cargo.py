"""Ground where a truck's loose cargo counts as lost ("cargofall") along the dangerous parts of a
cargo level's road. Reusable by any level."""
import math

from scene import Obj, heading
from spline import centre_line, straight_runs
from world import raised


def _runs(points, tol):
    """The road's centre line (the one world.road lays its strip on) as straight runs: start,
    end (x, z, y each) and the run's yaw and pitch."""
    c = centre_line(points)
    for i, j in straight_runs(c, tol):
        (x0, z0, y0), (x1, z1, y1) = c[i], c[j]
        dx, dz, dy = x1 - x0, z1 - z0, y1 - y0
        flat = math.hypot(dx, dz)
        pitch = -math.degrees(math.atan2(dy, flat)) if dy else 0
        yield (x0, z0, y0), (x1, z1, y1), math.hypot(flat, dy), round(heading(dx, dz), 3), round(pitch, 3)


def cargo_fall_shoulders(name, points, width=9.0, shoulder=3.0):
    """The shoulders of a raised road (the points and width given to world.road): the flat top
    of its embankment on either side of the deck, just below the road surface and tilted with
    it. Cargo that slides off the deck lands here, not on the road; a vehicle that leaves the
    deck rides on them as it would on the embankment it sees."""
    g = Obj(name)
    for i, ((x0, z0, y0), (x1, z1, y1), length, yaw, pitch) in enumerate(_runs(points, 0.03)):
        # The road builds an embankment under the same runs.
        if not raised(y0, y1):
            continue
        ym = (y0 + y1) / 2
        seg = Obj("Shoulders%d" % i, pos=(round((x0 + x1) / 2, 3), round(0.02 + ym, 3), round((z0 + z1) / 2, 3)),
                  rot=(pitch, yaw, 0))
        for side, sgn in (("L", -1), ("R", 1)):
            # Its top 7 cm under the road's, level with the embankment's top.
            seg.add(Obj("Shoulder" + side, tag="cargofall", pos=(sgn * (width + shoulder) / 2, -0.22, 0))
                    .comp("BoxCollider", size=[shoulder, 0.3, round(length, 3)]))
        g.add(seg)
    return g


def cargo_fall_along(name, points, inner=6.0, width=40.0):
    """Ground on both sides of the road points (x, z) that counts as cargo on the ground
    ("cargofall"): a box per side and segment, its top level with the ground."""
    g = Obj(name)
    for i in range(len(points) - 1):
        (x0, z0), (x1, z1) = points[i][:2], points[i + 1][:2]
        dx, dz = x1 - x0, z1 - z0
        length = math.hypot(dx, dz)
        nx, nz = dz / length, -dx / length
        for side in (-1, 1):
            d = side * (inner + width / 2)
            g.add(Obj("Verge%d%s" % (i, "L" if side < 0 else "R"), tag="cargofall",
                      pos=((x0 + x1) / 2 + nx * d, -0.2, (z0 + z1) / 2 + nz * d), rot=(0, heading(dx, dz), 0))
                  .comp("BoxCollider", size=[width, 0.4, length]))
    return g
