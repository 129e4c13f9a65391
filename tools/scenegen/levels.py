"""The ten level roots of the gameplay scene. Level 1 is built in full; the others carry
their spawn point, route and destination so that the level controller can set them up."""
import math
import random

from scene import Obj, box, mesh
from world import polyline_arc, road, trees_along, barracks, tent, barrier_gate, filling_station, rock

# Configured time of each level in seconds; the clock gets twice this.
LEVEL_TIME = [75, 90, 100, 110, 110, 120, 120, 130, 140, 150]

OBJECTIVES = [
    "Drive the army truck out of the base and park it in the yellow zone at the depot.",
    "Take the troops through the checkpoints to the front camp.",
    "Load the supplies and bring them to the camp without losing any.",
    "Rain is coming. Drive the truck along the valley road to the bridge depot.",
    "Night and rain: carry the supplies to the hill post.",
    "Pick up the officer and drop her at the airport, then escape the police.",
    "Switch to the second truck at the workshop and finish the run.",
    "Carry the wood logs to the sawmill without dropping them.",
    "Couple the trailer and tow it to the depot at night.",
    "The last run: cross the pass in the rain and park at the command post.",
]


def level1_route():
    pts = [(0.0, -25.0), (0.0, 60.0), (0.0, 135.0)]
    pts += polyline_arc(40.0, 135.0, 40.0, 180.0, 90.0, 6)[1:]
    pts += [(120.0, 175.0), (215.0, 175.0)]
    return pts


def zone(name, id, tag, pos, size, yaw):
    """A parking zone: a trigger volume with the parking component and its marker."""
    z = Obj(name, id=id, tag=tag, pos=pos, rot=(0, yaw, 0))
    z.comp("BoxCollider", isTrigger=True, center=[0, 1.5, 0], size=[size[0], 3.0, size[1]])
    z.comp("ParkingScript")
    z.add(mesh("Marker", "Box", (size[0], 0.03, size[1]), ["Destination"], pos=(0, 0.06, 0), shadows=False))
    for i, (px, pz, sx, sz) in enumerate(((-size[0] / 2, 0, 0.3, size[1]), (size[0] / 2, 0, 0.3, size[1]),
                                          (0, -size[1] / 2, size[0], 0.3), (0, size[1] / 2, size[0], 0.3))):
        z.add(box("Line%d" % i, (px, 0.07, pz), (sx, 0.02, sz), "DestinationLine", shadows=False))
    return z


def route_object(points, y=0.5):
    r = Obj("Route")
    for i, (x, z) in enumerate(points):
        r.add(Obj("WP%02d" % i, pos=(x, y, z)))
    return r


def level1(gas):
    rng = random.Random(1)
    lv = Obj("Level1", id="level1")
    pts = level1_route()
    lv.add(Obj("SpawnPoint", id="spawn1", pos=(0, 1.2, -12), rot=(0, 0, 0)))
    lv.add(road("Road", pts))
    lv.add(road("StationRoad", [(-4.5, 70.0), (-38.0, 70.0)], width=7.0))
    lv.add(route_object([(0, -5), (0, 40), (0, 100), (0, 128)] + polyline_arc(40.0, 135.0, 40.0, 180.0, 90.0, 6)[1:]
                        + [(100, 175), (160, 175), (200, 175)]))
    # The base at the start
    base = Obj("Base")
    base.add(barracks("Barracks1", -22, -15, 90), barracks("Barracks2", 22, -15, -90, roof="RoofRed"),
             tent("Tent1", -18, 8, 0), tent("Tent2", 18, 8, 0), tent("Tent3", 18, 20, 0))
    base.add(box("FenceL", (-30, 1, 5), (0.3, 2, 60), "Concrete"), box("FenceR", (30, 1, 5), (0.3, 2, 60), "Concrete"),
             box("FenceBack", (0, 1, -26), (60, 2, 0.3), "Concrete"))
    base.add(barrier_gate("Gate", 0, 35, 0))
    base.add(box("Flagpole", (-8, 5, 30), (0.2, 10, 0.2), "Rim"), box("Flag", (-7.2, 9.3, 30), (1.6, 1.0, 0.05),
                                                                      "ArmyGreen", shadows=False))
    lv.add(base)
    # The station off the road: refuelling there also ends the level
    st = filling_station("FuelStation", -46, 70, 90)
    lv.add(st)
    lv.add(gas)
    # The depot at the end
    depot = Obj("Depot")
    depot.add(barracks("Store1", 205, 195, 180, w=20, d=9), barracks("Store2", 235, 175, -90, w=16, d=8, roof="RoofRed"))
    depot.add(box("Apron", (205, 0.03, 175), (40, 0.04, 22), "Concrete", shadows=False))
    lv.add(depot)
    lv.add(zone("DestinationZone", "destination1", "Destination", (205, 0, 175), (9, 14), 90))
    scenery = Obj("Scenery")
    trees_along(scenery, pts[2:], 12, 14, 7, skip=[(-46, 70, 14), (205, 185, 30)])
    trees_along(scenery, [(0, 40), (0, 135)], 16, 18, 9, skip=[(-30, 70, 20)])
    for i in range(24):
        a = rng.uniform(0, 2 * math.pi)
        d = rng.uniform(80, 260)
        scenery.add(rock("Rock%d" % i, 100 + math.cos(a) * d, 80 + math.sin(a) * d, rng.uniform(1.5, 5), rng))
    lv.add(scenery)
    return lv


def simple_level(n):
    """A level root with its spawn point, a straight road and its destination zone."""
    lv = Obj("Level%d" % n, id="level%d" % n, active=False)
    x = 600.0 * ((n - 1) % 3) - 600.0
    z = 600.0 * ((n - 1) // 3) + 400.0
    lv.add(Obj("SpawnPoint", id="spawn%d" % n, pos=(x, 1.2, z - 90), rot=(0, 0, 0)))
    pts = [(x, z - 100), (x, z + 100)]
    lv.add(road("Road", pts))
    lv.add(route_object([(x, z - 80), (x, z), (x, z + 80)]))
    lv.add(zone("DestinationZone", "destination%d" % n, "Destination", (x, 0, z + 85), (9, 14), 0))
    return lv
