"""Level 3, at night: the drums are loaded at the fuel depot, carried over the causeway across
the marsh (cargo that goes over the edge is lost; one revive puts the truck back behind the
depot), then the first truck is left at the workshop and the second one, with the drums, takes
them to the outpost. A restart after the switch begins with the second truck."""
import math
import random

from scene import Obj, box, mesh
from world import polyline_arc, road, fence, hill, destination_zone, marsh as world_marsh
from terrain import MARSH_LINE
from levels.common import level_root, route_object, spawn_point, stop_point, SPAWN_HEIGHT
from missions import cargo_point
from kit_cargo import cargo_fall_shoulders
from kit_handovers import switch_zone, restart_point
from kit_roadside import lamps_along, street_lamp, street_lamp_beside
from kit_scenery import solid_barracks, solid_tent, solid_rock, house, woods_along

TIME = 130
OBJECTIVE = ('Night run. Load the fuel drums at the depot, carry them over the marsh causeway without '
             'dropping any, change to the second truck at the workshop and take the drums to the outpost.')

X0 = 400.0  # the depot road, along +z
CAUSE_Z = -460.0     # the causeway, along +x
X1 = 680.0           # the workshop road, along +z
CAMP_Z = -190.0      # the outpost road, along -x
SWITCH_Z = -372.0


def route():
    pts = [(X0, -650.0), (X0, -500.0)]
    pts += polyline_arc(X0 + 40, -500.0, 40.0, 180.0, 90.0, 6)[1:]
    pts += [(X1 - 40, CAUSE_Z)]
    pts += polyline_arc(X1 - 40, CAUSE_Z + 40, 40.0, 270.0, 360.0, 6)[1:]
    pts += [(X1, CAMP_Z - 40)]
    pts += polyline_arc(X1 - 40, CAMP_Z - 40, 40.0, 0.0, 90.0, 6)[1:]
    pts += [(500.0, CAMP_Z)]
    return pts


def causeway():
    """The raised road over the marsh, with reflective posts along its edges."""
    y = 2.5
    c = Obj("Causeway")
    deck = [(470.0, CAUSE_Z, 0.0), (495.0, CAUSE_Z, y), (595.0, CAUSE_Z, y), (620.0, CAUSE_Z, 0.0)]
    c.add(road("Deck", deck))
    # Drums that slide off the deck are lost on its shoulders as in the marsh.
    c.add(cargo_fall_shoulders("DeckShoulders", deck))
    for i in range(11):
        x = 497 + i * 9.5
        for side in (-1, 1):
            c.add(box("Post%d%s" % (i, "L" if side < 0 else "R"), (x, y + 0.5, CAUSE_Z + side * 4.9),
                      (0.15, 1.0, 0.15), "MarkerGlow", shadows=False))
    marsh = Obj("Marsh")
    # A hollow of mud with pools, the causeway's embankment on level ground through it.
    ground = world_marsh("Hollow", 545, CAUSE_Z, 190, 130, dry=[(440.0, CAUSE_Z, 650.0, CAUSE_Z, 9.0)])
    marsh.add(ground)
    marsh.add(mesh("Water", "Plane", (200, 1, 140), ["Water"], pos=(545, MARSH_LINE, CAUSE_Z), shadows=False))
    # Cargo lying in the marsh counts as lost.
    for side in (-1, 1):
        mud = Obj("Mud%s" % ("N" if side > 0 else "S"), tag="cargofall", pos=(545, -0.15, CAUSE_Z + side * 26))
        mud.comp("BoxCollider", size=[150, 0.4, 42])
        marsh.add(mud)
    rng = random.Random(31)
    for i in range(40):
        x, z = rng.uniform(472, 618), CAUSE_Z + rng.choice((-1, 1)) * rng.uniform(9, 42)
        # Standing in the mud, or in a pool's shallows.
        y = ground.terrain_shape.height(x, z)
        marsh.add(box("Reed%d" % i, (x, round(y + 0.5, 3), z), (0.25, 1.4, 0.25), "TreeLeavesDark", shadows=False))
    c.add(marsh)
    return c


def depot():
    d = Obj("FuelDepot")
    d.add(solid_barracks("Office", X0 - 22, -628, 90, w=12), solid_barracks("Store", X0 + 24, -612, -90, w=16,
                                                                          roof="RoofRed"))
    for i, (x, z) in enumerate(((X0 - 22, -600), (X0 - 22, -585), (X0 + 24, -585))):
        tank = Obj("Tank%d" % i, pos=(x, 0, z))
        tank.comp("BoxCollider", size=[7, 6, 7], center=[0, 3, 0])
        tank.add(mesh("Body", "Cylinder", (7, 6, 7), ["FuelStationWhite", "Metal"], pos=(0, 3, 0), segments=16))
        tank.add(box("Band", (0, 4.5, 0), (7.1, 0.3, 7.1), "BarrierRed", shadows=False))
        d.add(tank)
    d.add(fence("Fence", [(X0 - 6, -560), (X0 - 32, -560), (X0 - 32, -655), (X0 + 34, -655), (X0 + 34, -560),
                          (X0 + 6, -560)], mat="Metal", height=1.6))
    # Stacked drums waiting beside the loading bay
    for i in range(8):
        dr = mesh("Drum%d" % i, "Cylinder", (0.6, 0.9, 0.6), ["BarrierRed", "Metal"],
                  pos=(X0 + 12 + (i % 4) * 0.7, 0.45, -600 + (i // 4) * 0.7), segments=12)
        d.add(dr)
    for i, (x, z, yaw) in enumerate(((X0 - 8, -640, 0), (X0 + 8, -620, 180), (X0 - 8, -600, 0), (X0 + 8, -575, 180))):
        d.add(street_lamp("YardLamp%d" % i, x, z, yaw))
    return d


def workshop():
    w = Obj("Workshop")
    w.add(solid_barracks("Garage", X1 + 20, SWITCH_Z + 2, -90, w=18, d=9, roof="RoofGrey"))
    w.add(house("Office", X1 - 20, SWITCH_Z - 8, 90, 10, 7, 4.5, "HouseWall", "RoofRed", lit=True))
    w.add(house("Hut", X1 - 20, SWITCH_Z + 14, 90, 8, 6, 4.5, "HouseWallBlue", "RoofGrey", lit=True))
    w.add(box("Apron", (X1, 0.03, SWITCH_Z + 4), (26, 0.04, 44), "Concrete", shadows=False))
    return w


def outpost():
    o = Obj("Outpost")
    for i, (x, z, yaw) in enumerate(((500, CAMP_Z + 18, 0), (512, CAMP_Z + 18, 0), (500, CAMP_Z - 18, 0),
                                     (512, CAMP_Z - 18, 0))):
        o.add(solid_tent("Tent%d" % i, x, z, yaw))
    o.add(solid_barracks("Stores", 480, CAMP_Z - 2, 0, w=10, d=8, roof="RoofGrey"))
    o.add(house("Radio", 530, CAMP_Z + 20, 180, 7, 6, 4.0, "Barracks", "RoofGrey", lit=True))
    o.add(fence("Wire", [(550, CAMP_Z + 6), (550, CAMP_Z + 30), (470, CAMP_Z + 30), (470, CAMP_Z - 30),
                         (550, CAMP_Z - 30), (550, CAMP_Z - 6)], mat="Metal", height=1.4))
    beacon = Obj("CampBeacon", id="campbeacon", pos=(520, 0, CAMP_Z + 6), active=False)
    beacon.add(box("Beacon", (0, 3.5, 0), (0.4, 7, 0.4), "MarkerGlow", shadows=False))
    o.add(beacon)
    return o


def build():
    lv = level_root(3)
    pts = route()
    lv.add(spawn_point(X0, -640))
    lv.add(Obj("Revive", id="revive", pos=(X0, SPAWN_HEIGHT, -548), rot=(0, 0, 0)))
    # Drums tipped onto the tarmac are lost as well as those in the marsh.
    lv.add(road("Road", pts[:8] + [(470.0, CAUSE_Z)], lost_cargo=True))
    lv.add(causeway())
    lv.add(road("RoadEast", [(620.0, CAUSE_Z)] + pts[8:], lost_cargo=True))
    cargo = cargo_point("CargoPoint", X0, -590)
    lv.add(cargo)
    route_pts = [(X0, -630), (X0, -594), (X0, -560), (X0, -520)] + pts[2:8]
    route_pts += [(480, CAUSE_Z), (520, CAUSE_Z), (560, CAUSE_Z), (600, CAUSE_Z)] + pts[8:15]
    route_pts += [(X1, -400), (X1, SWITCH_Z), (X1, -340), (X1, -290), (X1, -250)] + pts[16:22]
    route_pts += [(600, CAMP_Z), (550, CAMP_Z), (524, CAMP_Z)]
    lv.add(route_object(route_pts))
    lv.add(depot())
    lv.add(switch_zone(X1, SWITCH_Z, 0, prefab="HandOverZone", drums=True))
    lv.add(workshop())
    lv.add(outpost())
    # A restart after the switch: the loading is behind, the outpost's beacon is lit.
    lv.add(restart_point(hide="cargopoint", final="campbeacon"))
    lv.add(destination_zone("destination", (522, 0, CAMP_Z), -90))
    # The arrow shows the loading point first; the loading turns it to the outpost.
    lv.add(stop_point(X0, -590))
    night = Obj("Lamps")
    lamps_along(night, [(X0, -555), (X0, -500)], 6.0, 28, 1, street_lamp_beside, start=14)
    lamps_along(night, pts[8:15], 6.0, 30, -1, street_lamp_beside, start=15)
    lamps_along(night, [(X1, -410), (X1, -240)], 6.0, 30, 1, street_lamp_beside, start=15,
                skip=[(X1 + 7, SWITCH_Z + 2, 14)])
    lamps_along(night, [(620, CAMP_Z), (555, CAMP_Z)], 6.0, 30, 1, street_lamp_beside, start=15)
    lv.add(night)
    scenery = Obj("Scenery")
    woods_along(scenery, [(X0, -545), (X0, -505)], 13, 12, random.Random(11))
    woods_along(scenery, [(X1, -410), (X1, -240)], 16, 14, random.Random(12), skip=[(X1, SWITCH_Z, 30)])
    woods_along(scenery, [(650, CAMP_Z), (560, CAMP_Z)], 14, 13, random.Random(13))
    scenery.add(hill("HillN", 760, -300, 80, 200, 30, yaw=4), hill("HillW", 330, -420, 70, 160, 24, yaw=-8),
                hill("HillS", 560, -680, 220, 60, 20, yaw=3))
    rng = random.Random(14)
    for i in range(14):
        a = rng.uniform(0, 2 * math.pi)
        x, z = 560 + math.cos(a) * rng.uniform(50, 110), -320 + math.sin(a) * rng.uniform(50, 100)
        if abs(z - CAMP_Z) < 20 or abs(x - X1) < 25 or abs(z - CAUSE_Z) < 50 or math.hypot(x - 640, z + 230) < 60:
            continue
        scenery.add(solid_rock("Rock%d" % i, x, z, rng.uniform(1.5, 4), rng, fit=(1.4, 1.2)))
    lv.add(scenery)
    return lv
