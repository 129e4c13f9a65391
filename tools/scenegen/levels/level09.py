"""Level 9, at night: out of the motor pool, over a ridge and through the pass where the slope
comes down, across the river bridge and the crossroads, a change of trucks at the field workshop,
and past the fallen stones to the forward depot."""
import random

from scene import Obj, box
from world import polyline_arc, road, bridge, hill, fence, barrier_gate, destination_zone
from levels.common import level_root, route_object, spawn_point, stop_point
from missions import hazard
from kit_handovers import switch_zone, switch_checkpoint
from kit_industry import workshop
from kit_roadside import lane, lane_loop, lamps_along, stones_along
from kit_scenery import forest, solid_rock, solid_barracks, solid_tent, river
import traffic

TIME = 150
OBJECTIVE = ('Night run: drive through the pass and over the river bridge, leave the truck at the field '
             'workshop and take the spare one, then avoid the fallen stones and park at the forward depot.')

# The roads, south to north: the motor pool's road, the ridge, the pass, the bridge, the workshop.
START = [(600.0, -1010.0), (600.0, -900.0)]
BEND1 = polyline_arc(640.0, -900.0, 40.0, 180.0, 90.0, 6)        # north, turning east
RIDGE = [(640.0, -860.0, 0.0), (668.0, -860.0, 0.0), (696.0, -860.0, 3.5), (716.0, -860.0, 3.5),
         (744.0, -860.0, 0.0), (760.0, -860.0, 0.0)]
BEND2 = polyline_arc(760.0, -820.0, 40.0, 270.0, 360.0, 6)       # east, turning north
PASS = [(800.0, -820.0), (800.0, -615.0)]
BRIDGE = ((800.0, -615.0), (800.0, -505.0))
NORTH = [(800.0, -505.0), (800.0, -300.0)]
BEND3 = polyline_arc(840.0, -300.0, 40.0, 180.0, 90.0, 6)        # north, turning east
EAST = [(840.0, -260.0), (1000.0, -260.0)]
CROSS = [(690.0, -440.0), (910.0, -440.0)]                        # the crossroads' other road
ZONE = (801.5, -390.0)
DEPOT = (985.0, -260.0)
# Exploding stones: one in the lane (the route swings round it), two on the verges.
STONES = [(887.0, -253.6), (915.0, -262.0), (947.0, -266.4)]


def roads():
    return [road("Road", START + BEND1[1:]), road("Ridge", RIDGE), road("PassRoad", BEND2 + PASS[1:]),
            bridge("Bridge", BRIDGE[0][0], BRIDGE[0][1], BRIDGE[1][0], BRIDGE[1][1], height=4.5, ramp=30),
            road("NorthRoad", NORTH + BEND3[1:] + EAST[1:])]


def route():
    # Keeps to the right-hand lane, where oncoming traffic is not.
    pts = [(601.5, -985.0), (601.5, -930.0)] + lane(BEND1, 1.5)[1:-1]
    pts += [(650.0, -861.5), (690.0, -861.5), (720.0, -861.5), (752.0, -861.5)] + lane(BEND2, 1.5)[1:-1]
    pts += [(801.5, -800.0), (801.5, -740.0), (801.5, -680.0), (801.5, -620.0), (801.5, -580.0),
            (801.5, -540.0), (801.5, -500.0), (801.5, -460.0), (801.5, -420.0), ZONE,
            (801.5, -350.0), (801.5, -310.0)] + lane(BEND3, 1.5)[1:-1]
    pts += [(860.0, -261.5), (893.0, -261.5), (905.0, -258.0), (915.0, -256.9), (925.0, -258.0),
            (937.0, -261.5), (962.0, -260.0), DEPOT]
    return pts


def motor_pool():
    base = Obj("MotorPool")
    base.add(solid_barracks("Barracks1", 578, -1000, 90), solid_barracks("Barracks2", 622, -1000, -90,
                                                                          roof="RoofRed"),
             solid_tent("Tent1", 580, -975, 0), solid_tent("Tent2", 620, -975, 0))
    base.add(fence("Fence", [(568, -950), (568, -1030), (632, -1030), (632, -950)]))
    base.add(fence("GateWallL", [(568, -950), (594, -950)]), fence("GateWallR", [(606, -950), (632, -950)]))
    base.add(barrier_gate("Gate", 600, -950, 0))
    base.add(traffic.parked("ParkedTruck", "ParkedTruck", 588, -1018), traffic.parked("Trailer", "Trailer", 612, -1018))
    lamps_along(base, [(600, -1025), (600, -955)], 6.5, 22, side=-1)
    return base


def pass_and_slide():
    p = Obj("Pass")
    # The pass: steep sides, the slide coming down from the east one.
    p.add(hill("WestSide", 770, -715, 34, 150, 22, mat="Dirt"), hill("EastSide", 836, -705, 36, 110, 26, mat="Dirt"))
    p.add(hill("Ridge", 706, -895, 70, 40, 12), hill("FarHill", 700, -760, 80, 90, 30))
    p.add(hazard("LandslideStretch", "Landslide", 800, -712, 0))
    rng = random.Random(19)
    for i in range(10):
        if abs(-800 + i * 18 + 712) < 20:
            continue  # the slide's own rocks are there
        p.add(solid_rock("PassRock%d" % i, 788 - rng.uniform(0, 6) if i % 2 else 812 + rng.uniform(0, 5),
                         -800 + i * 18, rng.uniform(1.2, 2.5), rng))
    return p


def crossroads():
    c = Obj("Crossroads")
    c.add(road("CrossRoad", CROSS))
    # Traffic both ways across the main road, and a bus on the far lane of it.
    c.add(lane_loop("TrafficCar", "CarEast", CROSS, 2.6, 0, rotate=True))
    c.add(lane_loop("ArmyJeep", "Jeep", CROSS, 2.6, 2, rotate=True))
    c.add(traffic.on_road("TrafficBus", "Bus", lane([(800.0, -300.0), (800.0, -480.0)], 2.7)))
    for i, (x, z) in enumerate(((788, -452), (812, -452), (788, -428), (812, -428))):
        c.add(box("Post%d" % i, (x, 1.2, z), (0.3, 2.4, 0.3), "BarrierWhite").comp(
            "BoxCollider", size=[0.3, 2.4, 0.3]))
    return c


def workshop_yard():
    y = Obj("WorkshopYard")
    y.add(workshop("Workshop", 785, -392, 0))
    y.add(box("Apron", (792, 0.03, -392), (8, 0.04, 18), "Concrete", shadows=False))
    lamps_along(y, [(800, -420), (800, -330)], 6.5, 30, side=1)
    y.add(switch_zone(ZONE[0], ZONE[1], 0))
    return y


def stones():
    s = Obj("Stones")
    # Fallen stones on the verges and one in the lane; each blows up when the cab hits it.
    for i, (x, z) in enumerate(STONES):
        s.add(hazard("ExplodingStone", "Stone%d" % i, x, z, 0))
    stones_along(s, [(845, -260), (960, -260)], 5.4, 12, prefab="ReflectorStone", start=0)
    return s


def depot():
    d = Obj("ForwardDepot")
    d.add(solid_barracks("Store1", 985, -240, 180, w=18, d=8), solid_barracks("Store2", 1012, -262, -90, w=14, d=8,
                                                                              roof="RoofRed"))
    d.add(box("Apron", (985, 0.03, -260), (36, 0.04, 22), "Concrete", shadows=False))
    d.add(fence("Fence", [(965, -275), (1022, -275), (1022, -235), (965, -235)]))
    lamps_along(d, [(968, -272), (1004, -272)], 0, 18)
    return d


def build():
    rng = random.Random(9)
    lv = level_root(9)
    lv.add(spawn_point(601.5, -995))
    lv.add(*roads())
    lv.add(route_object(route()))
    lv.add(motor_pool(), pass_and_slide(), crossroads(), workshop_yard(), stones(), depot())
    river(lv, "River", [(640.0, -560.0), (960.0, -560.0)])
    lv.add(switch_checkpoint((601.5, -995, 0), DEPOT))
    lv.add(destination_zone("destination", (DEPOT[0], 0, DEPOT[1]), 90))
    lv.add(stop_point(*ZONE))
    scenery = Obj("Scenery")
    skip = [(600, -990, 45), (800, -440, 28), (790, -390, 22), (985, -255, 35), (800, -712, 45), (800, -560, 18)]
    skip += [(x, -440, 14) for x in range(700, 910, 25)]
    forest(scenery, START[1:] + BEND1[1:], 11, 15, rng, skip=skip, depth=2)
    forest(scenery, [(640, -860), (760, -860)], 12, 14, rng, skip=skip)
    forest(scenery, BEND2 + [(800, -790)], 11, 15, rng, skip=skip, depth=2)
    forest(scenery, [(800, -620), (800, -580)], 11, 12, rng, skip=skip)
    forest(scenery, [(800, -500), (800, -300)] + BEND3[1:] + [(960, -260)], 12, 16, rng, skip=skip, depth=2,
           dark=True)
    lamps_along(scenery, [(800, -500), (800, -450)], 6.5, 25, side=-1)
    lamps_along(scenery, [(800, -640), (800, -600)], 6.5, 40, side=-1)
    lv.add(scenery)
    return lv
