"""Level 10, the last run, on a rainy day: the supply base, the troop camp where four soldiers
board, the lake road, the town with people on its pavements and traffic at its crossroads, the
motor pool where the troops change to a fresh truck, and over the pass to the command post."""
import random

from scene import Obj, box
from world import polyline_arc, road, hill, fence, barrier_gate, destination_zone, water, sand
from levels.common import level_root, route_object, spawn_point, stop_point
from missions import hazard, troop_group, DEEP_WATER_Y
from kit_handovers import switch_checkpoint, switch_zone
from kit_people import walker
from kit_roadside import lane, lane_loop, lamps_along
from kit_scenery import forest, town_house, solid_barracks, solid_rock, solid_tent
import traffic

TIME = 170
OBJECTIVE = ('The last run, in the rain: pick up the four soldiers at the camp, keep clear of the lake and '
             'the people in town, change to the fresh truck at the motor pool and take the troops over the '
             'pass to the command post.')
# The boarding hides the driving camera and controls, as on level 2.
OVERRIDES = {"TroopCamp/Troops": {"ArmySettingInTruck": {"mainCamera": "vehiclecam", "controls": "drivingcontrols"}}}
TROOPS = "level10/troops"

START = [(-700.0, -1010.0), (-700.0, -920.0)]
BEND1 = polyline_arc(-740.0, -920.0, 40.0, 0.0, 90.0, 6)      # north, turning west
CAMP = [(-740.0, -880.0), (-880.0, -880.0)]
BEND2 = polyline_arc(-880.0, -840.0, 40.0, 270.0, 180.0, 6)   # west, turning north
LAKE = [(-920.0, -840.0), (-920.0, -640.0)]
BEND3 = polyline_arc(-880.0, -640.0, 40.0, 180.0, 90.0, 6)    # north, turning east
TOWN = [(-880.0, -600.0), (-660.0, -600.0)]
BEND4 = polyline_arc(-660.0, -560.0, 40.0, 270.0, 360.0, 6)   # east, turning north
PASS = [(-620.0, -560.0, 0.0), (-620.0, -520.0, 0.0), (-620.0, -485.0, 5.0), (-620.0, -445.0, 5.0),
        (-620.0, -410.0, 0.0), (-620.0, -330.0, 0.0)]
CROSS = [(-790.0, -690.0), (-790.0, -510.0)]                   # the town's cross street
BOARDING = (-800.0, -880.0)  # on the crown of the road: the soldiers reach the tailboard
ZONE = (-722.0, -601.5)
POST = (-620.0, -352.0)


def route():
    pts = [(-698.5, -990.0), (-698.5, -935.0)] + lane(BEND1, 1.5)[1:-1]
    pts += [(-755.0, -878.5), (-775.0, -879.8), BOARDING, (-830.0, -878.5), (-866.0, -878.5)] + lane(BEND2, 1.5)[1:-1]
    pts += [(-918.5, -820.0), (-918.5, -780.0), (-918.5, -740.0), (-918.5, -700.0), (-918.5, -655.0)]
    pts += lane(BEND3, 1.5)[1:-1]
    pts += [(-866.0, -601.5), (-830.0, -601.5), (-790.0, -601.5), (-750.0, -601.5), ZONE, (-690.0, -601.5),
            (-672.0, -601.5)] + lane(BEND4, 1.5)[1:-1]
    pts += [(-618.5, -540.0), (-618.5, -500.0), (-618.5, -460.0), (-618.5, -420.0), (-618.5, -385.0), POST]
    return pts


def roads():
    flat = START + BEND1[1:] + CAMP[1:] + BEND2[1:] + LAKE[1:] + BEND3[1:] + TOWN[1:] + BEND4[1:]
    return [road("Road", flat), road("PassRoad", PASS), road("CrossStreet", CROSS)]


def supply_base():
    b = Obj("SupplyBase")
    b.add(solid_barracks("Store", -722, -995, 90, w=16, d=8), solid_barracks("Office", -678, -990, -90, roof="RoofRed"))
    b.add(fence("Fence", [(-670, -960), (-670, -1030), (-730, -1030), (-730, -960)]))
    b.add(fence("GateWallL", [(-730, -960), (-706, -960)]), fence("GateWallR", [(-694, -960), (-670, -960)]))
    b.add(barrier_gate("Gate", -700, -960, 0))
    b.add(traffic.parked("ParkedTruck", "ParkedTruck", -712, -1018), traffic.parked("Trailer", "Trailer", -688, -1018))
    for i in range(4):
        b.add(box("Crates%d" % i, (-684, 0.6, -972 - i * 3), (2.0, 1.2, 2.0), "Crate").comp(
            "BoxCollider", size=[2.0, 1.2, 2.0]))
    return b


def troop_camp():
    c = Obj("TroopCamp")
    # The boarding point on the road; the soldiers wait on its south side.
    c.add(troop_group("Troops", BOARDING[0], BOARDING[1], -90))
    for i, x in enumerate((-770, -785, -815, -830)):
        c.add(solid_tent("Tent%d" % i, x, -912, 0))
    c.add(box("Flagpole", (-800, 5, -925), (0.2, 10, 0.2), "Rim"),
          box("Flag", (-799.2, 9.3, -925), (1.6, 1.0, 0.05), "ArmyGreen", shadows=False))
    c.add(fence("CampFence", [(-760, -900), (-760, -935), (-840, -935), (-840, -900)]))
    return c


def lake():
    lk = Obj("Lake")
    # Deep water beside the road: a wheel off the road on this side goes down the bank, and
    # where the water begins it is a splash and the end.
    cells = [(-945, z) for z in range(-820, -659, 20)] + [(-960, z) for z in range(-800, -679, 20)]
    cells += [(-980, z) for z in range(-780, -719, 20)]
    for i, (x, z) in enumerate(cells):
        lk.add(hazard("DeepWater", "Water%d" % i, x, z, 0, y=DEEP_WATER_Y))
    lk.add(water("LakeWater", -981, -740, 98, 180))
    lk.add(sand("Shore", -965, -740, 80, 200))
    lk.add(hill("EastHill", -870, -745, 50, 120, 24), hill("FarHill", -1060, -760, 60, 160, 35))
    return lk


def town():
    t = Obj("Town")
    walls = ["HouseWall", "HouseWallBlue", "HouseWall", "Barracks"]
    n = 0
    for x in range(-865, -690, 16):
        if abs(x + 790) < 14:
            continue  # the cross street
        for side in (-1, 1):
            if side < 0 and x > -745:
                continue  # the motor pool's yard
            t.add(town_house("House%d" % n, x, -600 + side * 13.5, 0 if side < 0 else 180, walls[n % 4]))
            n += 1
    for side, name in ((-1, "PavementS"), (1, "PavementN")):
        t.add(box(name, (-775, 0.05, -600 + side * 6.8), (190, 0.1, 2.4), "Concrete", shadows=False))
    # People walking up and down the pavements, and two waiting at the bus stop. The south
    # pavement's walker turns before the motor pool's yard, where the fresh truck pulls out.
    t.add(walker("Walker1", [(-860, -593.2), (-805, -593.2)]), walker("Walker2", [(-785, -606.8), (-736, -606.8)]),
          walker("Walker3", [(-760, -593.2), (-700, -593.2)]), walker("Walker4", [(-790 + 6.8, -575), (-790 + 6.8, -530)]))
    t.add(hazard("Pedestrian", "Waiting1", -842, -607.5, 0), hazard("Pedestrian", "Waiting2", -840, -607.8, 20))
    t.add(box("BusStop", (-841, 1.3, -609.5), (4, 2.6, 0.2), "Glass"))
    t.add(lane_loop("TrafficCar", "CarNorth", CROSS, 2.6, 0, rotate=True),
          lane_loop("TrafficCar", "CarSouth", CROSS, 2.6, 2, rotate=True))
    t.add(traffic.on_road("TrafficBus", "Bus", lane([(-690.0, -600.0), (-870.0, -600.0)], 2.7)))
    lamps_along(t, [(-875, -600), (-700, -600)], 6.2, 30, side=1)
    return t


def motor_pool():
    m = Obj("MotorPool")
    m.add(switch_zone(ZONE[0], ZONE[1], 90, prefab="TroopSwitchZone"))
    m.add(solid_barracks("Garage", -722, -622, 0, w=22, d=9), box("Yard", (-715, 0.03, -615), (40, 0.04, 10),
                                                                "Concrete", shadows=False))
    return m


def command_post():
    p = Obj("CommandPost")
    p.add(solid_barracks("HQ", -640, -345, 90, w=16, d=8, roof="RoofRed"), solid_barracks("Radio", -600, -350, -90),
          solid_tent("Tent1", -605, -328, 0), solid_tent("Tent2", -636, -325, 0))
    p.add(box("Mast", (-600, 8, -362), (0.3, 16, 0.3), "Metal").comp("BoxCollider", size=[0.3, 16, 0.3]))
    p.add(fence("Fence", [(-650, -365), (-650, -318), (-590, -318), (-590, -365)]))
    return p


def build():
    rng = random.Random(10)
    lv = level_root(10)
    lv.add(spawn_point(-698.5, -995))
    lv.add(*roads())
    lv.add(route_object(route()))
    lv.add(supply_base(), troop_camp(), lake(), town(), motor_pool(), command_post())
    lv.add(hill("PassWest", -660, -465, 40, 70, 20), hill("PassEast", -580, -462, 40, 80, 24))
    lv.add(switch_checkpoint((-698.5, -995, 0), POST))
    lv.add(destination_zone("destination", (POST[0], 0, POST[1]), 0))
    lv.add(stop_point(*BOARDING))
    scenery = Obj("Scenery")
    skip = [(-700, -990, 45), (-800, -905, 45), (-720, -605, 25), (-620, -345, 35), (-620, -465, 40),
            (-790, -600, 100)]
    forest(scenery, START[1:] + BEND1[1:] + CAMP[1:] + BEND2[1:], 12, 15, rng, skip=skip, depth=2)
    forest(scenery, BEND3 + [(-700, -600)] + BEND4[1:] + [(-620, -380)], 13, 16, rng, skip=skip)
    for i in range(14):
        a = rng.uniform(-1, 1)
        scenery.add(solid_rock("Rock%d" % i, -600 + rng.uniform(8, 60), -600 + i * 15 * a, rng.uniform(1.5, 4), rng))
    lv.add(scenery)
    return lv
