"""Level 5, a rainy night: pick the lady up in town, drive her out along the country road to the
airport and drop her at the terminal; then a police car sets off after the truck and the run
goes on past the airport to the depot. The police never catch anyone: they stop behind the truck
when it is close and follow again when it drives on."""
import math
import random

from scene import Obj, box
from world import polyline_arc, road, fence, hill, rock, destination_zone, barracks, tree
from levels.common import level_root, route_object, spawn_point, stop_point
from kit_people import walker
from missions import hazard, route_marker
import passenger
import traffic

TIME = 150
OBJECTIVE = ('Night and rain: pick up the lady waiting in town, drop her at the airport terminal, '
             'then escape from the police and park at the depot.')
# The siren grows louder as the police car nears the truck.
OVERRIDES = {"PoliceCar/Siren": {"DistanceOfObjects": {"target2": "truck1"}}}

PICKUP = (680.0, -840.0)
DROPOFF = (1000.0, -560.0)
DESTINATION = (985.0, -340.0)


def route():
    """The one road of the run, spawn to depot: the town's main street, its bend into the east
    street (the pick-up), the country road north, the airport road (the drop-off) and the escape
    east, north and west to the depot."""
    pts = [(600.0, -965.0), (600.0, -880.0)]
    pts += polyline_arc(640.0, -880.0, 40.0, 180.0, 90.0, 6)[1:]
    pts += [(760.0, -840.0)]
    pts += [(800.0, -825.0), (832.0, -795.0), (848.0, -755.0), (850.0, -700.0), (850.0, -600.0)]
    pts += polyline_arc(890.0, -600.0, 40.0, 180.0, 90.0, 6)[1:]
    pts += [(1080.0, -560.0)]
    pts += polyline_arc(1080.0, -520.0, 40.0, -90.0, 0.0, 6)[1:]
    pts += [(1120.0, -380.0)]
    pts += polyline_arc(1080.0, -380.0, 40.0, 0.0, 90.0, 6)[1:]
    pts += [(965.0, -340.0)]
    return pts


def waypoints(pts):
    """The autopilot's waypoints along the road, about every 20 m, through both zones."""
    out = []
    for (x0, z0), (x1, z1) in zip(pts, pts[1:]):
        n = max(1, int(math.hypot(x1 - x0, z1 - z0) // 20))
        for k in range(n):
            out.append((x0 + (x1 - x0) * k / n, z0 + (z1 - z0) * k / n))
    out = [p for p in out if p[1] > -955 and not (p[0] < 985 and p[1] > -345)]
    out.append(DESTINATION)
    return out


def solid_tree(name, x, z, rng):
    t = tree(name, x, z, rng)
    t.comp("BoxCollider", center=[0, 1.35, 0], size=[0.6, 2.7, 0.6])  # the trunk, in the prefab's size
    return t


def town(rng):
    """Houses along the main street and the east street, lamps and pavements; a side street to
    the west and a lane to the north make the junctions."""
    t = Obj("Town")
    walls = ["HouseWall", "HouseWallBlue", "Barracks"]
    roofs = ["RoofRed", "RoofGrey", "Roof"]
    n = 0
    # Main street (x = 600): houses on both sides, the side street at z = -905 left open
    for z in range(-950, -885, 15):
        if abs(z - (-905)) < 9:
            continue
        for side in (-1, 1):
            h = rng.choice((6, 6, 9))
            t.add(passenger.house("House%d" % n, 600 + side * 12.5, z, 90 if side < 0 else -90, w=11, d=8, h=h,
                                  wall=rng.choice(walls), roof=rng.choice(roofs), rng=rng))
            n += 1
    # East street (z = -840): houses on the north side, the hotel and shops on the south side
    for x in range(665, 760, 16):
        if abs(x - 712) < 9:
            continue  # the lane north
        t.add(passenger.house("House%d" % n, x, -827.5, 180, w=12, d=8, h=rng.choice((6, 9)),
                              wall=rng.choice(walls), roof=rng.choice(roofs), rng=rng))
        n += 1
    t.add(passenger.house("Hotel", PICKUP[0], -856.0, 0, w=22, d=12, h=12, wall="HouseWallBlue", roof="RoofGrey",
                          rng=rng))
    t.add(box("HotelSign", (PICKUP[0], 10.5, -849.9), (10, 1.2, 0.1), "WindowLit", shadows=False))
    for x in (712.0, 736.0):
        t.add(passenger.house("Shop%d" % int(x), x, -853.0, 0, w=14, d=8, h=6, wall=rng.choice(walls),
                              roof="RoofRed", rng=rng))
    for side in (-1, 1):
        t.add(box("PavementMain%d" % (side + 1), (600 + side * 6.6, 0.06, -920), (3.2, 0.12, 80), "Concrete",
                  shadows=False))
    t.add(box("PavementEast", (710, 0.06, -846.4), (110, 0.12, 3.6), "Concrete", shadows=False))
    # Street lamps
    for i, z in enumerate(range(-955, -880, 25)):
        t.add(passenger.street_lamp("LampMain%d" % i, 605.5, z, -90))
        t.add(passenger.street_lamp("LampMainW%d" % i, 594.5, z + 12, 90))
    for i, x in enumerate(range(650, 770, 24)):
        t.add(passenger.street_lamp("LampEast%d" % i, x, -845.5, 0))
    return t


def airport(rng):
    """The terminal south of the airport road with its kerb, pavement and passers-by; the police
    post beside it; the apron with an airliner, the runway and the fence of the airside."""
    a = Obj("Airport")
    a.add(passenger.terminal("Terminal", DROPOFF[0] + 8.5, -587.0, 0))
    a.add(passenger.airliner("Airliner", 1015.0, -650.0, 90))
    a.add(passenger.airliner("Airliner2", 940.0, -660.0, 70))
    a.add(box("Apron", (1000, 0.03, -650), (200, 0.04, 70), "Tarmac", shadows=False))
    a.add(box("Runway", (1000, 0.03, -720), (420, 0.04, 30), "Tarmac", shadows=False))
    for i in range(26):
        a.add(box("RunwayLine%d" % i, (800 + i * 16, 0.06, -720), (8, 0.02, 0.6), "RoadLine", shadows=False))
        for s in (-1, 1):
            a.add(box("RunwayLight%d_%d" % (i, s + 1), (800 + i * 16, 0.25, -720 + s * 15.5), (0.3, 0.3, 0.3),
                      "MarkerGlow" if s < 0 else "SirenBlue", shadows=False))
    a.add(fence("AirsideFence", [(880, -612), (880, -760), (1220, -760), (1220, -612), (1050, -612)], mat="Metal",
                height=2.4))
    # Passers-by on the pavement in front of the terminal, clear of the kerb
    a.add(hazard("Pedestrian", "Traveller1", 981.0, -570.5, 10), hazard("Pedestrian", "Traveller2", 1022.0, -571.0, 200))
    a.add(walker("Walker1", [(972.0, -572.0), (992.0, -572.0)], "Walker"))
    a.add(walker("Walker2", [(1012.0, -573.0), (1034.0, -573.0)], "Walker"))
    # The police post west of the terminal
    post = Obj("PolicePost")
    post.add(passenger.house("PoliceStation", 930.0, -596.0, 0, w=16, d=10, h=6, wall="HouseWall",
                             roof="HouseWallBlue", rng=rng))
    post.add(box("PoliceSign", (930.0, 5.0, -590.9), (7, 1.0, 0.1), "SirenBlue", shadows=False))
    post.add(box("Forecourt", (935.0, 0.04, -580.0), (26, 0.06, 18), "Concrete", shadows=False))
    a.add(post)
    # A car park across the road with parked cars
    a.add(box("CarPark", (960.0, 0.03, -535.0), (60, 0.04, 30), "Tarmac", shadows=False))
    colours = ["BusYellow", "HouseWallBlue", "BarrierRed", "HouseWall", "ArmyCanvas"]
    for i in range(8):
        cx, cz = 938.0 + (i % 4) * 14, -542.0 + (i // 4) * 14
        car = Obj("ParkedCar%d" % i, pos=(cx, 0, cz), rot=(0, 0 if i // 4 == 0 else 180, 0))
        car.comp("BoxCollider", center=[0, 0.8, 0], size=[1.8, 1.6, 4.2])
        car.add(box("Body", (0, 0.7, 0), (1.8, 0.7, 4.2), rng.choice(colours)),
                box("Roof", (0, 1.35, -0.3), (1.6, 0.6, 2.2), "Glass"))
        a.add(car)
    for i, x in enumerate(range(900, 1080, 24)):
        a.add(passenger.street_lamp("Lamp%d" % i, x + 6, -554.5, 180))
    return a


def police():
    """The police car waiting at the post, with its siren and lights; revealed at the drop-off,
    it follows the truck's road to the depot and stops short of it."""
    path = [(940.0, -576.0), (958.0, -561.0), (1080.0, -560.0)]
    path += polyline_arc(1080.0, -520.0, 40.0, -90.0, 0.0, 6)[1:]
    path += [(1120.0, -380.0)]
    path += polyline_arc(1080.0, -380.0, 40.0, 0.0, 90.0, 6)[1:]
    path += [(1045.0, -340.0)]
    car = traffic.police_chase("PoliceCar", path, id="police")
    siren = Obj("Siren", id="siren", pos=(0, 1.8, 0))
    siren.comp("AudioSource", clip="siren", loop=True, volume=0.0)  # DistanceOfObjects starts it
    siren.comp("DistanceOfObjects", target1="police")
    lights = Obj("SirenLights", pos=(0, 1.9, -0.2))
    lights.comp("Animation", clip="IndicatorBlink", clips=["IndicatorBlink"])
    lamps = Obj("Lamps")
    lamps.add(box("Red", (-0.35, 0, 0), (0.5, 0.14, 0.28), "SirenRed", shadows=False),
              box("Blue", (0.35, 0, 0), (0.5, 0.14, 0.28), "SirenBlue", shadows=False))
    lights.add(lamps)
    car.add(siren, lights)
    return car


def depot():
    d = Obj("Depot")
    d.add(barracks("Store1", 975.0, -328.0, 180, w=20, d=9), barracks("Store2", 952.0, -345.0, 90, w=14, d=8,
                                                                       roof="RoofRed"))
    for name, b in (("Store1", (975.0, -328.0, 20, 9)), ("Store2", (952.0, -345.0, 8, 14))):
        d.add(Obj(name + "Solid", pos=(b[0], 1.6, b[1])).comp("BoxCollider", size=[b[2], 3.2, b[3]]))
    d.add(box("Yard", (985.0, 0.03, -340.0), (34, 0.04, 26), "Concrete", shadows=False))
    d.add(fence("DepotFence", [(1000, -327), (1000, -322), (945, -322), (945, -360), (1000, -360), (1000, -353)],
                height=2.2))
    for i, (x, z) in enumerate(((1002, -326), (1002, -354))):
        d.add(passenger.street_lamp("DepotLamp%d" % i, x, z, -90))
    return d


def countryside(pts, rng):
    """Woods and rocks along the country road and the escape road, reflector posts on the bends,
    a hill behind the town."""
    s = Obj("Countryside")
    n = 0
    keep_clear = [(600, -915, 60), (710, -840, 75), (1000, -600, 120), (980, -540, 50), (985, -340, 45),
                  (930, -590, 30), (820, -640, 35), (700, -775, 20)]
    for (x0, z0), (x1, z1) in zip(pts, pts[1:]):
        length = math.hypot(x1 - x0, z1 - z0)
        nx, nz = (z1 - z0) / length, -(x1 - x0) / length
        k = 0.0
        while k < length:
            t = k / length
            for side in (-1, 1):
                off = rng.uniform(11, 24)
                px, pz = x0 + (x1 - x0) * t + nx * side * off, z0 + (z1 - z0) * t + nz * side * off
                if not any(math.hypot(px - a, pz - b) < r for a, b, r in keep_clear):
                    s.add(solid_tree("Tree%d" % n, px, pz, rng))
                    n += 1
            k += rng.uniform(9, 15)
    # Reflector posts on the outside of the bends
    for i, p in enumerate(polyline_arc(890.0, -600.0, 46.0, 180.0, 90.0, 6) +
                          polyline_arc(1080.0, -520.0, 46.0, -90.0, 0.0, 6) +
                          polyline_arc(1080.0, -380.0, 46.0, 0.0, 90.0, 6)):
        s.add(box("Reflector%d" % i, (p[0], 0.5, p[1]), (0.15, 1.0, 0.15), "MarkerGlow", shadows=False))
    for i in range(14):
        a = rng.uniform(0, 2 * math.pi)
        d = rng.uniform(20, 45)
        r = rock("Rock%d" % i, 770 + math.cos(a) * d, -700 + math.sin(a) * d, rng.uniform(1.5, 4), rng)
        s.add(r.comp("SphereCollider", radius=0.5))
    s.add(hill("HillWest", 500.0, -900.0, 90, 140, 22), hill("HillNorth", 760.0, -680.0, 80, 70, 16),
          hill("HillEast", 1200.0, -450.0, 60, 150, 20))
    return s


def build():
    rng = random.Random(5)
    lv = level_root(5)
    pts = route()
    lv.add(spawn_point(600, -950))
    lv.add(road("Road", pts))
    # Junctions: the side street and the lane in town, the road to the villages, the car park
    lv.add(road("SideStreet", [(595.5, -905.0), (560.0, -905.0)], width=7.0))
    lv.add(road("Lane", [(712.0, -835.5), (712.0, -790.0), (690.0, -760.0)], width=6.0))
    lv.add(road("VillageRoad", [(845.5, -650.0), (800.0, -640.0), (760.0, -610.0)], width=7.0))
    lv.add(road("CarParkRoad", [(960.0, -555.5), (960.0, -548.0)], width=8.0))
    lv.add(road("PoliceRoad", [(940.0, -576.0), (958.0, -564.0)], width=7.0))
    lv.add(route_object(waypoints(pts)))
    lv.add(town(rng), airport(rng), depot(), countryside(pts[7:], random.Random(11)))
    # The mission: the drop-off's zone is shown once she is aboard
    lv.add(passenger.pickup("PassengerPickup", "pickup", PICKUP[0], PICKUP[1], 90, "dropoff/zone"))
    lv.add(passenger.dropoff("PassengerDropoff", "dropoff", DROPOFF[0], DROPOFF[1], 90, "police", "policecam"))
    cam = Obj("PoliceCamera", id="policecam", pos=(944.0, 5.0, -545.0), rot=(11, 171, 0), active=False)
    cam.comp("Camera", fieldOfView=50, depth=1, farClipPlane=600)
    lv.add(cam)
    lv.add(police())
    # Route markers chime on the country road and the escape
    marks = Obj("RouteMarkers")
    marks.add(route_marker("Marker1", 850, -680, 0), route_marker("Marker2", 1120, -450, 0))
    lv.add(marks)
    lv.add(destination_zone("destination", (DESTINATION[0], 0, DESTINATION[1]), -90))
    # The guidance arrow shows the way to the airport; the pick-up lies on that way.
    lv.add(stop_point(DROPOFF[0], DROPOFF[1]))
    return lv
