"""Level 8: the truck leaves the logging camp with the wood logs aboard, climbs over the forest
hill and threads the road works to the sawmill. Logs that fall on the ground beside the road are
lost; one revive puts the truck back on the road past the hill."""
import random

from scene import Obj, box
from world import polyline_arc, road, bridge, hill, water, tent, barracks, destination_zone, offset_path
from levels.common import level_root, route_object, spawn_point, stop_point, SPAWN_HEIGHT
from missions import route_marker, hazard
import traffic
from kit_cargo import cargo_fall_along, cargo_fall_shoulders
from kit_industry import log_pile, sawmill
from kit_roadside import stones_along
from kit_scenery import forest, solid_rock, collider

TIME = 120
OBJECTIVE = ('Carry the wood logs from the camp over the forest hill and past the road works to the '
             'sawmill without dropping them, and park in its yard.')
OVERRIDES = {"LoadedLogs": {"enableSelectedTruck": {"TruckMeshes": "trucklogs"}}}


def main_road():
    pts = [(-700.0, 485.0), (-700.0, 560.0), (-700.0, 600.0, 2.5), (-702.0, 640.0, 5.5), (-702.0, 680.0, 5.5),
           (-700.0, 720.0, 2.0), (-700.0, 745.0, 0.0), (-700.0, 780.0)]
    pts += polyline_arc(-660.0, 780.0, 40.0, 180.0, 90.0, 6)[1:]
    pts += [(-600.0, 820.0)]
    pts += polyline_arc(-600.0, 860.0, 40.0, 270.0, 360.0, 6)[1:]
    pts += [(-560.0, 960.0)]
    return pts


def far_road():
    """Over the river bridge to the sawmill."""
    pts = [(-560.0, 1060.0), (-560.0, 1100.0)]
    pts += polyline_arc(-600.0, 1100.0, 40.0, 0.0, 90.0, 6)[1:]
    pts += [(-714.0, 1140.0)]
    return pts


def route():
    r = [(-700.0, 510.0), (-700.0, 560.0), (-700.0, 600.0), (-702.0, 640.0), (-702.0, 680.0), (-700.0, 720.0),
         (-700.0, 745.0), (-700.0, 778.0)]
    r += offset_path(polyline_arc(-660.0, 780.0, 40.0, 180.0, 90.0, 6), 0.0)[1:]
    # Round the road works: a beam on the far side, then one on the near side.
    r += [(-650.0, 819.0), (-640.0, 818.6), (-628.0, 820.0), (-615.0, 821.4), (-603.0, 820.0)]
    r += polyline_arc(-600.0, 860.0, 40.0, 270.0, 360.0, 6)[1:]
    r += [(-560.0, 900.0), (-560.0, 960.0), (-560.0, 1010.0), (-560.0, 1060.0), (-560.0, 1098.0)]
    r += polyline_arc(-600.0, 1100.0, 40.0, 0.0, 90.0, 6)[1:]
    r += [(-640.0, 1140.0), (-680.0, 1140.0), (-698.0, 1140.0)]
    return r


def road_works():
    w = Obj("RoadWorks")
    # Beams across half the road with a loose crate beside each: the crate bumps ("Colliding")
    # and a crate pushed onto a beam counts as a lost load.
    w.add(hazard("Obstacle", "Works1", -640.0, 823.8, 0), hazard("Obstacle", "Works2", -615.0, 816.2, 180))
    for i, (x, z) in enumerate(((-646, 823.5), (-634, 823.5), (-621, 816.5), (-609, 816.5))):
        cone = box("Cone%d" % i, (x, 0.4, z), (0.5, 0.8, 0.5), "BarrierRed")
        w.add(cone)
    return w


def camp():
    c = Obj("LoggingCamp")
    c.add(box("Clearing", (-700, 0.03, 500), (40, 0.04, 40), "Dirt", shadows=False))
    c.add(tent("Tent1", -718, 508, 90), tent("Tent2", -718, 494, 90), barracks("Hut", -682, 500, -90, w=12, d=6))
    c.add(collider("Tent1Solid", (-718, 1, 508), (6, 2, 5)), collider("Tent2Solid", (-718, 1, 494), (6, 2, 5)),
          collider("HutSolid", (-682, 1.6, 500), (6, 3.2, 12)))
    for i in range(3):
        c.add(log_pile("Pile%d" % i, -688, 520 + i * 7, 0))
    c.add(*traffic.base_vehicles(-700, 500)[:1])
    return c


def build():
    rng = random.Random(8)
    lv = level_root(8)
    pts = main_road()
    lv.add(spawn_point(-700, 498))
    lv.add(road("Road", pts, lost_cargo=True))
    lv.add(road("ForestTrack", [(-695.5, 760.0), (-620.0, 760.0)], width=6.0))
    lv.add(route_object(route()))
    # Shown with the level: puts the logs on the truck (the gameplay scene names them) and
    # turns the arrow to the sawmill.
    lv.add(Obj("LoadedLogs", id="loadedlogs").comp("enableSelectedTruck"))
    # Where the revive puts the truck back with its logs: on the road past the hill.
    lv.add(Obj("RevivePoint", id="revive", pos=(-700.0, SPAWN_HEIGHT, 752.0)))
    lv.add(road("FarRoad", far_road(), lost_cargo=True))
    lv.add(bridge("Bridge", -560.0, 960.0, -560.0, 1060.0, height=4.5))
    # Logs off the road are lost: on the hill's shoulders, and on the ground from the curbs out.
    lv.add(cargo_fall_along("CargoFallGround", pts + far_road(), inner=4.9, width=40.0))
    lv.add(cargo_fall_shoulders("HillShoulders", pts))
    lv.add(camp(), road_works())
    lv.add(sawmill("Sawmill", -690, 1160, -90))
    lv.add(destination_zone("destination", (-700, 0, 1140), -90))
    lv.add(stop_point(-700, 1140))
    marks = Obj("RouteMarkers")
    marks.add(route_marker("Marker1", -700, 560, 0), route_marker("Marker2", -700, 760, 0),
              route_marker("Marker3", -590, 822, 70))
    lv.add(marks)
    lv.add(traffic.on_road("TrafficBus", "ForestBus", [(-690.0, 762.0), (-625.0, 762.0)]))
    scenery = Obj("Scenery")
    stones_along(scenery, [(-700, 505), (-700, 558)], 5.3, 9, prefix="Stone")
    for i, (x, z, w, d, h) in enumerate(((-740, 640, 50, 110, 22), (-662, 650, 46, 100, 20), (-640, 900, 60, 50, 16))):
        scenery.add(hill("Hill%d" % i, x, z, w, d, h))
    forest(scenery, [(-700, 530), (-700, 585)], 9, 10, rng, depth=2, skip=[(-688, 527, 12)])
    forest(scenery, [(-700, 745), (-700, 780)], 10, 10, rng, depth=1, skip=[(-660, 760, 40)])
    forest(scenery, [(-660, 820), (-600, 820)], 11, 11, rng, depth=2, sides=(-1,))
    for i in range(14):
        scenery.add(solid_rock("Rock%d" % i, rng.uniform(-760, -720), rng.uniform(700, 800), rng.uniform(1.2, 3), rng))
    scenery.add(water("Pond", -630, 790, 30, 30))
    scenery.add(water("River", -560, 1010, 300, 36))
    forest(scenery, [(-560, 870), (-560, 955)], 9, 11, rng, depth=2)
    forest(scenery, [(-560, 1065), (-560, 1098)], 9, 11, rng, depth=1)
    forest(scenery, [(-610, 1140), (-700, 1140)], 9, 11, rng, depth=1, sides=(-1,))
    lv.add(scenery)
    return lv
