"""Ambient traffic: self-contained traffic vehicle prefabs and the instances a level places on
its road. A car stops for the player in its stop zone (moveTyre wheels); an army jeep guards
itself (TrafficAI with "tyre" wheels)."""
from scene import Obj, box, instance, mesh


def _wheel(name, x, z, r, tag=None, spin=False):
    w = Obj(name, pos=(x, r, z), tag=tag)
    w.add(mesh("Tyre", "Cylinder", (r * 2, 0.3, r * 2), ["Tyre", "Rim"], rot=(0, 0, 90), segments=12))
    if spin:
        w.comp("moveTyre")
    return w


def traffic_car():
    """A car that stops when the player comes within its stop zone, ahead of it."""
    c = Obj("TrafficCar")
    c.comp("Rigidbody", mass=1200, isKinematic=True)
    c.comp("WaypointMover", speed=6, atEnd="PingPong", turnSpeed=120)
    c.comp("WaypointMoverStarter")
    c.add(box("Body", (0, 0.75, 0), (1.8, 0.7, 4.2), "BusYellow"), box("Roof", (0, 1.4, -0.3), (1.6, 0.6, 2.2), "Glass"))
    c.add(Obj("Collider").comp("BoxCollider", center=[0, 0.9, 0], size=[1.8, 1.6, 4.2]))
    ids = []
    for i, (x, z) in enumerate(((-0.85, 1.4), (0.85, 1.4), (-0.85, -1.4), (0.85, -1.4))):
        w = _wheel("Wheel%d" % i, x, z, 0.36, spin=True)
        w.id = "wheel%d" % i
        ids.append(w.id)
        c.add(w)
    zone = Obj("StopZone", pos=(0, 1, 7))
    zone.comp("BoxCollider", isTrigger=True, size=[6, 3, 10])
    zone.comp("Simple_TrafficSystem", handler=ids)
    c.add(zone)
    return c


def army_jeep():
    """An army jeep that stops while the player is near it and spins its "tyre" wheels."""
    j = Obj("ArmyJeep")
    j.comp("Rigidbody", mass=1600, isKinematic=True)
    j.comp("WaypointMover", speed=7, atEnd="PingPong", turnSpeed=120)
    j.comp("WaypointMoverStarter")
    j.comp("BoxCollider", isTrigger=True, center=[0, 1, 5], size=[6, 3, 14])
    j.add(box("Body", (0, 0.8, 0), (1.9, 0.7, 3.8), "ArmyGreen"), box("Screen", (0, 1.45, 0.6), (1.8, 0.5, 0.05), "Glass"))
    j.add(Obj("Collider").comp("BoxCollider", center=[0, 0.9, 0], size=[1.9, 1.4, 3.8]))
    ids = []
    for i, (x, z) in enumerate(((-0.9, 1.3), (0.9, 1.3), (-0.9, -1.3), (0.9, -1.3))):
        w = _wheel("Wheel%d" % i, x, z, 0.4, tag="tyre")
        w.id = "wheel%d" % i
        ids.append(w.id)
        j.add(w)
    j.comp("TrafficAI", wheels=ids)
    return j


def prefabs():
    return {"TrafficCar": traffic_car(), "ArmyJeep": army_jeep()}


def on_road(kind, name, points, start=0):
    """A traffic vehicle of that prefab driving back and forth along the road points (x, z)."""
    x, z = points[start]
    return instance(kind, name=name, pos=(x, 0, z), overrides={
        "": {"WaypointMover": {"points": [[px, 0, pz] for px, pz in points]}}})
