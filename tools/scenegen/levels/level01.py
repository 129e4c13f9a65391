"""Level 1: out of the base, past the filling station, along the bend to the depot."""
import math
import random

from scene import Obj, box
from world import (polyline_arc, road, trees_along, barracks, tent, barrier_gate, filling_station, rock,
                   destination_zone)
from levels.common import level_root, route_object, spawn_point, stop_point
from missions import route_marker, checkpost
import traffic
import icons
from ui import DARK, AMBER, WHITE, panel, text

TIME = 75
OBJECTIVE = 'Drive the army truck out of the base and park it in the yellow zone at the depot.'
# The filling station's trigger reaches the interface and the driving camera.
OVERRIDES = {"FuelStationTrigger": {"GasFillingHandler": {
    "gasfilling": "stationfill", "gasBar": "stationbar", "BusCamera": "camrig"}}}



def route():
    pts = [(0.0, -25.0), (0.0, 60.0), (0.0, 135.0)]
    pts += polyline_arc(40.0, 135.0, 40.0, 180.0, 90.0, 6)[1:]
    pts += [(120.0, 175.0), (215.0, 175.0)]
    return pts


def fuel_trigger():
    """Refuelling here also ends the level. The gameplay scene wires its interface fields."""
    gas = Obj("FuelStationTrigger", id="fueltrigger", pos=(-46, 0, 70))
    gas.comp("BoxCollider", isTrigger=True, center=[0, 2, 0], size=[10, 4, 8])
    gas.comp("MeshRenderer", mesh="Box", size=[8, 0.02, 6], materials=["Destination"], castShadows=False)
    gas.comp("GasFillingHandler", animCamera="stationcam")
    gas.add(Obj("StationCamera", id="stationcam", pos=(-14, 6, -14), rot=(15, 45, 0), active=False)
            .comp("Camera", fieldOfView=55, depth=1)
            .comp("AudioListener"))  # the driving camera, and its ears, are hidden meanwhile
    return gas


def hint_picture():
    """The dashboard hint over the first three plays of the level (PlayinLevel1): how to get
    going, over the road above the engine start, with the keys beside the touches. Under the
    game's interface (never over a dialog), it never takes a touch."""
    c = Obj("DashboardHint")
    c.comp("Canvas", matchWidthOrHeight=0.5, sortingOrder=-1)
    c.comp("PlayinLevel1", image="hint")
    pic = panel("Hint", id="hint", color=DARK, raycast=False, active=False, anchor=(0.5, 0), pivot=(0.5, 0),
                pos=(0, 200), size=(400, 176))
    pic.add(text("Title", "HOW TO DRIVE", font=20, color=AMBER, anchor=(0.5, 1), pivot=(0.5, 1), pos=(0, -6),
                 size=(370, 28)))
    rows = [(None, "1", "Press START ENGINE (E)"), (icons.SEAT_BELT, "2", "Fasten the seat belt (T)"),
            (icons.HEADLIGHT, "3", "Lights on the dashboard (L)"),
            (icons.STEER_WHEEL, "4", "GO, BRAKE and steer (arrows, WASD)")]
    for i, (sprite, n, line) in enumerate(rows):
        y = -40 - i * 33
        if sprite:
            pic.add(panel("Icon%d" % i, color=WHITE, raycast=False, sprite=sprite, anchor=(0, 1), pivot=(0, 1),
                          pos=(10, y), size=(28, 28)))
        else:
            pic.add(panel("Icon%d" % i, color=[0.75, 0.12, 0.10, 1], raycast=False, anchor=(0, 1), pivot=(0, 1),
                          pos=(10, y), size=(28, 28)))
        pic.add(text("Line%d" % i, n + "  " + line, font=16, color=WHITE, align="MiddleLeft", anchor=(0, 1),
                     pivot=(0, 1), pos=(46, y), size=(346, 28)))
    c.add(pic)
    return c


def build():
    rng = random.Random(1)
    lv = level_root(1)
    pts = route()
    lv.add(spawn_point(0, -12))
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
    # Parked inside the fence, held until the level starts
    base.add(traffic.parked("ParkedTruck", "ParkedTruck", -10, -2), traffic.parked("Trailer", "Trailer", 10, -3))
    # A tractor parked behind the back fence: in level 1 its front wheels' fixed rate stands still
    base.add(traffic.parked_tractor("Tractor", -12, -38, 90))
    lv.add(base)
    lv.add(filling_station("FuelStation", -46, 70, 90))
    lv.add(fuel_trigger())
    # The depot at the end
    depot = Obj("Depot")
    depot.add(barracks("Store1", 205, 195, 180, w=20, d=9),
              barracks("Store2", 235, 175, -90, w=16, d=8, roof="RoofRed"))
    depot.add(box("Apron", (205, 0.03, 175), (40, 0.04, 22), "Concrete", shadows=False))
    lv.add(depot)
    lv.add(destination_zone("destination", (205, 0, 175), 90))
    lv.add(stop_point(205, 175))
    # The route: markers to chime through and the depot's checkpost
    route_marks = Obj("RouteMarkers")
    route_marks.add(route_marker("Marker1", 0, 100, 0), route_marker("Marker2", 80, 175, 90),
                    route_marker("Marker3", 150, 175, 90))
    lv.add(route_marks)
    lv.add(checkpost("DepotPost", 180, 175, 90))
    scenery = Obj("Scenery")
    trees_along(scenery, pts[2:], 12, 14, random.Random(7), skip=[(-46, 70, 14), (205, 185, 30)])
    trees_along(scenery, [(0, 40), (0, 135)], 16, 18, random.Random(9), skip=[(-30, 70, 20)])
    for i in range(24):
        a = rng.uniform(0, 2 * math.pi)
        d = rng.uniform(80, 260)
        scenery.add(rock("Rock%d" % i, 100 + math.cos(a) * d, 80 + math.sin(a) * d, rng.uniform(1.5, 5), rng))
    lv.add(scenery)
    lv.add(hint_picture())
    return lv
