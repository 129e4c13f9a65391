"""What stands along a road: the walk along a line that places things every few metres, roadside
stones that take the night look or carry a reflector, lamps set beside the road, traffic that keeps
to its lane and zebra crossings. Reusable by any level."""
import math

from scene import Obj, box, mesh, heading, instance
from world import offset_path


def walk(points, step, start=0.0):
    """Points every `step` metres along a polyline (x, z) or (x, z, y), the first `start` metres
    in, each with the unit direction (ux, uz) of the line there. The right of the direction of
    travel is (uz, -ux)."""
    out = []
    carry = start
    for i in range(len(points) - 1):
        (x0, z0), (x1, z1) = points[i][:2], points[i + 1][:2]
        length = math.hypot(x1 - x0, z1 - z0)
        d = carry
        while d < length:
            t = d / length
            out.append((x0 + (x1 - x0) * t, z0 + (z1 - z0) * t, (x1 - x0) / length, (z1 - z0) / length))
            d += step
        carry = d - length
    return out


def clear_of(x, z, skip):
    """Whether (x, z) lies outside every skip circle (x, z, r)."""
    return not any(math.hypot(x - a, z - b) < r for a, b, r in skip)


def lamps_along(root, points, offset, spacing, side=1, lamp=None, start=0.0, skip=(), prefix="Lamp", first=None,
                **look):
    """Lamps every `spacing` metres along the points, `offset` metres on their right (side 1) or
    left (side -1; a negative offset crosses over), none in a skip circle. `lamp(name, x, z, ux,
    uz, side, **look)` builds each, turned over the road on that side (a StreetLamp by default).
    Names run on from `first`, by default from the root's child count so they stay unique in it."""
    lamp = lamp or lamp_post
    n = len(root.children) if first is None else first
    facing = side if offset >= 0 else -side
    for x, z, ux, uz in walk(points, spacing, start):
        px, pz = x + uz * side * offset, z - ux * side * offset
        if not clear_of(px, pz, skip):
            continue
        root.add(lamp("%s%d" % (prefix, n), px, pz, ux, uz, facing, **look))
        n += 1


def lamp_post(name, x, z, ux, uz, side):
    """A StreetLamp beside the road; its arm reaches along its local +z, over the road."""
    return instance("StreetLamp", name=name, pos=(x, 0, z), rot=(0, heading(-uz * side, ux * side), 0))


def street_lamp_prefab():
    """A lit lamp on a pole beside the road; the pole is solid."""
    p = Obj("StreetLamp")
    pole = box("Pole", (0, 3.0, 0), (0.22, 6.0, 0.22), "Rim")
    pole.comp("BoxCollider", size=[0.3, 6.0, 0.3])
    p.add(pole, box("Arm", (0, 5.9, 0.9), (0.12, 0.12, 1.9), "Rim"),
          box("Head", (0, 5.8, 1.75), (0.5, 0.18, 0.8), "LampLight", shadows=False))
    return p


def street_lamp(name, x, z, yaw, lit=True):
    """A lamp post whose arm reaches over the road on the post's +x side; lit, it throws a pool
    of light on the road under it."""
    o = Obj(name, pos=(x, 0, z), rot=(0, yaw, 0))
    o.comp("BoxCollider", size=[0.3, 6, 0.3], center=[0, 3, 0])
    o.add(mesh("Post", "Cylinder", (0.22, 6.0, 0.22), ["Metal", "Metal"], pos=(0, 3, 0), segments=8))
    o.add(box("Arm", (0.9, 5.9, 0), (1.8, 0.12, 0.12), "Metal"))
    o.add(box("Head", (1.7, 5.78, 0), (0.7, 0.16, 0.4), "LampLight" if lit else "Metal", shadows=False))
    if lit:
        o.add(mesh("Pool", "Cylinder", (7, 0.02, 7), ["LampPool", "LampPool"], pos=(2.0, 0.07, 0), segments=16,
                   shadows=False))
    return o


def street_lamp_beside(name, x, z, ux, uz, side, lit=True):
    """A street_lamp for lamps_along: its arm (+x) points back over the road."""
    return street_lamp(name, x, z, heading(ux, uz) + (180 if side > 0 else 0), lit)


def glow_lamp_beside(name, x, z, ux, uz, side):
    """A lamp for lamps_along with a solid pole, its lit head over the road side and a glow on
    the ground under it; the arm reaches along its local +z."""
    o = Obj(name, pos=(x, 0, z), rot=(0, heading(ux, uz) - 90 * side, 0))
    pole = box("Pole", (0, 3.0, 0), (0.22, 6.0, 0.22), "Metal")
    pole.comp("BoxCollider", size=[0.3, 6.0, 0.3])
    o.add(pole, box("Arm", (0, 5.9, 0.8), (0.12, 0.12, 1.6), "Metal"),
          box("Head", (0, 5.75, 1.5), (0.5, 0.22, 0.8), "LampLight", shadows=False),
          mesh("Glow", "Cylinder", (3.5, 0.02, 3.5), ["LampLight"], pos=(0, 0.03, 2.2), segments=16, shadows=False))
    return o


# --- Roadside stones -----------------------------------------------------------------------------


def roadside_stone_prefab():
    """A white stone at the road's edge that takes its night material (a bright, reflective
    look) in night levels."""
    s = Obj("RoadsideStone")
    s.comp("MeshRenderer", mesh="Box", size=[0.5, 0.7, 0.35], materials=["StoneDay"])
    s.comp("SideStoneMatChange", dayMat=["StoneDay"], nightMat=["StoneNight"])
    s.comp("BoxCollider", size=[0.5, 0.7, 0.35])
    return s


def reflector_stone_prefab():
    """A painted kerb stone: a solid block with a reflector that catches the headlights."""
    s = Obj("ReflectorStone")
    b = box("Block", (0, 0.35, 0), (0.6, 0.7, 0.9), "StoneNight")
    b.comp("BoxCollider", size=[0.6, 0.7, 0.9])
    s.add(b, box("Reflector", (0, 0.55, 0), (0.62, 0.18, 0.5), "MarkerGlow", shadows=False))
    return s


# How each stone stands: the height of its origin, and whether it turns its face to the road
# (the day stone, long side along the kerb) or lies along the road (the reflector block).
STONES = {"RoadsideStone": (0.35, True), "ReflectorStone": (0, False)}


def stones_along(root, points, offset, spacing, prefab="RoadsideStone", start=None, prefix="Stone"):
    """Stones on both road edges, `offset` metres from the centre line, every `spacing` metres
    from `start` (half a spacing by default)."""
    y, faces_road = STONES[prefab]
    n = len(root.children)
    for x, z, ux, uz in walk(points, spacing, spacing / 2 if start is None else start):
        for s in (-1, 1):
            yaw = heading(ux, uz) - (90 * s if faces_road else 0)
            root.add(instance(prefab, name="%s%d" % (prefix, n), pos=(x + uz * s * offset, y, z - ux * s * offset),
                              rot=(0, yaw, 0)))
            n += 1


# --- Traffic in lanes --------------------------------------------------------------------------


def lane(points, offset):
    """The road points (x, z) moved `offset` metres to the right of the direction of travel."""
    return [(round(x, 2), round(z, 2)) for x, z in offset_path(points, offset)]


def lane_loop(kind, name, points, offset=3.2, start=0, rotate=False):
    """A traffic vehicle going round a two-lane road without end: out along the right-hand lane,
    turning at the end and back along the other. It starts at the `start`th point; `rotate`
    lists its points from there, so that it heads on rather than back to the first."""
    raw = offset_path(points, offset) + offset_path(list(reversed(points)), offset)
    pts = [(round(x, 2), round(z, 2)) for x, z in raw]
    x, z = raw[start]
    if rotate:
        pts = pts[start:] + pts[:start]
    return instance(kind, name=name, pos=(x, 0, z), overrides={
        "": {"WaypointMover": {"points": [[px, 0, pz] for px, pz in pts], "atEnd": "Loop"}}})


def zebra(name, x, z, yaw, width=9.0):
    """The stripes of a pedestrian crossing on a road along the yaw."""
    o = Obj(name, pos=(x, 0, z), rot=(0, yaw, 0))
    n = int(width // 1.5)
    for i in range(n):
        o.add(box("Stripe%d" % i, (-width / 2 + 0.75 + i * 1.5, 0.06, 0), (0.8, 0.02, 3.6), "RoadLine",
                  shadows=False))
    return o


def prefabs():
    return {"StreetLamp": street_lamp_prefab(), "RoadsideStone": roadside_stone_prefab(),
            "ReflectorStone": reflector_stone_prefab()}
