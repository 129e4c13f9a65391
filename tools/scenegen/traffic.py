"""Ambient traffic: self-contained traffic vehicle prefabs and the instances a level places on
its road. A car or a bus stops for the player in its stop zone (moveTyre wheels); an army jeep
guards itself (TrafficAI with "tyre" wheels). Also the vehicles standing at the bases: parked
trucks and trailers held until the level starts, and a tractor doing rounds."""
import math

from scene import Obj, instance, mesh
import vehicles


def _wheels(vehicle, spots, r, tag=None, spin=False):
    """Wheels of radius r at the spots (x, z), added to the vehicle; their ids, in order."""
    ids = []
    for i, (x, z) in enumerate(spots):
        w = Obj("Wheel%d" % i, id="wheel%d" % i, pos=(x, r, z), tag=tag)
        w.add(vehicles.tyre_mesh(r, 0.3, name="Tyre"))
        if spin:
            w.comp("moveTyre")
        ids.append(w.id)
        vehicle.add(w)
    return ids


# Traffic is heard where it drives: a quieter engine of its own, fully placed in 3D.
TRAFFIC_ENGINE = dict(startsWithLevel=False, idlePitch=1.0, topPitch=1.6, idleVolume=0.35, fullVolume=0.6,
                      spatialBlend=1, minDistance=4, maxDistance=60)


def _driven(name, mass, speed, turn, top, at_end="PingPong"):
    """A traffic vehicle on a kinematic body, driving its path from the level's start, heard by
    its engine."""
    o = Obj(name)
    o.comp("Rigidbody", mass=mass, isKinematic=True)
    o.comp("WaypointMover", speed=speed, atEnd=at_end, turnSpeed=turn)
    o.comp("WaypointMoverStarter")
    o.comp("EngineRevs", **TRAFFIC_ENGINE, topSpeed=top)
    return o


def traffic_car():
    """A car that stops when the player comes within its stop zone, ahead of it."""
    c = _driven("TrafficCar", 1200, 6, 120, 40)
    c.add(vehicles.sedan_body("CarRed"))
    c.add(Obj("Collider").comp("BoxCollider", center=[0, 0.9, 0], size=[1.8, 1.6, 4.2]))
    ids = _wheels(c, ((-0.85, 1.4), (0.85, 1.4), (-0.85, -1.4), (0.85, -1.4)), 0.36, spin=True)
    zone = Obj("StopZone", pos=(0, 1, 7))
    zone.comp("BoxCollider", isTrigger=True, size=[6, 3, 10])
    zone.comp("Simple_TrafficSystem", handler=ids)
    c.add(zone)
    return c


def army_jeep():
    """An army jeep that stops while the player is near it and spins its "tyre" wheels."""
    j = _driven("ArmyJeep", 1600, 7, 120, 45)
    j.comp("BoxCollider", isTrigger=True, center=[0, 1, 5], size=[6, 3, 14])
    j.add(Obj("Look", scale=(1, 1, 0.92)).add(vehicles.jeep_body("ArmyGreen")))
    j.add(Obj("Collider").comp("BoxCollider", center=[0, 0.9, 0], size=[1.9, 1.4, 3.8]))
    ids = _wheels(j, ((-0.9, 1.3), (0.9, 1.3), (-0.9, -1.3), (0.9, -1.3)), 0.4, tag="tyre")
    j.comp("TrafficAI", wheels=ids)
    return j


def traffic_bus():
    """A bus that stops like a car, with a longer stop zone ahead of its longer body."""
    b = _driven("TrafficBus", 9000, 5, 90, 35)
    b.add(Obj("Look", pos=(0, -0.2, 0), scale=(1, 1, 0.96)).add(vehicles.bus_body("HouseWallBlue")))
    b.add(Obj("Collider").comp("BoxCollider", center=[0, 1.55, 0], size=[2.5, 2.6, 9.5]))
    ids = _wheels(b, ((-1.1, 3.2), (1.1, 3.2), (-1.1, -3.0), (1.1, -3.0)), 0.5, spin=True)
    zone = Obj("StopZone", pos=(0, 1.2, 10))
    zone.comp("BoxCollider", isTrigger=True, size=[6, 3, 11])
    zone.comp("Simple_TrafficSystem", handler=ids)
    b.add(zone)
    return b


# A base tractor's pace: its big rear wheels turn at WheelRotate's 200 degrees a second.
TRACTOR_REAR_RADIUS = 0.75
TRACTOR_FRONT_RADIUS = 0.4
TRACTOR_SPEED = math.radians(200) * TRACTOR_REAR_RADIUS  # m/s


def tractor_body():
    """A farm tractor: a narrow bonnet with a grille, a cab of glass on four posts over the big
    rear wheels, mudguards, an exhaust stack and its lamps."""
    part = vehicles.part
    b = Obj("Body")
    b.add(part("Bonnet", (0, 1.15, 1.1), (0.9, 0.75, 1.9), "BusYellow"))
    b.add(part("Grille", (0, 1.15, 2.06), (0.8, 0.6, 0.03), "Black", shadows=False))
    b.add(part("Frame", (0, 0.7, 0.6), (0.7, 0.35, 3.0), "Black"))
    b.add(part("Seat", (0, 1.55, -0.75), (0.5, 0.15, 0.5), "Black"))
    b.add(part("CabFloor", (0, 1.35, -0.7), (1.5, 0.1, 1.5), "BusYellow"))
    b.add(part("CabRoof", (0, 2.85, -0.7), (1.6, 0.1, 1.6), "BusYellow"))
    b.add(part("CabGlass", (0, 2.1, -0.7), (1.45, 1.4, 1.45), "Glass", shadows=False))
    for sx in (-1, 1):
        for sz in (-1, 1):
            b.add(part("Post%d%d" % (sx + 1, sz + 1), (sx * 0.74, 2.1, -0.7 + sz * 0.74), (0.06, 1.45, 0.06), "Black"))
        s = "L" if sx < 0 else "R"
        b.add(part("Mudguard" + s, (sx * 1.0, 1.75, -0.9), (0.5, 0.08, 1.6), "BusYellow"))
        b.add(mesh("Head" + s, "Cylinder", (0.2, 0.05, 0.2), ["HeadLight"], pos=(sx * 0.3, 1.35, 2.08),
                   rot=(90, 0, 0), shadows=False, segments=10))
        b.add(part("Tail" + s, (sx * 0.7, 1.5, -1.5), (0.12, 0.12, 0.04), "BrakeLight", shadows=False))
    b.add(mesh("Exhaust", "Cylinder", (0.1, 1.0, 0.1), ["Black", "Black"], pos=(0.3, 2.0, 1.6), segments=8))
    return b


def base_tractor(name="BaseTractor", parked=False, **placed):
    """A tractor doing rounds of a base without end. It never stops, so its wheels turn at fixed
    rates matched to its pace: the rear ones at 200 degrees a second, the small front ones
    faster by the ratio of the radii. A parked one has its drive and its wheels switched off."""
    t = Obj(name, **placed)
    t.comp("Rigidbody", mass=3000, isKinematic=True)
    t.comp("WaypointMover", speed=round(TRACTOR_SPEED, 3), atEnd="Loop", turnSpeed=60, enabled=not parked)
    t.comp("WaypointMoverStarter", enabled=not parked)
    t.add(tractor_body())
    t.add(Obj("Collider").comp("BoxCollider", center=[0, 1.4, 0], size=[2.2, 2.4, 4.0]))
    front = math.degrees(TRACTOR_SPEED / TRACTOR_FRONT_RADIUS)
    for side, x in (("L", -1), ("R", 1)):
        rear = Obj("Rear" + side, pos=(x * 1.0, TRACTOR_REAR_RADIUS, -0.9))
        rear.add(vehicles.tyre_mesh(TRACTOR_REAR_RADIUS, 0.45, name="Tyre", rim="BusYellow"))
        rear.comp("WheelRotate", enabled=not parked)
        fr = Obj("Front" + side, pos=(x * 0.8, TRACTOR_FRONT_RADIUS, 1.6))
        fr.add(vehicles.tyre_mesh(TRACTOR_FRONT_RADIUS, 0.3, name="Tyre", rim="BusYellow"))
        fr.comp("WheelRoation_ForCar", speed=round(front, 2))
        t.add(rear, fr)
    return t


def police_car():
    """The police car of the passenger mission: shown at the reveal, it sets off along its path
    after the player (WaypointMoverStarter starts it when shown) and, as a guard, stands while
    the player is close instead of ramming, so it never ends the level by itself."""
    p = _driven("PoliceCar", 1300, 9, 150, 60, at_end="Stop")
    p.comp("BoxCollider", isTrigger=True, center=[0, 1, 6], size=[7, 3, 12])
    p.add(vehicles.police_body())
    p.add(Obj("Collider").comp("BoxCollider", center=[0, 0.9, 0], size=[1.8, 1.6, 4.4]))
    ids = _wheels(p, ((-0.85, 1.45), (0.85, 1.45), (-0.85, -1.45), (0.85, -1.45)), 0.36, tag="tyre")
    p.comp("TrafficAI", wheels=ids)
    return p


def police_chase(name, points, id=None):
    """The police car hidden at the start of its path (x, z); the passenger mission shows it at
    the reveal and it follows the path after the player."""
    x, z = points[0]
    return instance("PoliceCar", name=name, id=id, pos=(x, 0, z), active=False, overrides={
        "": {"WaypointMover": {"points": [[px, 0, pz] for px, pz in points]}}})


def prefabs():
    return {"TrafficCar": traffic_car(), "ArmyJeep": army_jeep(), "TrafficBus": traffic_bus(),
            "BaseTractor": base_tractor(), "PoliceCar": police_car(), "ParkedTruck": vehicles.parked_truck(), "Trailer": vehicles.trailer()}


def on_road(kind, name, points, start=0):
    """A traffic vehicle of that prefab driving back and forth along the road points (x, z)."""
    x, z = points[start]
    return instance(kind, name=name, pos=(x, 0, z), overrides={
        "": {"WaypointMover": {"points": [[px, 0, pz] for px, pz in points]}}})


def parked(kind, name, x, z, yaw=0):
    """A parked vehicle of that prefab ("ParkedTruck", "Trailer"), held until the level starts."""
    return instance(kind, name=name, pos=(x, 0, z), rot=(0, yaw, 0))


def rounds(name, corners):
    """A base tractor going round the corners (x, z) without end."""
    x, z = corners[0]
    return instance("BaseTractor", name=name, pos=(x, 0, z), overrides={
        "": {"WaypointMover": {"points": [[px, 0, pz] for px, pz in corners + corners[:1]]}}})


def parked_tractor(name, x, z, yaw=0):
    """A base tractor standing still, its wheels too: where the front wheels' fixed rate stops
    (the scene "Level1"), a tractor doing rounds would slide on frozen front wheels."""
    return base_tractor(name, parked=True, pos=(x, 0, z), rot=(0, yaw, 0))


def base_vehicles(x, z):
    """What stands at a simple level's start, (x, z) being its spawn point on a road along +z:
    a parked truck and a trailer on the left, a tractor doing rounds on the right, all clear
    of the road."""
    return [parked("ParkedTruck", "ParkedTruck", x - 12, z + 4), parked("Trailer", "Trailer", x - 12, z - 7),
            rounds("Tractor", [(x + 16, z - 12), (x + 16, z + 22), (x + 30, z + 22), (x + 30, z - 12)])]
