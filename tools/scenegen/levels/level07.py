"""Level 7, at night: through the lit town, where people fill the square beside the road, along
the lake shore, where the water is deep right off the road, to the workshop; the first truck is
left in its bay and the second one drives on over the river bridge to the base. A restart after
the hand-over begins with the second truck."""
import random

from scene import Obj, box
from world import polyline_arc, road, bridge, hill, water, fence, barracks, destination_zone, offset_path
from levels.common import level_root, route_object, spawn_point, stop_point
from missions import route_marker, hazard, vehicle_switch_zone, DEEP_WATER_Y
import traffic
from kit_roadside import lamps_along, glow_lamp_beside, stones_along
from kit_scenery import forest, cottage, shed, collider

TIME = 120
OBJECTIVE = ('Night run: drive through the town and along the lake to the workshop and park in its bay '
             'to switch to the second truck, then take it over the bridge to the base. Keep off the '
             'square full of people and out of the deep water.')

SWITCH_X, SWITCH_Z = -900.0, -700.0


def main_road():
    pts = [(-700.0, -915.0), (-700.0, -820.0)]
    pts += polyline_arc(-740.0, -820.0, 40.0, 0.0, 90.0, 6)[1:]
    pts += [(-860.0, -780.0)]
    pts += polyline_arc(-860.0, -740.0, 40.0, 270.0, 180.0, 6)[1:]
    pts += [(-900.0, -660.0)]
    return pts


def route():
    r = [(-700.0, -895.0), (-700.0, -860.0), (-700.5, -825.0)]
    r += offset_path(polyline_arc(-740.0, -820.0, 40.0, 0.0, 90.0, 6), 0.0)[1:]
    r += [(-780.0, -780.5), (-830.0, -780.5), (-858.0, -780.5)]
    r += polyline_arc(-860.0, -740.0, 40.0, 270.0, 180.0, 6)[1:]
    # Into the workshop's bay, then on with the second truck.
    r += [(SWITCH_X, -712.0), (SWITCH_X, -700.0), (SWITCH_X, -676.0), (SWITCH_X, -640.0), (SWITCH_X, -600.0),
          (SWITCH_X, -560.0), (SWITCH_X, -530.0)]
    r += polyline_arc(-860.0, -520.0, 40.0, 180.0, 90.0, 5)[1:]
    r += [(-848.0, -480.0), (-838.0, -480.0)]
    return r


def town():
    t = Obj("Town")
    for i, z in enumerate(range(-900, -830, 16)):
        if z == -868:
            continue  # the side street
        t.add(cottage("HouseW%d" % i, -716, z, 90, w=11, d=8, h=4.5 + (i % 2), wall="HouseWall" if i % 2 else
                    "HouseWallBlue", roof="RoofRed" if i % 3 else "RoofGrey", lit=True))
    for i, z in enumerate((-900, -884)):
        t.add(cottage("HouseE%d" % i, -684, z, -90, w=11, d=8, h=5, wall="HouseWallBlue", lit=True))
    # The square east of the road, full of people: driving onto it fails the level.
    sq = Obj("Square")
    sq.add(box("Paving", (-676, 0.04, -852), (18, 0.04, 26), "Concrete", shadows=False))
    sq.add(hazard("PedestrianZone", "SquareZone", -676, -848, 90), hazard("PedestrianZone", "SquareZone2", -676, -858, 90))
    for i, (x, z) in enumerate(((-672, -846), (-679, -855), (-670, -860), (-681, -843))):
        sq.add(hazard("Pedestrian", "Walker%d" % i, x, z, 90 * i))
    sq.add(box("Fountain", (-668, 0.5, -852), (3, 1, 3), "Concrete"))
    sq.add(collider("FountainSolid", (-668, 0.5, -852), (3, 1, 3)))
    t.add(sq)
    t.add(cottage("HouseE2", -684, -815, -90, w=10, d=8, h=4.5, lit=True))
    return t


def lake():
    l = Obj("Lake")
    l.add(water("LakeWater", -800, -735, 130, 70))
    # Deep right off the road: a truck that leaves the road on the lake side goes down the bank
    # and sinks where the water begins.
    for i, x in enumerate(range(-760, -841, -20)):
        l.add(hazard("DeepWater", "DeepWater%d" % i, x, -757, y=DEEP_WATER_Y))
    l.add(water("River", -900, -610, 220, 34))
    return l


def workshop():
    w = Obj("Workshop")
    w.add(box("Yard", (-912, 0.03, -700), (26, 0.04, 40), "Concrete", shadows=False))
    w.add(shed("Hall", -918, -700, 90, w=22, d=12, h=7, wall="Barracks", roof="RoofGrey"))
    # The switch shows this as its player marker: the guidance arrow turns to the base.
    zone = vehicle_switch_zone(SWITCH_X, SWITCH_Z)
    zone.overrides = {"Zone": {"SwitchToTruck": {"playerDot": "tobase"}}}
    w.add(zone, Obj("ToBase", id="tobase", active=False).comp("enableSelectedTruck"))
    # Clear of the bay's right side, where the second truck pulls out in the cut-scene.
    lamps_along(w, [(SWITCH_X, -720), (SWITCH_X, -680)], 10, 20, lamp=glow_lamp_beside, prefix="YardLamp", first=0)
    # What stands there before the hand-over: the second truck's tarp in the hall. The first
    # truck stays in the bay after it (the switch leaves it there, also at a restart).
    before = Obj("WaitingTarp", id="waitingtarp", pos=(-918, 0, -692))
    before.add(box("Tarp", (0, 1.4, 0), (2.6, 2.8, 7), "ArmyCanvas"))
    final = Obj("FinalPostion", id="finalpostion", pos=(-842, 0, -480), active=False)
    final.add(box("Beacon", (0, 3.5, 6), (0.4, 7, 0.4), "MarkerGlow", shadows=False))
    cp = Obj("CheckPoint").add(before, final)
    cp.comp("CheckPointScript", StartTruck="waitingtarp", FinalPostion="finalpostion")
    w.add(cp)
    return w


def base():
    b = Obj("Base")
    b.add(box("Apron", (-842, 0.03, -480), (30, 0.04, 26), "Concrete", shadows=False))
    b.add(barracks("Barracks1", -842, -500, 0, w=20, d=8), barracks("Barracks2", -824, -470, -90, roof="RoofRed"))
    b.add(collider("Barracks1Solid", (-842, 1.6, -500), (20, 3.2, 8)),
          collider("Barracks2Solid", (-824, 1.6, -470), (7, 3.2, 14)))
    b.add(fence("BaseFence", [(-858, -465), (-830, -465)]))
    lamps_along(b, [(-856, -492), (-830, -492)], 0.1, 13, lamp=glow_lamp_beside, prefix="BaseLamp", first=0)
    return b


def build():
    rng = random.Random(7)
    lv = level_root(7)
    pts = main_road()
    lv.add(spawn_point(-700, -895))
    lv.add(road("Road", pts))
    lv.add(road("BridgeRoad", [(-900.0, -560.0), (-900.0, -520.0)]))
    lv.add(road("BaseRoad", polyline_arc(-860.0, -520.0, 40.0, 180.0, 90.0, 5) + [(-838.0, -480.0)]))
    lv.add(bridge("Bridge", -900.0, -660.0, -900.0, -560.0, height=4.0))
    lv.add(road("TownStreet", [(-704.5, -868.0), (-760.0, -868.0)], width=7.0))
    lv.add(route_object(route()))
    lv.add(town(), lake(), workshop(), base())
    lv.add(destination_zone("destination", (-842, 0, -480), 90))
    lv.add(stop_point(SWITCH_X, SWITCH_Z))
    marks = Obj("RouteMarkers")
    marks.add(route_marker("Marker1", -700, -830, 0), route_marker("Marker2", -800, -780, -90),
              route_marker("Marker3", -900, -610, 0))
    lv.add(marks)
    traffic_root = Obj("Traffic")
    traffic_root.add(traffic.on_road("TrafficCar", "TownCar", [(-712.0, -870.0), (-756.0, -870.0)]))
    traffic_root.add(traffic.parked("ParkedTruck", "ParkedTruck", -690, -912))
    lv.add(traffic_root)
    night = Obj("NightDressing")
    # Reflective stones along the lake road and the way to the workshop; lamps in town.
    stones_along(night, [(-745, -780), (-858, -780)], 5.3, 9, prefix="LakeStone")
    stones_along(night, [(-900, -738), (-900, -722)], 5.3, 8, prefix="BayStone")
    lamps_along(night, [(-700, -905), (-700, -830)], -6.5, 18, lamp=glow_lamp_beside, prefix="TownLamp", first=0)
    lamps_along(night, [(-745, -780), (-858, -780)], 6.5, 30, lamp=glow_lamp_beside, prefix="LakeLamp", first=0)
    lv.add(night)
    scenery = Obj("Scenery")
    forest(scenery, [(-760, -780), (-858, -780)], 10, 12, rng, depth=2, sides=(-1,))
    forest(scenery, [(-920, -760), (-920, -730)], 4, 12, rng, depth=1)
    forest(scenery, [(-880, -540), (-880, -510)], 0, 12, rng, depth=1, skip=[(-860, -500, 30)])
    for i, (x, z, w, d, h) in enumerate(((-990, -700, 60, 120, 28), (-800, -640, 90, 40, 18))):
        scenery.add(hill("Hill%d" % i, x, z, w, d, h))
    lv.add(scenery)
    return lv
