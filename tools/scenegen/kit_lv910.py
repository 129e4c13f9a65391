"""Pieces for the last two runs (levels 9 and 10): solid trees and rocks, street lamps, houses and
a workshop with colliders, roadside reflector stones, a walking pedestrian, a river of deep water,
the vehicle switch zone turned along any road, its checkpoint restart, and a switch zone whose
second truck already carries the boarded troops."""
import math

from scene import Obj, box, heading, instance
from world import TREE_HEIGHT, offset_path
import missions


# --- Prefabs -----------------------------------------------------------------------------------

def street_lamp_prefab():
    """A lit lamp on a pole beside the road; the pole is solid."""
    p = Obj("StreetLamp")
    pole = box("Pole", (0, 3.0, 0), (0.22, 6.0, 0.22), "Rim")
    pole.comp("BoxCollider", size=[0.3, 6.0, 0.3])
    p.add(pole, box("Arm", (0, 5.9, 0.9), (0.12, 0.12, 1.9), "Rim"),
          box("Head", (0, 5.8, 1.75), (0.5, 0.18, 0.8), "LampLight", shadows=False))
    return p


def house_prefab():
    """A town house with lit windows and a solid body; instances tint the walls."""
    h = Obj("TownHouse")
    walls = box("Walls", (0, 2.8, 0), (9, 5.6, 7), "HouseWall")
    walls.comp("BoxCollider", size=[9, 5.6, 7])
    h.add(walls, box("Roof", (0, 6.0, 0), (9.6, 0.4, 7.6), "RoofRed"),
          box("Door", (0, 1.1, 3.51), (1.4, 2.2, 0.05), "ArmyGreen", shadows=False))
    for i, (x, y) in enumerate(((-3, 1.8), (3, 1.8), (-3, 4.2), (0, 4.2), (3, 4.2))):
        h.add(box("Window%d" % i, (x, y, 3.51), (1.3, 1.0, 0.05), "LampLight", shadows=False))
    return h


def workshop_prefab():
    """A field workshop: a hall open to the road on its +x side, solid walls, a lit sign and a
    work pit lamp. Frame: the hall's centre, the opening facing +x."""
    w = Obj("Workshop")
    for name, pos, size in (("Back", (-6, 3, 0), (0.4, 6, 16)), ("Left", (0, 3, -8), (12, 6, 0.4)),
                            ("Right", (0, 3, 8), (12, 6, 0.4))):
        part = box(name, pos, size, "Barracks")
        part.comp("BoxCollider", size=list(size))
        w.add(part)
    w.add(box("Roof", (0, 6.2, 0), (13, 0.4, 17), "RoofGrey"),
          box("Floor", (0, 0.03, 0), (12, 0.04, 16), "Concrete", shadows=False),
          box("Sign", (6.1, 5.2, 0), (0.1, 1.2, 7), "ArmyGreen", shadows=False),
          box("SignText", (6.17, 5.2, 0), (0.05, 0.5, 5.6), "LampLight", shadows=False),
          box("Lamp", (0, 5.9, 0), (0.6, 0.15, 6), "LampLight", shadows=False),
          box("Bench", (-4.8, 0.5, -4), (1.2, 1.0, 4), "Metal"))
    for i in range(3):
        w.add(box("Drum%d" % i, (-4.9, 0.45, 3 + i * 1.0), (0.6, 0.9, 0.6), "BarrierRed"))
    return w


def reflector_stone_prefab():
    """A painted kerb stone: a solid block with a reflector that catches the headlights."""
    s = Obj("ReflectorStone")
    b = box("Block", (0, 0.35, 0), (0.6, 0.7, 0.9), "StoneNight")
    b.comp("BoxCollider", size=[0.6, 0.7, 0.9])
    s.add(b, box("Reflector", (0, 0.55, 0), (0.62, 0.18, 0.5), "MarkerGlow", shadows=False))
    return s


def walking_pedestrian_prefab():
    """A pedestrian walking up and down the pavement: the mission's Pedestrian carried by a
    waypoint mover on a kinematic body, so the vehicle's triggers see it move."""
    w = Obj("WalkingPedestrian")
    w.comp("Rigidbody", mass=70, isKinematic=True)
    w.comp("WaypointMover", speed=1.3, atEnd="PingPong", turnSpeed=240)
    w.comp("WaypointMoverStarter")
    w.add(instance("Pedestrian", name="Person"))
    return w


def _with_troops(zone):
    """The switch zone's second truck with the boarded soldiers on its benches."""
    def visit(o):
        if o.id == "secondtruck":
            for k in range(4):
                side = -1 if k % 2 == 0 else 1
                s = missions.seated_soldier("Seated%d" % k, None, (side * 0.75, 1.5, -0.6 - 1.1 * (k // 2)),
                                            -side * 90)
                s.active = True
                o.add(s)
        for c in o.children:
            visit(c)
    visit(zone)
    zone.name = "TroopSwitchZone"
    return zone


def prefabs():
    return {"StreetLamp": street_lamp_prefab(), "TownHouse": house_prefab(), "Workshop": workshop_prefab(),
            "ReflectorStone": reflector_stone_prefab(), "WalkingPedestrian": walking_pedestrian_prefab(),
            "TroopSwitchZone": _with_troops(missions.vehicle_switch_zone_prefab())}


# --- Instances ---------------------------------------------------------------------------------

def solid_tree(name, x, z, rng, dark=False):
    """A tree whose trunk stops vehicles."""
    h = rng.uniform(4.5, 8.0)
    s = h / TREE_HEIGHT
    t = Obj(name, pos=(x, 0, z))
    t.comp("BoxCollider", center=[0, 1.5 * s, 0], size=[0.55 * s, 3.0 * s, 0.55 * s])
    prefab = "TreeDark" if dark or rng.random() < 0.4 else "Tree"
    t.add(instance(prefab, name="Tree", rot=(0, rng.uniform(0, 360), 0), scale=(s, s, s)))
    return t


def solid_rock(name, x, z, s, rng):
    sx, sy = s * rng.uniform(1, 1.6), s * rng.uniform(0.5, 0.9)
    r = Obj(name, pos=(x, 0, z), rot=(0, rng.uniform(0, 360), 0))
    r.comp("BoxCollider", center=[0, s * 0.2, 0], size=[sx * 0.8, sy, s * 0.8])
    r.add(instance("Rock", name="Rock", pos=(0, s * 0.2, 0), scale=(sx, sy, s)))
    return r


def _walk(points, step):
    """Points every `step` metres along a polyline (x, z), with the direction there."""
    out = []
    carry = 0.0
    for (x0, z0), (x1, z1) in zip(points, points[1:]):
        length = math.hypot(x1 - x0, z1 - z0)
        d = carry
        while d < length:
            t = d / length
            out.append((x0 + (x1 - x0) * t, z0 + (z1 - z0) * t, (x1 - x0) / length, (z1 - z0) / length))
            d += step
        carry = d - length
    return out


def forest(root, points, offset, spacing, rng, skip=(), depth=1, dark=False):
    """Solid trees on both sides of a road, `depth` rows deep, clear of the `skip` circles."""
    n = len(root.children)
    for x, z, ux, uz in _walk(points, spacing):
        for s in (-1, 1):
            for row in range(depth):
                d = offset + row * 8 + rng.uniform(0, 5)
                px, pz = x + uz * s * d + ux * rng.uniform(-3, 3), z - ux * s * d + uz * rng.uniform(-3, 3)
                if any(math.hypot(px - a, pz - b) < r for a, b, r in skip):
                    continue
                root.add(solid_tree("Tree%d" % n, px, pz, rng, dark))
                n += 1


def lamps_along(root, points, offset, spacing, side=1, skip=()):
    """Street lamps on one side of a road, their heads over it."""
    n = len(root.children)
    for x, z, ux, uz in _walk(points, spacing):
        px, pz = x + uz * side * offset, z - ux * side * offset
        if any(math.hypot(px - a, pz - b) < r for a, b, r in skip):
            continue
        # The lamp's arm reaches along its local +z: turn it to face the road.
        root.add(instance("StreetLamp", name="Lamp%d" % n, pos=(px, 0, pz), rot=(0, heading(-uz * side, ux * side), 0)))
        n += 1


def reflectors_along(root, points, offset, spacing):
    """Reflector stones on both road edges, for a night road."""
    n = len(root.children)
    for x, z, ux, uz in _walk(points, spacing):
        for s in (-1, 1):
            root.add(instance("ReflectorStone", name="Stone%d" % n, pos=(x + uz * s * offset, 0, z - ux * s * offset),
                              rot=(0, heading(ux, uz), 0)))
            n += 1


def house(name, x, z, yaw, wall="HouseWall"):
    o = {"Walls": {"MeshRenderer": {"materials": [wall]}}} if wall != "HouseWall" else None
    return instance("TownHouse", name=name, pos=(x, 0, z), rot=(0, yaw, 0), overrides=o)


def workshop(name, x, z, yaw):
    return instance("Workshop", name=name, pos=(x, 0, z), rot=(0, yaw, 0))


def solid_barracks(name, x, z, yaw, w=14, d=7, roof="RoofGrey"):
    """The shared Barracks with a body vehicles stop at."""
    from world import barracks
    b = Obj(name, pos=(x, 0, z), rot=(0, yaw, 0))
    b.comp("BoxCollider", center=[0, 1.75, 0], size=[w, 3.5, d])
    b.add(barracks("Building", 0, 0, 0, w, d, roof))
    return b


def solid_tent(name, x, z, yaw):
    t = Obj(name, pos=(x, 0, z), rot=(0, yaw, 0))
    t.comp("BoxCollider", center=[0, 1.2, 0], size=[5, 2.4, 6])
    t.add(instance("Tent", name="Tent"))
    return t


def walker(name, points):
    """A pedestrian walking up and down the pavement points (x, z)."""
    x, z = points[0]
    return instance("WalkingPedestrian", name=name, pos=(x, 0, z), overrides={
        "": {"WaypointMover": {"points": [[px, 0, pz] for px, pz in points]}}})


def lane(points, offset):
    """The road points (x, z) moved `offset` metres to the right of the direction of travel."""
    return [(round(x, 2), round(z, 2)) for x, z in offset_path(points, offset)]


def river(root, name, points, rng=None):
    """A river of deep water along the points (x, z): tiles that splash and fail the level, with
    sandy banks on both sides."""
    r = Obj(name)
    for i, (x, z, ux, uz) in enumerate(_walk(points, 19.5)):
        r.add(missions.hazard("DeepWater", "Water%d" % i, x, z, heading(ux, uz)))
        for s in (-1, 1):
            r.add(box("Bank%d%s" % (i, "L" if s < 0 else "R"), (x + uz * s * 12, 0.03, z - ux * s * 12),
                      (4, 0.04, 20), "Sand", rot=(0, heading(ux, uz), 0), shadows=False))
    root.add(r)


def switch_zone(x, z, yaw, prefab="VehicleSwitchZone"):
    """The vehicle switch zone on a road heading `yaw`; the second truck waits 16 m further on."""
    return instance(prefab, name="VehicleSwitchZone", pos=(x, 0, z), rot=(0, yaw, 0))


def switch_checkpoint(start, final):
    """A switch level's restart: `start` (x, z, yaw) the first truck's place at the start, `final`
    (x, z) the last marker. A restart after the switch hides the start's marker, shows the last
    one and hands over to the second truck; the switch leaves the first vehicle in its zone."""
    r = Obj("CheckPoint")
    first = Obj("StartTruck", id="starttruck", pos=(start[0], 0, start[1]), rot=(0, start[2], 0))
    first.add(box("Marker", (0, 0.05, 0), (3.2, 0.02, 8), "DestinationLine", shadows=False))
    end = Obj("FinalPostion", id="finalpostion", pos=(final[0], 0, final[1]), active=False)
    end.add(box("Beacon", (0, 3.5, 0), (0.4, 7, 0.4), "MarkerGlow", shadows=False))
    r.add(first, end)
    r.comp("CheckPointScript", StartTruck="starttruck", FinalPostion="finalpostion")
    return r


def circuit(kind, name, points, offset, start=0):
    """A traffic vehicle going round a two-lane road without end: out along the right-hand lane,
    back along the other."""
    pts = lane(points, offset) + lane(list(reversed(points)), offset)
    x, z = pts[start]
    return instance(kind, name=name, pos=(x, 0, z), overrides={
        "": {"WaypointMover": {"points": [[px, 0, pz] for px, pz in pts[start:] + pts[:start]], "atEnd": "Loop"}}})
