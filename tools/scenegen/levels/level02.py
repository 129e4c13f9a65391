"""Level 2: four soldiers board at the base's road, the truck passes the checkpost, crosses the
town (a junction with traffic, a pedestrian crossing) and climbs over the ridge to the front
camp, where a parked truck takes on soldiers of its own."""
import math
import random

from scene import Obj, box
from world import polyline_arc, road, hill, fence, destination_zone
from levels.common import level_root, route_object, spawn_point, stop_point
from missions import troop_group, checkpost, hazard, route_marker
from kit_people import walker
from kit_roadside import lane_loop, street_lamp, zebra
from kit_scenery import solid, solid_barracks, solid_tent, solid_rock, house, woods_along
import traffic

TIME = 120
OBJECTIVE = ('Pick up the four soldiers at the gate, pass the checkpost, drive through the town with care '
             'and take the troops over the ridge to the front camp. Park in the yellow zone.')
# The boarding hides the driving camera and controls.
OVERRIDES = {"Troops": {"ArmySettingInTruck": {"mainCamera": "vehiclecam", "controls": "drivingcontrols"}}}
TROOPS = "level2/troops"

X0 = -600.0       # the base road
STREET_Z = -440.0  # the town street
CROSS_X = -470.0   # the junction's cross road
ZEBRA_X = -415.0   # the pedestrian crossing
CAMP_X = -340.0    # the ridge road to the camp


def route():
    pts = [(X0, -625.0), (X0, -480.0)]
    pts += polyline_arc(X0 + 40, -480.0, 40.0, 180.0, 90.0, 6)[1:]
    pts += [(-380.0, STREET_Z)]
    pts += polyline_arc(-380.0, STREET_Z + 40, 40.0, 270.0, 360.0, 6)[1:]
    pts += [(CAMP_X, -330.0), (CAMP_X, -130.0)]
    return pts


def ridge_road():
    """The last stretch climbs over a ridge between two hills and comes down to the camp."""
    return [(CAMP_X, -400.0, 0.0), (CAMP_X, -330.0, 0.0), (CAMP_X, -295.0, 3.5), (CAMP_X, -260.0, 5.0),
            (CAMP_X, -225.0, 3.5), (CAMP_X, -190.0, 0.0), (CAMP_X, -120.0, 0.0)]


def base():
    b = Obj("Base")
    b.add(solid_barracks("Barracks1", X0 - 24, -615, 90), solid_barracks("Barracks2", X0 + 24, -615, -90,
                                                                       roof="RoofRed"))
    b.add(solid_tent("Tent1", X0 - 18, -592, 0), solid_tent("Tent2", X0 + 20, -598, 0),
          solid_tent("Tent3", X0 + 20, -585, 0))
    b.add(fence("Fence", [(X0 - 6, -570), (X0 - 32, -570), (X0 - 32, -640), (X0 + 32, -640), (X0 + 32, -570),
                          (X0 + 6, -570)]))
    b.add(box("Flagpole", (X0 - 8, 5, -603), (0.2, 10, 0.2), "Rim"),
          box("Flag", (X0 - 7.2, 9.3, -603), (1.6, 1.0, 0.05), "ArmyGreen", shadows=False))
    b.add(*traffic.base_vehicles(X0 - 4, -620)[:2])
    # A tractor doing rounds behind the back fence
    b.add(traffic.rounds("Tractor", [(X0 - 20, -648), (X0 + 20, -648), (X0 + 20, -660), (X0 - 20, -660)]))
    return b


def town():
    t = Obj("Town")
    rng = random.Random(22)
    walls = ["HouseWall", "HouseWallBlue", "Barracks", "FuelStationWhite"]
    roofs = ["RoofRed", "RoofGrey", "Roof"]
    n = 0
    for side, zc, yaw in ((1, STREET_Z + 14, 180), (-1, STREET_Z - 14, 0)):
        x = -548.0
        while x < -392:
            w = rng.uniform(9, 13)
            cx = x + w / 2
            if abs(cx - CROSS_X) < 11 + w / 2 or abs(cx - ZEBRA_X) < 5 + w / 2:
                x += 4
                continue
            h = rng.choice((4.5, 6.5, 8.5))
            t.add(house("House%d" % n, cx, zc + side * rng.uniform(0, 2), yaw, w, 8, h, rng.choice(walls),
                        rng.choice(roofs)))
            n += 1
            x += w + rng.uniform(2, 4)
    # Pavements along the street and the cross road
    for i, (px, pz, sx, sz) in enumerate(((-470, STREET_Z + 7, 170, 4), (-470, STREET_Z - 7, 170, 4))):
        t.add(box("Pavement%d" % i, (px, 0.04, pz), (sx, 0.06, sz), "Concrete", shadows=False))
    t.add(zebra("Crossing", ZEBRA_X, STREET_Z, 90))
    # Two townspeople crossing the street at the zebra, back and forth.
    t.add(walker("Walker1", [(ZEBRA_X - 0.8, STREET_Z - 8.5), (ZEBRA_X - 0.8, STREET_Z + 8.5)], "CrossingPedestrian"),
          walker("Walker2", [(ZEBRA_X + 0.9, STREET_Z - 9.5), (ZEBRA_X + 0.9, STREET_Z + 7.5)], "CrossingPedestrian"))
    for i, (lx, lz, yaw) in enumerate(((-530, STREET_Z + 6, 90), (-495, STREET_Z - 6, -90), (-445, STREET_Z + 6, 90),
                                       (-400, STREET_Z - 6, -90))):
        t.add(street_lamp("Lamp%d" % i, lx, lz, yaw, lit=False))
    return t


def traffic_here():
    cross = [(CROSS_X, -525.0), (CROSS_X, -360.0)]
    return [lane_loop("TrafficBus", "CrossBus", cross, start=0),
            lane_loop("TrafficCar", "CrossCar", cross, start=1),
            lane_loop("ArmyJeep", "CrossJeep", cross, offset=3.0, start=3)]


def camp():
    c = Obj("FrontCamp")
    for i, (x, z, yaw) in enumerate(((CAMP_X - 18, -150, 90), (CAMP_X - 18, -136, 90), (CAMP_X + 19, -112, 0),
                                     (CAMP_X - 8, -100, 0), (CAMP_X + 6, -100, 0))):
        c.add(solid_tent("Tent%d" % i, x, z, yaw))
    c.add(solid_barracks("Command", CAMP_X + 22, -150, -90, w=12, d=7, roof="RoofGrey"))
    c.add(solid("CampTruck", CAMP_X + 22, -128, 180, (2.5, 3.2, 7.8),
                hazard("ParkedTroopTruck", "Truck", 0, 0)))
    for i, (x, z, sx, sz) in enumerate(((CAMP_X - 6.5, -165, 1.0, 3.0), (CAMP_X + 6.5, -165, 1.0, 3.0),
                                        (CAMP_X - 12, -92, 8.0, 1.0), (CAMP_X + 12, -92, 8.0, 1.0))):
        sb = box("Sandbags%d" % i, (x, 0.5, z), (sx, 1.0, sz), "Sand")
        sb.comp("BoxCollider", size=[sx, 1.0, sz])
        c.add(sb)
    c.add(fence("Wire", [(CAMP_X - 7, -166), (CAMP_X - 30, -166), (CAMP_X - 30, -88), (CAMP_X + 32, -88),
                         (CAMP_X + 32, -166), (CAMP_X + 7, -166)], mat="Metal", height=1.4))
    c.add(box("Flagpole", (CAMP_X - 6, 5, -120), (0.2, 10, 0.2), "Rim"),
          box("Flag", (CAMP_X - 5.2, 9.3, -120), (1.6, 1.0, 0.05), "ArmyGreen", shadows=False))
    return c


def build():
    lv = level_root(2)
    pts = route()
    lv.add(spawn_point(X0, -612))
    lv.add(road("Road", [(X0, -632.0)] + pts[1:15]))
    lv.add(road("RidgeRoad", ridge_road()))
    lv.add(road("CrossRoadS", [(CROSS_X, -535.0), (CROSS_X, STREET_Z - 5.5)]),
           road("CrossRoadN", [(CROSS_X, STREET_Z + 5.5), (CROSS_X, -350.0)]))
    route_pts = [(X0, -605), (X0, -578.5), (X0, -540), (X0, -490)] + pts[2:8] + [(-470, STREET_Z), (-420, STREET_Z),
                                                                              (-390, STREET_Z)]
    route_pts += pts[9:15] + [(CAMP_X, -360), (CAMP_X, -300), (CAMP_X, -240), (CAMP_X, -180), (CAMP_X, -141)]
    lv.add(route_object(route_pts))
    lv.add(base())
    lv.add(troop_group("Troops", X0, -575))
    lv.add(checkpost("CheckPost", X0, -525, 0))
    lv.add(route_marker("TownMarker", -545, STREET_Z, 90))
    lv.add(town())
    lv.add(*traffic_here())
    # The ridge: hills on both sides of the pass
    ridge = Obj("Ridge")
    ridge.add(hill("HillW", CAMP_X - 45, -262, 70, 60, 14, yaw=8), hill("HillE", CAMP_X + 48, -258, 75, 70, 18, yaw=-6),
              hill("FarHill1", -520, -280, 120, 80, 26, yaw=20), hill("FarHill2", -660, -380, 90, 110, 22, yaw=-15))
    lv.add(ridge)
    lv.add(camp())
    lv.add(destination_zone("destination", (CAMP_X, 0, -140), 0))
    lv.add(stop_point(CAMP_X, -140))
    scenery = Obj("Scenery")
    woods_along(scenery, [(X0, -560), (X0, -470)], 12, 13, random.Random(5), skip=[(X0 - 8, -578, 14)])
    woods_along(scenery, [(CAMP_X, -380), (CAMP_X, -320)], 12, 12, random.Random(6))
    woods_along(scenery, [(CAMP_X, -200), (CAMP_X, -175)], 11, 10, random.Random(8))
    rng = random.Random(3)
    for i in range(16):
        a = rng.uniform(0, 2 * math.pi)
        d = rng.uniform(60, 160)
        x, z = -470 + math.cos(a) * d * 1.3, -520 + math.sin(a) * d * 0.5
        if abs(z - STREET_Z) < 25 or abs(x - CROSS_X) < 15 or abs(x - X0) < 40:
            continue
        scenery.add(solid_rock("Rock%d" % i, x, z, rng.uniform(1.5, 4), rng, fit=(1.4, 1.2)))
    lv.add(scenery)
    return lv
