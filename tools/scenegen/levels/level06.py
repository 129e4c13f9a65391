"""Level 6: out of the camp, past the army jeeps on guard, to the supply yard; back the truck up
to the trailer, couple it and tow the supplies over the pass, where stones that explode on
contact lie on the road, and across the river bridge to the depot."""
import random

from scene import Obj, box, instance
from world import polyline_arc, road, bridge, hill, water, fence, barracks, tent, destination_zone, offset_path
from levels.common import level_root, route_object, spawn_point, stop_point
from missions import route_marker, checkpost
import traffic
from kit_handovers import trailer_yard, TRACTOR_AT
from kit_roadside import lamps_along, glow_lamp_beside
from kit_scenery import forest, cottage, shed, solid_rock, collider

TIME = 150
OBJECTIVE = ('Drive to the supply yard and back the truck up to the trailer to couple it. Then tow the '
             'supplies over the pass and across the bridge to the depot. Keep clear of the stones on '
             'the road: they explode.')

# The coupling point in the yard and the tractor's lane through it (along +z).
YARD_X, YARD_Z = 766.0, -660.0


def main_road():
    pts = [(600.0, -905.0), (600.0, -800.0)]
    pts += polyline_arc(640.0, -800.0, 40.0, 180.0, 90.0, 6)[1:]
    pts += [(720.0, -760.0)]
    pts += polyline_arc(720.0, -720.0, 40.0, 270.0, 360.0, 6)[1:]
    pts += [(760.0, -600.0), (760.0, -560.0, 0.0), (758.0, -530.0, 3.5), (756.0, -495.0, 6.5),
            (756.0, -465.0, 6.5), (758.0, -432.0, 3.0), (760.0, -405.0, 0.0), (760.0, -390.0)]
    pts += polyline_arc(720.0, -390.0, 40.0, 0.0, 90.0, 6)[1:]
    return pts


def route():
    r = [(600.0, -880.0), (600.0, -840.0), (600.5, -805.0)]
    r += offset_path(polyline_arc(640.0, -800.0, 40.0, 180.0, 90.0, 6), 1.0)[1:]
    r += [(680.0, -761.0), (716.0, -761.0)]
    r += offset_path(polyline_arc(720.0, -720.0, 40.0, 270.0, 360.0, 6), 1.0)[1:]
    # Past the trailer, over to its lane: from here the truck backs up to the coupling.
    r += [(759.5, -690.0), (760.0, -650.0), (763.0, -636.0), (YARD_X, -624.0), (YARD_X, -612.0)]
    # With the trailer: out of the yard and north, round the stones, over the pass.
    r += [(762.0, -596.0), (761.0, -585.0), (758.8, -575.0), (761.2, -560.0), (758.0, -530.0), (756.0, -495.0),
          (756.0, -465.0), (758.0, -432.0), (760.0, -405.0), (759.2, -392.0)]
    r += polyline_arc(720.0, -390.0, 40.0, 0.0, 90.0, 6)[1:]
    r += [(700.0, -350.0), (650.0, -350.0), (600.0, -350.0), (572.0, -350.0)]
    return r


def stones():
    """Stones that blow up when the cab touches them, at the road's edges on the way to the pass
    and at the bridge's foot."""
    s = Obj("ExplodingStones")
    for i, (x, z) in enumerate(((763.4, -585.0), (756.6, -575.0), (763.6, -560.0), (716.0, -346.6),
                                (684.0, -353.4))):
        s.add(instance("ExplodingStone", name="Stone%d" % i, pos=(x, 1.0, z)))
    return s


def camp():
    c = Obj("Camp")
    c.add(barracks("Barracks1", 578, -890, 90), barracks("Barracks2", 622, -890, -90, roof="RoofRed"),
          tent("Tent1", 582, -865, 0), tent("Tent2", 618, -865, 0))
    for b in ("Barracks1", "Barracks2"):
        x = 578 if b == "Barracks1" else 622
        c.add(collider(b + "Solid", (x, 1.6, -890), (7, 3.2, 14)))
    for t, (x, z) in (("Tent1", (582, -865)), ("Tent2", (618, -865))):
        c.add(collider(t + "Solid", (x, 1.0, z), (5, 2.0, 6)))
    c.add(fence("Fence", [(588, -845), (570, -845), (570, -915), (630, -915), (630, -845), (612, -845)]))
    c.add(traffic.parked("ParkedTruck", "ParkedTruck", 586, -900), traffic.parked("Trailer", "Trailer", 614, -903))
    return c


def supply_yard():
    y = Obj("SupplyYard")
    y.add(box("Apron", (778.25, 0.03, -650), (27.5, 0.04, 80), "Concrete", shadows=False))
    y.add(shed("Warehouse", 790, -650, -90, w=30, d=14, h=8, wall="Barracks", roof="RoofGrey"))
    y.add(cottage("Office", 784, -685, -90, w=8, d=6, h=3.5, wall="HouseWallBlue", roof="RoofRed"))
    for i in range(3):
        crate = box("CrateStack%d" % i, (782, 0.8, -628 + i * 3.2), (2.4, 1.6, 2.4), "Crate")
        crate.comp("BoxCollider", size=[2.4, 1.6, 2.4])
        y.add(crate)
    y.add(fence("YardFence", [(770, -612), (800, -612), (800, -692), (770, -692)]))
    y.add(checkpost("YardPost", 760, -705, 0))
    y.add(collider("YardPostCabin", (751.8, 1.5, -705), (3.8, 3.0, 3.8)))
    y.add(trailer_yard(YARD_X, YARD_Z, 0))
    return y


def depot():
    d = Obj("Depot")
    d.add(box("Apron", (560, 0.03, -350), (40, 0.04, 30), "Concrete", shadows=False))
    d.add(barracks("Store1", 560, -372, 0, w=24, d=9), barracks("Store2", 540, -345, 90, w=16, d=8, roof="RoofRed"))
    d.add(collider("Store1Solid", (560, 1.6, -372), (24, 3.2, 9)), collider("Store2Solid", (540, 1.6, -345), (8, 3.2, 16)))
    d.add(fence("DepotFence", [(580, -335), (580, -332), (535, -332), (535, -385), (580, -385), (580, -365)]))
    return d


def guards():
    """Army jeeps that stand while the truck is near: one on the far lane of the camp road, one
    on the side road, and a car on the river road."""
    g = Obj("Traffic")
    g.add(traffic.on_road("ArmyJeep", "GuardJeep1", [(652.0, -756.5), (712.0, -756.5)]))
    g.add(traffic.on_road("ArmyJeep", "GuardJeep2", [(702.5, -775.0), (702.5, -860.0)]))
    g.add(traffic.on_road("TrafficCar", "RiverCar", [(612.0, -420.0), (612.0, -600.0)]))
    return g


def build():
    rng = random.Random(6)
    lv = level_root(6)
    lv.add(spawn_point(600, -880))
    lv.add(road("Road", main_road()))
    lv.add(road("SideRoad", [(700.0, -764.5), (700.0, -870.0)], width=7.0))
    lv.add(road("RiverRoad", [(612.0, -400.0), (612.0, -620.0)], width=7.0))
    lv.add(road("DepotRoad", [(720.0, -350.0), (700.0, -350.0)]))
    lv.add(bridge("Bridge", 700.0, -350.0, 600.0, -350.0, height=4.0))
    lv.add(road("DepotLane", [(600.0, -350.0), (575.0, -350.0)]))
    lv.add(route_object(route()))
    lv.add(camp(), supply_yard(), depot(), stones(), guards())
    lv.add(water("River", 650, -420, 34, 520))
    lv.add(destination_zone("destination", (566, 0, -350), 90))
    lv.add(stop_point(YARD_X, YARD_Z + TRACTOR_AT))
    marks = Obj("RouteMarkers")
    marks.add(route_marker("Marker1", 600, -820, 0), route_marker("Marker2", 690, -760, 90),
              route_marker("Marker3", 760, -540, 0), route_marker("Marker4", 740, -350, -90))
    lv.add(marks)
    # The pass: hills on both sides of the raised road.
    pas = Obj("Pass")
    for i, (x, z, w, d, h) in enumerate(((720, -490, 50, 90, 26), (795, -480, 50, 100, 30), (700, -540, 40, 40, 14),
                                         (810, -540, 40, 50, 16), (800, -420, 40, 40, 12))):
        pas.add(hill("Hill%d" % i, x, z, w, d, h, yaw=rng.uniform(-10, 10)))
    lv.add(pas)
    scenery = Obj("Scenery")
    forest(scenery, [(600, -840), (600, -800)], 12, 11, rng, depth=1)
    forest(scenery, [(650, -760), (715, -760)], 10, 12, rng, depth=2, sides=(-1,))
    forest(scenery, [(760, -730), (760, -700)], 10, 12, rng, depth=1, sides=(-1,))
    for i in range(18):
        scenery.add(solid_rock("Rock%d" % i, rng.uniform(675, 745), rng.uniform(-700, -610), rng.uniform(1.5, 4), rng))
    lamps_along(scenery, [(600, -900), (600, -850)], 6.5, 16, lamp=glow_lamp_beside, prefix="CampLamp", first=0)
    lv.add(scenery)
    return lv
