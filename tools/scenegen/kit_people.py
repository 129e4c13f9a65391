"""People walking beside and across the roads: a townsman who crosses on a zebra and waits for
vehicles, and a pedestrian walking up and down the pavement."""
from scene import Obj, box, mesh, instance


def walks(o):
    """Up and down his path (set per instance) at a walking pace, from the level's start."""
    o.comp("WaypointMover", speed=1.3, atEnd="PingPong", turnSpeed=240)
    o.comp("WaypointMoverStarter")
    return o


def crossing_pedestrian_prefab():
    """A townsman crossing the road back and forth on his path; run over, he falls ("death") and
    the level is lost. He waits at the kerb while a vehicle stands in his way (a stop zone ahead
    of him, as traffic has)."""
    p = Obj("CrossingPedestrian")
    # No body of his own: his stop zone must not count as him being hit.
    p.comp("BoxCollider", isTrigger=True, center=[0, 0.9, 0], size=[0.8, 1.8, 0.8])
    walks(p)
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


def walking_pedestrian_prefab():
    """A pedestrian walking up and down the pavement: the mission's Pedestrian carried by a
    waypoint mover on a kinematic body, so the vehicle's triggers see it move."""
    w = Obj("WalkingPedestrian")
    w.comp("Rigidbody", mass=70, isKinematic=True)
    walks(w)
    w.add(instance("Pedestrian", name="Person"))
    return w


def walker(name, points, prefab="WalkingPedestrian"):
    """A pedestrian (WalkingPedestrian, CrossingPedestrian or the passenger level's Walker)
    walking up and down the points (x, z)."""
    x, z = points[0]
    return instance(prefab, name=name, pos=(x, 0, z), overrides={
        "": {"WaypointMover": {"points": [[px, 0, pz] for px, pz in points]}}})


def prefabs():
    return {"CrossingPedestrian": crossing_pedestrian_prefab(), "WalkingPedestrian": walking_pedestrian_prefab()}
