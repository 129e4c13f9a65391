"""Pieces for the troop, cargo and landslide levels (2, 3 and 4): solid buildings, trees and
rocks (the shared scenery prefabs carry no colliders), street lamps for the night, traffic that
keeps to its lane, walking pedestrians, and the vehicle switch zone as these levels use it."""
import math

from scene import Obj, box, mesh, heading, instance
from world import tree, trees_along, barracks, tent, offset_path, TREE_HEIGHT
import missions

# --- Solid scenery -----------------------------------------------------------------------------


def solid(name, x, z, yaw, size, piece, center_y=None):
    """A scenery instance under a static box collider of its footprint."""
    o = Obj(name, pos=(x, 0, z), rot=(0, yaw, 0))
    o.comp("BoxCollider", size=list(size), center=[0, size[1] / 2 if center_y is None else center_y, 0])
    o.add(piece)
    return o


def solid_barracks(name, x, z, yaw, w=14, d=7, roof="RoofGrey"):
    return solid(name, x, z, yaw, (w, 3.6, d), barracks("Building", 0, 0, 0, w=w, d=d, roof=roof))


def solid_tent(name, x, z, yaw):
    return solid(name, x, z, yaw, (5, 2.6, 6), tent("Tent", 0, 0, 0))


def solid_tree(name, x, z, rng):
    t = tree("Tree", 0, 0, rng)
    o = Obj(name, pos=(x, 0, z))
    o.comp("BoxCollider", size=[0.7, TREE_HEIGHT * 0.5, 0.7], center=[0, TREE_HEIGHT * 0.25, 0])
    t.pos = (0, 0, 0)
    return o.add(t)


def solid_rock(name, x, z, s, rng):
    size = (s * rng.uniform(1, 1.6), s * rng.uniform(0.5, 0.9), s)
    o = Obj(name, pos=(x, 0, z), rot=(0, rng.uniform(0, 360), 0))
    o.comp("BoxCollider", size=[size[0] * 1.4, size[1] * 1.2, size[2] * 1.4], center=[0, s * 0.2, 0])
    return o.add(instance("Rock", name="Rock", pos=(0, s * 0.2, 0), scale=size))


def house(name, x, z, yaw, w, d, h, wall="HouseWall", roof="RoofRed", lit=False):
    """A town house: walls, a roof, windows on its front (lit at night) and a door."""
    o = Obj(name, pos=(x, 0, z), rot=(0, yaw, 0))
    o.comp("BoxCollider", size=[w, h, d], center=[0, h / 2, 0])
    o.add(box("Walls", (0, h / 2, 0), (w, h, d), wall))
    o.add(box("Roof", (0, h + 0.2, 0), (w + 0.5, 0.4, d + 0.5), roof))
    floors = max(1, int(h // 3))
    cols = max(1, int(w // 3.5))
    for f in range(floors):
        for c in range(cols):
            px = -w / 2 + (c + 0.5) * w / cols
            if f == 0 and c == cols // 2:
                o.add(box("Door", (px, 1.1, d / 2 + 0.02), (1.3, 2.2, 0.05), "ArmyGreen", shadows=False))
                continue
            o.add(box("Window%d_%d" % (f, c), (px, 1.7 + 3 * f, d / 2 + 0.02), (1.2, 1.1, 0.05),
                      "LampLight" if lit and (f + c) % 3 != 1 else "Glass", shadows=False))
    return o


def street_lamp(name, x, z, yaw, lit=True):
    """A lamp post beside the road; its arm reaches over the road on the post's +x side."""
    o = Obj(name, pos=(x, 0, z), rot=(0, yaw, 0))
    o.comp("BoxCollider", size=[0.3, 6, 0.3], center=[0, 3, 0])
    o.add(mesh("Post", "Cylinder", (0.22, 6.0, 0.22), ["Metal", "Metal"], pos=(0, 3, 0), segments=8))
    o.add(box("Arm", (0.9, 5.9, 0), (1.8, 0.12, 0.12), "Metal"))
    o.add(box("Head", (1.7, 5.78, 0), (0.7, 0.16, 0.4), "LampLight" if lit else "Metal", shadows=False))
    if lit:
        # The pool of light on the road under the lamp.
        o.add(mesh("Pool", "Cylinder", (7, 0.02, 7), ["LampPool", "LampPool"], pos=(2.0, 0.07, 0), segments=16,
                   shadows=False))
    return o


def lamps_along(root, points, spacing, side, lit=True, offset=6.0, skip=()):
    """Lamps every `spacing` metres along the points, on the left (-1) or right (1) side."""
    n = len(root.children)
    carry = spacing / 2
    for i in range(len(points) - 1):
        (x0, z0), (x1, z1) = points[i][:2], points[i + 1][:2]
        dx, dz = x1 - x0, z1 - z0
        length = math.hypot(dx, dz)
        nx, nz = dz / length, -dx / length
        d = carry
        while d < length:
            px, pz = x0 + dx * d / length + nx * side * offset, z0 + dz * d / length + nz * side * offset
            if not any(abs(px - a) < r and abs(pz - b) < r for a, b, r in skip):
                # The arm (post's +x) points back over the road.
                root.add(street_lamp("Lamp%d" % n, px, pz, heading(dx, dz) + (180 if side > 0 else 0), lit))
                n += 1
            d += spacing
        carry = d - length


def woods_along(root, points, offset, spacing, rng, skip=()):
    """Solid trees on both sides of the points, `offset` metres or more off the line."""
    trees_along(root, points, offset, spacing, rng, skip, make=solid_tree, jitter=8, round_skip=True)


# --- Traffic in lanes --------------------------------------------------------------------------


def lane_loop(kind, name, points, lane=3.2, start=0):
    """A traffic vehicle driving along the points in the right-hand lane, turning at the end and
    coming back in the other lane, without end."""
    there = offset_path(points, lane)
    back = offset_path(list(reversed(points)), lane)
    loop = there + back
    x, z = loop[start]
    return instance(kind, name=name, pos=(x, 0, z), overrides={
        "": {"WaypointMover": {"points": [[round(px, 2), 0, round(pz, 2)] for px, pz in loop], "atEnd": "Loop"}}})


# --- People --------------------------------------------------------------------------------------


def walking_pedestrian_prefab():
    """A townsman crossing the road back and forth on his path (set per instance); run over,
    he falls ("death") and the level is lost. He waits at the kerb while a vehicle stands in
    his way (a stop zone ahead of him, as traffic has)."""
    p = Obj("CrossingPedestrian")
    # No body of his own: his stop zone must not count as him being hit.
    p.comp("BoxCollider", isTrigger=True, center=[0, 0.9, 0], size=[0.8, 1.8, 0.8])
    p.comp("WaypointMover", speed=1.3, atEnd="PingPong", turnSpeed=240)
    p.comp("WaypointMoverStarter")
    p.comp("Animation", clips=["walk", "death"], clip="walk", playAutomatically=True)
    p.comp("CharacterAnimScript")
    body = Obj("Body")
    for side, x in (("L", -0.12), ("R", 0.12)):
        leg = Obj("Leg" + side, pos=(x, 0.9, 0))
        leg.add(box("Mesh", (0, -0.45, 0), (0.2, 0.9, 0.24), "Tyre"))
        body.add(leg)
    body.add(box("Torso", (0, 1.25, 0), (0.52, 0.7, 0.3), "HouseWallBlue"))
    body.add(mesh("Head", "Sphere", (0.3, 0.3, 0.3), ["Sand"], pos=(0, 1.75, 0), segments=8))
    p.add(body)
    zone = Obj("StopZone", pos=(0, 1, 2.4))
    zone.comp("BoxCollider", isTrigger=True, size=[3, 2, 3.2])
    zone.comp("Simple_TrafficSystem")
    p.add(zone)
    return p


def walking_pedestrian(name, a, b):
    """A pedestrian walking between the points a and b (x, z)."""
    return instance("CrossingPedestrian", name=name, pos=(a[0], 0, a[1]), overrides={
        "": {"WaypointMover": {"points": [[a[0], 0, a[1]], [b[0], 0, b[1]]]}}})


def zebra(name, x, z, yaw, width=9.0):
    """The stripes of a pedestrian crossing on a road along the yaw."""
    o = Obj(name, pos=(x, 0, z), rot=(0, yaw, 0))
    n = int(width // 1.5)
    for i in range(n):
        o.add(box("Stripe%d" % i, (-width / 2 + 0.75 + i * 1.5, 0.06, 0), (0.8, 0.02, 3.6), "RoadLine",
                  shadows=False))
    return o


# --- The vehicle switch as these levels use it -------------------------------------------------


def hand_over_zone_prefab():
    """The vehicle switch zone whose second truck has a load of drums, hidden unless a level
    shows it (the cargo level hands its drums over). The cut-scene truck is the switch zone's
    own, the army truck's look."""
    z = missions.vehicle_switch_zone_prefab()
    z.name = "HandOverZone"
    second = next(c for c in z.children if c.id == "secondtruck")
    drums = Obj("Load", active=False)
    for i in range(6):
        drums.add(mesh("Drum%d" % i, "Cylinder", (0.58, 0.9, 0.58), ["BarrierRed", "Metal"],
                       pos=(-0.55 + 1.1 * (i % 2), 1.95, -0.4 - 0.75 * (i // 2)), segments=12))
    second.add(drums)
    return z


def hand_over_zone(x, z, yaw, drums=False):
    # The drums ride on the open bed, as on the first truck: its cover is off.
    load = dict({"SecondTruck/Load": {"active": True}},
                **{"SecondTruck/" + part: {"active": False} for part in missions.BED_COVERS})
    return instance("HandOverZone", name="VehicleSwitchZone", pos=(x, 0, z), rot=(0, yaw, 0),
                    overrides=load if drums else None)


def restart_point(hide, show=None, final=None):
    """A switch level's restart: `hide` (the part before the switch) goes, `show` and `final`
    (the markers of the way on) appear, and the switch completes at once."""
    r = Obj("CheckPoint")
    fields = {"StartTruck": hide, "EndTruck": show, "FinalPostion": final}
    r.comp("CheckPointScript", **{k: v for k, v in fields.items() if v})
    return r


def prefabs():
    return {"CrossingPedestrian": walking_pedestrian_prefab(), "HandOverZone": hand_over_zone_prefab()}
