"""Ground where a truck's loose cargo counts as lost ("cargofall") along the dangerous parts of a
cargo level's road. Reusable by any level."""
import math

from scene import Obj, heading


def _xyz(p):
    return (p[0], p[1], p[2] if len(p) > 2 else 0.0)


def cargo_fall_shoulders(name, points, width=9.0, shoulder=3.0):
    """The shoulders of a raised road (the points and width given to world.road): the flat top
    of its embankment on either side of the deck, just below the road surface and tilted with
    it. Cargo that slides off the deck lands here, not on the road; a vehicle that leaves the
    deck rides on them as it would on the embankment it sees."""
    g = Obj(name)
    for i in range(len(points) - 1):
        (x0, z0, y0), (x1, z1, y1) = _xyz(points[i]), _xyz(points[i + 1])
        ym = (y0 + y1) / 2
        # The road builds an embankment under the same segments.
        if not (max(y0, y1) > 0.05 and (min(y0, y1) > 0.3 or ym > 0.3)):
            continue
        dx, dz, dy = x1 - x0, z1 - z0, y1 - y0
        flat = math.hypot(dx, dz)
        length = math.hypot(flat, dy)
        pitch = -math.degrees(math.atan2(dy, flat)) if dy else 0
        seg = Obj("Shoulders%d" % i, pos=((x0 + x1) / 2, 0.02 + ym, (z0 + z1) / 2), rot=(pitch, heading(dx, dz), 0))
        for side, sgn in (("L", -1), ("R", 1)):
            # Its top 7 cm under the road's, level with the embankment's top.
            seg.add(Obj("Shoulder" + side, tag="cargofall", pos=(sgn * (width + shoulder) / 2, -0.22, 0))
                    .comp("BoxCollider", size=[shoulder, 0.3, length]))
        g.add(seg)
    return g


def cargo_fall_road(name, points, width=9.0):
    """The road itself where it lies on the ground: a load tipped onto the tarmac is as lost as
    one in the ditch. A box per flat segment under the road surface, its top level with the
    ground, from curb to curb (raised stretches have their own deck and shoulders)."""
    g = Obj(name)
    for i in range(len(points) - 1):
        (x0, z0, y0), (x1, z1, y1) = _xyz(points[i]), _xyz(points[i + 1])
        if max(y0, y1) > 0.05:
            continue
        dx, dz = x1 - x0, z1 - z0
        length = math.hypot(dx, dz)
        g.add(Obj("RoadBed%d" % i, tag="cargofall", pos=((x0 + x1) / 2, -0.2, (z0 + z1) / 2),
                  rot=(0, heading(dx, dz), 0)).comp("BoxCollider", size=[width + 0.8, 0.4, length + 0.6]))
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
