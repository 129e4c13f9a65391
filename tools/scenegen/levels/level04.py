"""Level 4, a rainy day: the valley road under a cliff that slides as the truck passes (a
warning sign, a shaking view, rocks coming down beside the road), the bridge over the river,
the relief post where the truck is left for a fresh one, and on through the pines to the
mountain depot. The arrow shows the relief post, then the depot."""
import math
import random

from scene import Obj, box, instance
from world import polyline_arc, road, bridge, water, hill, fence, destination_zone
from levels.common import level_root, route_object, spawn_point, stop_point
from kit_handovers import switch_zone, restart_point
from kit_roadside import lamps_along, street_lamp_beside
from kit_scenery import solid_barracks, solid_tent, solid_rock, house, woods_along

TIME = 130
OBJECTIVE = ('Rain on the valley road. Mind the falling rocks under the cliff, cross the river bridge, '
             'leave the truck at the relief post for the fresh one and drive it to the mountain depot.')

X0 = -700.0        # the valley road, along +z
SLIDE_Z = 530.0
BRIDGE_Z = 640.0   # the bridge road, along +x
RIVER_X = -590.0
X1 = -460.0        # the relief post's road, along +z
SWITCH_Z = 716.0
DEPOT_Z = 860.0    # the depot road, along +x


def route():
    pts = [(X0, 390.0), (X0, 600.0)]
    pts += polyline_arc(X0 + 40, 600.0, 40.0, 180.0, 90.0, 6)[1:]
    pts += [(-640.0, BRIDGE_Z), (-540.0, BRIDGE_Z), (X1 - 40, BRIDGE_Z)]
    pts += polyline_arc(X1 - 40, BRIDGE_Z + 40, 40.0, 270.0, 360.0, 6)[1:]
    pts += [(X1, DEPOT_Z - 40)]
    pts += polyline_arc(X1 + 40, DEPOT_Z - 40, 40.0, 180.0, 90.0, 6)[1:]
    pts += [(-325.0, DEPOT_Z)]
    return pts


def quarry():
    q = Obj("Quarry")
    q.add(solid_barracks("Office", X0 - 18, 405, 90, w=12), solid_tent("Tent1", X0 + 16, 398, 0),
          solid_tent("Tent2", X0 + 16, 410, 0))
    for i, (x, z, s) in enumerate(((X0 - 20, 385, 5), (X0 + 22, 382, 6), (X0 - 28, 425, 4))):
        q.add(solid_rock("Spoil%d" % i, x, z, s, random.Random(40 + i), fit=(1.4, 1.2)))
    q.add(fence("Fence", [(X0 - 6, 425), (X0 - 34, 425), (X0 - 34, 375), (X0 + 30, 375), (X0 + 30, 425),
                          (X0 + 6, 425)], mat="Metal", height=1.6))
    return q


def relief_post():
    r = Obj("ReliefPost")
    r.add(solid_barracks("Garage", X1 + 20, SWITCH_Z + 2, -90, w=18, d=9, roof="RoofRed"))
    r.add(house("Office", X1 - 19, SWITCH_Z - 6, 90, 10, 7, 4.5, "HouseWallBlue", "RoofGrey"))
    r.add(box("Apron", (X1, 0.03, SWITCH_Z + 4), (26, 0.04, 44), "Concrete", shadows=False))
    return r


def depot():
    d = Obj("MountainDepot")
    d.add(solid_barracks("Store1", -330, DEPOT_Z + 20, 180, w=20, d=9),
          solid_barracks("Store2", -330, DEPOT_Z - 20, 0, w=20, d=9, roof="RoofRed"),
          solid_tent("Tent1", -300, DEPOT_Z + 16, 90), solid_tent("Tent2", -300, DEPOT_Z - 16, 90))
    d.add(box("Apron", (-330, 0.03, DEPOT_Z), (44, 0.04, 22), "Concrete", shadows=False))
    d.add(fence("Fence", [(-352, DEPOT_Z + 6), (-352, DEPOT_Z + 30), (-290, DEPOT_Z + 30), (-290, DEPOT_Z - 30),
                          (-352, DEPOT_Z - 30), (-352, DEPOT_Z - 6)], mat="Metal", height=1.6))
    beacon = Obj("DepotBeacon", id="depotbeacon", pos=(-320, 0, DEPOT_Z + 8), active=False)
    beacon.add(box("Beacon", (0, 3.5, 0), (0.4, 7, 0.4), "MarkerGlow", shadows=False))
    d.add(beacon)
    return d


def build():
    lv = level_root(4)
    pts = route()
    lv.add(spawn_point(X0, 400))
    lv.add(road("Road", pts[:9]))
    lv.add(bridge("Bridge", -640.0, BRIDGE_Z, -540.0, BRIDGE_Z, height=4.0))
    lv.add(road("RoadEast", [(-540.0, BRIDGE_Z)] + pts[10:]))
    route_pts = [(X0, 410), (X0, 450), (X0, 500), (X0, 550), (X0, 590)] + pts[2:8]
    route_pts += [(-630, BRIDGE_Z), (-600, BRIDGE_Z), (-570, BRIDGE_Z), (-540, BRIDGE_Z)] + pts[10:17]
    route_pts += [(X1, 695), (X1, SWITCH_Z), (X1, 745), (X1, 780)] + pts[18:24]
    route_pts += [(-380, DEPOT_Z), (-350, DEPOT_Z), (-334, DEPOT_Z)]
    lv.add(route_object(route_pts))
    lv.add(quarry())
    # The cliff over the valley road and the stretch that slides
    lv.add(instance("LandslideStretch", name="Landslide", id="landslide", pos=(X0, 0, SLIDE_Z)))
    valley = Obj("Valley")
    valley.add(hill("Cliff", X0 + 40, SLIDE_Z, 36, 90, 24, yaw=0, mat="Dirt"),
               hill("EastRidge", X0 + 65, 440, 50, 90, 18, yaw=5), hill("WestRidge", X0 - 55, 540, 60, 220, 26, yaw=-3),
               hill("NorthHill", -640, 730, 90, 60, 28, yaw=10), hill("FarHill", -400, 590, 80, 50, 20, yaw=-12))
    lv.add(valley)
    lv.add(water("River", RIVER_X, 640, 34, 260))
    lv.add(switch_zone(X1, SWITCH_Z, 0, prefab="HandOverZone"))
    lv.add(relief_post())
    lv.add(depot())
    lv.add(restart_point(hide="landslide", final="depotbeacon"))
    lv.add(destination_zone("destination", (-336, 0, DEPOT_Z), 90))
    lv.add(stop_point(X1, SWITCH_Z))
    # Puddles along the roads in the rain
    wet = Obj("Puddles")
    rng = random.Random(44)
    for i in range(18):
        k = rng.choice([0] + list(range(10, 24)))
        (x0, z0), (x1, z1) = pts[k], pts[k + 1]
        t, side = rng.uniform(0.1, 0.9), rng.choice((-1, 1)) * rng.uniform(5.5, 7.5)
        length = math.hypot(x1 - x0, z1 - z0)
        x = x0 + (x1 - x0) * t + (z1 - z0) / length * side
        z = z0 + (z1 - z0) * t - (x1 - x0) / length * side
        wet.add(water("Puddle%d" % i, x, z, rng.uniform(1.5, 3.5), rng.uniform(2, 5), yaw=rng.uniform(0, 180)))
    lv.add(wet)
    scenery = Obj("Scenery")
    lamps_along(scenery, [(X1, 740), (X1, 815)], 6.0, 25, 1, street_lamp_beside, start=12.5, lit=False)
    woods_along(scenery, [(X1, 745), (X1, 815)], 13, 10, random.Random(45))
    woods_along(scenery, [(-410, DEPOT_Z), (-360, DEPOT_Z)], 13, 10, random.Random(46))
    woods_along(scenery, [(-530, BRIDGE_Z), (-505, BRIDGE_Z)], 12, 10, random.Random(47))
    rng = random.Random(48)
    for i in range(12):
        a = rng.uniform(0, 2 * math.pi)
        x, z = X0 + math.cos(a) * 20, 470 + math.sin(a) * 40 + i * 8
        if abs(x - X0) < 12 or abs(z - SLIDE_Z) < 40:
            continue
        scenery.add(solid_rock("Boulder%d" % i, x, z, rng.uniform(1.2, 2.5), rng, fit=(1.4, 1.2)))
    lv.add(scenery)
    return lv
