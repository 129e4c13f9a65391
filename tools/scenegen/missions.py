"""Mission pieces a level designer places: route markers, barrier gates, checkposts, the
guidance arrow, hazards, troops and cargo. Each is a prefab; the helpers below place their
instances, and the truck's own pieces (seats, cargo) ride on the gameplay scene's truck."""
from scene import Obj, box, mesh, instance
import effects
import handover
from terrain import WATER_LINE


# --- Prefabs -----------------------------------------------------------------------------------

def route_marker_prefab():
    """Chimes and vanishes when the vehicle drives through."""
    m = Obj("RouteMarker")
    m.comp("BoxCollider", isTrigger=True, center=[0, 2, 0], size=[10, 4, 2])
    m.comp("CheckPointSCollection")
    for i, x in enumerate((-5.2, 5.2)):
        m.add(mesh("Pole%d" % i, "Cylinder", (0.25, 3.2, 0.25), ["MarkerGlow", "MarkerGlow"], pos=(x, 1.6, 0),
                   segments=8, shadows=False))
    m.add(box("Banner", (0, 3.3, 0), (10.6, 0.35, 0.1), "MarkerGlow", shadows=False))
    return m


def _rod(prefix, clips):
    """A striped barrier arm on a pivot at its post; lifted and lowered by its clips."""
    rod = Obj("Rod", id="rod", pos=(-5.4, 1.1, 0))
    rod.comp("Animation", clips=clips, playAutomatically=False)
    for i in range(5):
        rod.add(box("%s%d" % (prefix, i), (1.0 + i * 2.0, 0, 0), (2.0, 0.15, 0.15),
                    "Barrier" if i % 2 == 0 else "BarrierWhite", shadows=False))
    return rod


def barrier_gate_prefab():
    """Lifts while the vehicle passes: "OpenRod" on entry, "CloseRod" on leaving."""
    g = Obj("BarrierGate")
    g.comp("BoxCollider", isTrigger=True, center=[0, 2, 0], size=[11, 4, 16])
    g.comp("CheckPointAtEntrance", gate="rod")
    g.add(box("Post", (-5.6, 0.6, 0), (0.5, 1.2, 0.5), "Concrete"))
    g.add(box("Booth", (-7.5, 1.3, 0), (2.2, 2.6, 2.2), "FuelStationWhite"))
    g.add(_rod("Bar", ["OpenRod", "CloseRod"]))
    return g


def checkpost_prefab():
    """A manned post with its own lift and lower clips, named in the component."""
    p = Obj("CheckPost")
    p.comp("BoxCollider", isTrigger=True, center=[0, 2, 0], size=[11, 4, 18])
    p.comp("liverCheckPost", checkpost="rod", openClip="CheckPostOpen", closeClip="CheckPostClose")
    p.add(box("Post", (-5.6, 0.6, 0), (0.5, 1.2, 0.5), "Concrete"))
    p.add(box("Cabin", (-8.2, 1.5, 0), (3.2, 3.0, 3.2), "ArmyGreen"))
    p.add(box("CabinRoof", (-8.2, 3.15, 0), (3.8, 0.3, 3.8), "RoofGrey"))
    p.add(box("Window", (-6.59, 1.9, 0), (0.05, 0.9, 1.8), "Glass", shadows=False))
    for i, z in enumerate((-3.0, 3.0)):
        p.add(box("Sandbags%d" % i, (-6.4, 0.45, z), (1.0, 0.9, 2.4), "Sand"))
    p.add(_rod("Arm", ["CheckPostOpen", "CheckPostClose"]))
    return p


def guidance_arrow_prefab():
    """The arrow over the vehicle; its forward axis points at the target."""
    a = Obj("GuidanceArrow", tag="arrow")
    a.add(mesh("Head", "Cone", (1.0, 1.2, 0.5), ["MarkerGlow", "MarkerGlow"], pos=(0, 0, 0.9), rot=(90, 0, 0),
               segments=12, shadows=False))
    a.add(mesh("Shaft", "Box", (0.35, 0.2, 1.4), ["MarkerGlow"], pos=(0, 0, -0.3), shadows=False))
    return a


# Hazards sound from where they are: full up close, fading out over a long way.
HEARD_WHERE_IT_IS = dict(spatialBlend=1, minDistance=12, maxDistance=200)


def _trigger(name, size, center_y=2.0, pos=None, id=None):
    t = Obj(name, id=id, pos=pos)
    t.comp("BoxCollider", isTrigger=True, center=[0, center_y, 0], size=list(size))
    return t


def _burst(name, id, clip, parts, sound):
    """An effect to copy: particles that burst out (its clip ends them), with its sound."""
    fx = Obj(name, id=id, active=False)
    fx.comp("Animation", clip=clip, clips=[clip])
    fx.comp("AudioSource", clip=sound, playOnAwake=True, **HEARD_WHERE_IT_IS)
    fx.add(*parts)
    return fx


def landslide_prefab():
    """A stretch of road under a slope: the early trigger shows the rocks, the slide trigger
    drops them with a warning sign and a shake, the last trigger takes the sign down. Along the
    stretch's local z; the rocks sit up the slope on its +x side."""
    l = Obj("LandslideStretch")
    early = _trigger("EarlyTrigger", (14, 4, 4), pos=(0, 0, -30))
    early.comp("LandSlindingTriger", stones="rocks")
    l.add(early)
    rocks = Obj("Rocks", id="rocks", active=False)
    for i in range(6):
        r = Obj("FallingRock%d" % i, pos=(9 + (i % 3) * 2.5, 6 + (i // 3) * 2.0, -6 + i * 2.4))
        r.comp("Rigidbody", mass=400, isKinematic=True)
        r.comp("SphereCollider", radius=1.0)
        r.add(mesh("Mesh", "Sphere", (2, 1.6, 2), ["Rock"], segments=7))
        rocks.add(r)
    rocks.add(box("Slope", (14, 2.5, 0), (10, 5, 26), "Dirt", rot=(0, 0, 25)))
    l.add(rocks)
    slide = _trigger("SlideTrigger", (14, 4, 3), pos=(0, 0, -10))
    slide.comp("LandSliding", RockParnet="rocks", Warning="warning")
    l.add(slide)
    sign = Obj("WarningSign", id="warning", pos=(-6, 0, -14), active=False)
    sign.add(box("Pole", (0, 1.2, 0), (0.15, 2.4, 0.15), "Rim"))
    sign.add(box("Board", (0, 2.6, 0), (1.4, 1.2, 0.08), "BarrierRed", shadows=False))
    l.add(sign)
    remove = _trigger("RemoveTrigger", (14, 4, 3), pos=(0, 0, 24))
    remove.comp("RemoveWarning", warning="warning")
    l.add(remove)
    return l


def exploding_stone_prefab():
    """A stone that blows up when the cab hits it; its explosion and sound come with it."""
    st = Obj("ExplodingStone")
    st.comp("Rigidbody", mass=800, isKinematic=True)
    st.comp("SphereCollider", radius=1.2)
    st.comp("StoneHit", explosion="explosion")
    st.add(mesh("Mesh", "Sphere", (2.4, 2.0, 2.4), ["StoneDay"], segments=8))
    st.add(_burst("Explosion", "explosion", "ExplosionBurst", effects.explosion(), "whoosh"))
    st.add(Obj("ExplosionSound").comp("AudioSource", clip="explosion", **HEARD_WHERE_IT_IS))
    return st


def pedestrian_prefab():
    """A walker who falls ("death") when run over."""
    p = Obj("Pedestrian")
    p.comp("BoxCollider", isTrigger=True, center=[0, 0.9, 0], size=[0.8, 1.8, 0.8])
    p.comp("Animation", clips=["death"], playAutomatically=False)
    p.comp("CharacterAnimScript")
    p.add(box("Legs", (0, 0.45, 0), (0.45, 0.9, 0.3), "ArmyGreen"))
    p.add(box("Torso", (0, 1.25, 0), (0.55, 0.7, 0.32), "HouseWallBlue"))
    p.add(mesh("Head", "Sphere", (0.3, 0.3, 0.3), ["Sand"], pos=(0, 1.75, 0), segments=8))
    return p


def pedestrian_zone_prefab():
    """A crossing in use: driving onto it fails the level at once."""
    z = Obj("PedestrianZone")
    z.comp("BoxCollider", isTrigger=True, center=[0, 1.5, 0], size=[9, 3, 4])
    z.comp("collideWithHumen")
    for i in range(5):
        z.add(box("Stripe%d" % i, (-3.6 + i * 1.8, 0.04, 0), (0.8, 0.02, 3.6), "RoadLine", shadows=False))
    return z


def deep_water_prefab():
    """Deep water beside the road; driving in splashes and fails the level. It stands in a lake
    or river, whose own water shows it (a surface of its own would lay a second, darker layer)."""
    w = Obj("DeepWater")
    w.comp("BoxCollider", isTrigger=True, center=[0, 0.5, 0], size=[20, 2, 20])
    w.comp("CollisiionDetection", WaterSplash="splash")
    w.add(_burst("Splash", "splash", "SplashBurst", effects.splash(), "splash"))
    return w


def obstacle_prefab():
    """An obstacle ("hurdle") with a loose crate beside it: the crate bumps and, touching the
    obstacle, counts as a dropped load."""
    o = Obj("Obstacle")
    beam = Obj("Beam", tag="hurdle", pos=(0, 0.5, 0))
    beam.comp("BoxCollider", size=[4, 1, 0.6])
    beam.add(box("Mesh", (0, 0, 0), (4, 1, 0.6), "BarrierRed"))
    o.add(beam)
    o.add(Obj("Colliding").comp("AudioSource", clip="bump", spatialBlend=1, minDistance=6, maxDistance=60))
    crate = Obj("Crate", pos=(0, 0.6, 3))
    crate.comp("Rigidbody", mass=80)
    crate.comp("BoxCollider", size=[1.2, 1.2, 1.2])
    crate.comp("Colliding")
    crate.add(box("Mesh", (0, 0, 0), (1.2, 1.2, 1.2), "Crate"))
    sensor = Obj("DropSensor")
    sensor.comp("BoxCollider", isTrigger=True, size=[1.4, 1.4, 1.4])
    sensor.comp("ObjectDropScript", objectDrop="dropsound")
    sensor.add(Obj("DropSound", id="dropsound").comp("AudioSource", clip="level_fail"))
    crate.add(sensor)
    o.add(crate)
    return o


# --- Troops and cargo --------------------------------------------------------------------------

# Where the truck stands once its body touches a boarding or loading point's volume, in the
# point's own frame (+z along the road): the volume's back edge at z = -1, the truck's "Bus"
# collider reaching 2.1 m ahead of the truck's origin.
TRUCK_STOP_Z = -3.1
# The truck-side boarding places, in the truck's frame.
CLIMB_AT = (0, 1.5, -4.5)   # behind the tailboard
SEATS_AT = (0, 2.0, -1.6)   # on the bed


def soldier(name, id, pos, rot=None, tag="ArmyPerson", path=None, walking=False, active=True):
    """A soldier who walks his path with the waypoint mover ("walk"), climbs ("climb") and is
    hidden when he sits; a kinematic body lets the truck's triggers see him."""
    s = Obj(name, id=id, tag=tag, pos=pos, rot=rot, active=active)
    s.comp("Rigidbody", mass=80, isKinematic=True)
    s.comp("BoxCollider", center=[0, 0.9, 0], size=[0.6, 1.8, 0.6])
    s.comp("WaypointMover", enabled=walking, path=path, speed=2.0, turnSpeed=360)
    s.comp("Animation", clips=["walk", "climb"], clip="walk", playAutomatically=walking)
    body = Obj("Body")
    for side, x in (("L", -0.13), ("R", 0.13)):
        leg = Obj("Leg" + side, pos=(x, 0.9, 0))
        leg.add(box("Mesh", (0, -0.45, 0), (0.2, 0.9, 0.24), "ArmyGreen"))
        body.add(leg)
    body.add(box("Torso", (0, 1.25, 0), (0.5, 0.7, 0.3), "ArmyCanvas"))
    body.add(mesh("Head", "Sphere", (0.28, 0.28, 0.28), ["Sand"], pos=(0, 1.75, 0), segments=8))
    body.add(box("Helmet", (0, 1.86, 0), (0.34, 0.12, 0.34), "ArmyGreen"))
    s.add(body)
    return s


def seated_soldier(name, id, pos, yaw):
    """A soldier model on a bench in the truck, shown when a walking one sits down."""
    s = Obj(name, id=id, pos=pos, rot=(0, yaw, 0), active=False)
    s.add(box("Torso", (0, 0.55, 0), (0.5, 0.7, 0.3), "ArmyCanvas"))
    s.add(box("Thighs", (0, 0.2, 0.2), (0.45, 0.2, 0.45), "ArmyGreen"))
    s.add(mesh("Head", "Sphere", (0.28, 0.28, 0.28), ["Sand"], pos=(0, 1.05, 0), segments=8))
    s.add(box("Helmet", (0, 1.16, 0), (0.34, 0.12, 0.34), "ArmyGreen"))
    return s


def _path(name, id, points):
    return Obj(name, id=id).comp("WaypointPath", points=[list(p) for p in points])


def troop_group_prefab():
    """Four soldiers beside the road and the boarding point they watch for. Driving the truck
    into the point starts the boarding: the cut-scene camera shows them walk to the back of the
    truck one a second, climb and take their seats. Its frame: the point on the road, +z along
    it, the soldiers on the -x side."""
    g = Obj("TroopGroup")
    soldiers = []
    climb_z = TRUCK_STOP_Z + CLIMB_AT[2]
    for k in range(4):
        post = (-8.0, 0, -2.0 - 1.4 * k)
        # Paths are in the group's frame: out to the road side, then across behind the truck.
        path = _path("Path%d" % k, "troopath%d" % k, [(-3.2, 0, climb_z - 0.3), (0.0, 0, climb_z - 0.3)])
        g.add(path)
        soldiers.append(soldier("Soldier%d" % k, "soldier%d" % k, post, rot=(0, 120, 0), path="troopath%d" % k))
    g.add(*soldiers)
    point = Obj("BoardingPoint", id="boardingpoint")
    point.comp("BoxCollider", isTrigger=True, center=[0, 2, 0], size=[8, 4, 2])
    point.comp("MeshRenderer", mesh="Box", size=[7, 0.02, 2], materials=["Destination"], castShadows=False)
    point.comp("parkingAtPoint")
    g.add(point)
    cam = Obj("BoardingCamera", id="boardingcam", pos=(-13, 5.5, -15), rot=(14, 55, 0), active=False)
    cam.comp("Camera", fieldOfView=55, depth=1, farClipPlane=700)
    cam.comp("AudioListener")  # the driving camera, and its ears, are hidden while it shows
    g.add(cam)
    g.comp("ArmySettingInTruck", OtherCamera="boardingcam", armyPerson=["soldier%d" % k for k in range(4)])
    return g


def troop_seats(army_scripts):
    """The truck's side of a boarding: the climbing trigger ("1") behind the tailboard, the path
    up onto the bed, the seat trigger ("SetAnim") and four seated models. `army_scripts` is the
    per-level list of boardings (None where a level has none)."""
    r = Obj("TroopSeats")
    seats = ["troopseat%d" % k for k in range(4)]
    climb = Obj("ClimbTrigger", tag="1", pos=CLIMB_AT)
    climb.comp("BoxCollider", isTrigger=True, size=[3.2, 3.0, 1.6])
    climb.comp("ChangeAnimation", paths=[None, "troopseatpath"], armyScript=army_scripts, handbrake="handbrake",
               armyPersonsTruck1=seats)
    sit = Obj("SeatTrigger", tag="SetAnim", pos=SEATS_AT)
    sit.comp("BoxCollider", isTrigger=True, size=[2.0, 2.0, 0.8])
    sit.comp("ChangeAnimation", paths=[None, "troopseatpath"], armyScript=army_scripts, handbrake="handbrake",
             armyPersonsTruck1=seats)
    path = _path("SeatPath", "troopseatpath", [(0, 1.5, -3.9), (0, 1.5, SEATS_AT[2])])
    r.add(climb, sit, path)
    for k in range(4):
        side = -1 if k % 2 == 0 else 1
        r.add(seated_soldier("Seated%d" % k, seats[k], (side * 0.75, 1.5, -0.6 - 1.1 * (k // 2)), -side * 90))
    return r


# The truck's bed: its floor's top in the truck's frame, and the cover over it that is taken off
# while a load rides, so the load can be seen.
BED_FLOOR = 1.475
BED_COVERS = ["Body/CanvasSides", "Body/CanvasRoof", "Body/CanvasFlap"] + ["Body/Bow%d" % k for k in range(4)]


def _piece(name, pos, size, mass):
    """A loose piece of cargo: a body of its own on the bed that reports touching a "cargofall"
    surface. Continuous collision keeps it from passing through the thin side walls in a crash."""
    p = Obj(name, pos=pos)
    p.comp("Rigidbody", mass=mass, drag=0.02, angularDrag=0.2, continuousCollision=True)
    p.comp("BoxCollider", size=list(size))
    p.comp("CargoFallScript")
    return p


def _drum(name, x, z):
    d = _piece(name, (x, BED_FLOOR + 0.455, z), (0.58, 0.9, 0.58), 30)
    d.add(mesh("Mesh", "Cylinder", (0.58, 0.9, 0.58), ["BarrierRed", "Metal"], segments=12))
    d.add(box("Band", (0, 0.18, 0), (0.6, 0.05, 0.6), "Metal", shadows=False))
    return d


def _log(name, x, y, z, d, length):
    # Every log of a row stands as high as the row, so the next row lies level on it.
    l = _piece(name, (x, y + LOG_ROW / 2, z), (d - 0.01, LOG_ROW, length), 40)
    l.add(mesh("Mesh", "Cylinder", (d, length, d), ["TreeTrunk", "Dirt"], rot=(90, 0, 0), segments=10))
    return l


LOG_ROW = 0.44
# Logs on the bed: four side by side on the floor, three on top; (x, diameter, length, z shift).
LOG_ROWS = (((-0.705, 0.45, 4.5, 0.05), (-0.235, 0.44, 4.3, -0.1), (0.235, 0.45, 4.6, 0.1), (0.705, 0.43, 4.4, 0.0)),
            ((-0.47, 0.42, 4.2, -0.05), (0.0, 0.44, 4.5, 0.05), (0.47, 0.41, 4.3, -0.15)))


def truck_cargo():
    """The cargo the truck can carry, hidden until a level loads it: drums (level 3), wood logs
    (level 8), the side walls that keep it on the bed, and the "point" marker that loading
    points see. Each piece rides loose on the bed (`LooseCargo`) and reports touching a
    "cargofall" surface."""
    c = Obj("Cargo")
    drums = Obj("Drums", id="truckdrums", active=False)
    walls = ["sidecollider%d" % n for n in (1, 2, 3)]
    drums.comp("LooseCargo", covers=BED_COVERS, walls=walls)
    for i in range(6):
        drums.add(_drum("Drum%d" % i, -0.5 + 1.0 * (i % 2), -0.35 - 0.72 * (i // 2)))
    logs = Obj("WoodLogs", id="trucklogs", active=False)
    logs.comp("LooseCargo", covers=BED_COVERS, walls=walls)
    n = 0
    for r, row in enumerate(LOG_ROWS):
        for x, d, length, dz in row:
            logs.add(_log("Log%d" % n, x, BED_FLOOR + 0.005 + r * LOG_ROW, -1.2 + dz, d, length))
            n += 1
    c.add(drums, logs)
    # Walls as high as the drop sides, inside them and thick enough to hold in a crash.
    h = 0.5
    for n, (pos, size) in enumerate((((-1.12, BED_FLOOR + h / 2, -1.35), (0.16, h, 4.9)),
                                     ((1.12, BED_FLOOR + h / 2, -1.35), (0.16, h, 4.9)),
                                     ((0, BED_FLOOR + h / 2, -3.72), (2.4, h, 0.16))), 1):
        wall = Obj("SideWall%d" % n, id="sidecollider%d" % n, pos=pos, active=False)
        wall.comp("BoxCollider", size=list(size))
        c.add(wall)
    point = Obj("CargoMarker", tag="point", pos=(0, 1.5, -1.35))
    point.comp("BoxCollider", isTrigger=True, size=[1.0, 1.0, 1.0])
    c.add(point)
    return c


def cargo_point_prefab():
    """The loading point: drums wait beside the road and a soldier waves the truck in; the
    truck's "point" marker reaching the volume loads the drums (level 3). Frame: the point on the
    road, +z along it."""
    p = Obj("CargoLoadingPoint")
    p.comp("BoxCollider", isTrigger=True, center=[0, 2, TRUCK_STOP_Z + 1.0], size=[6, 4, 2])
    p.comp("SetCargoOntrucks", drums_on_truck2="waitingdrums", glow="loadglow", Calling_person="caller")
    glow = Obj("Glow", id="loadglow")
    glow.comp("MeshRenderer", mesh="Box", size=[8, 0.02, 12], materials=["Destination"], castShadows=False)
    p.add(glow)
    waiting = Obj("WaitingDrums", id="waitingdrums", pos=(7, 0, TRUCK_STOP_Z))
    for i in range(6):
        waiting.add(mesh("Drum%d" % i, "Cylinder", (0.58, 0.9, 0.58), ["BarrierRed", "Metal"],
                         pos=(0.65 * (i % 3), 0.45, 0.7 * (i // 3)), segments=12))
    p.add(waiting)
    caller = Obj("CallingPerson", id="caller", pos=(5, 0, TRUCK_STOP_Z + 5), rot=(0, -90, 0))
    caller.comp("Animator", controller="CallingPerson")
    caller.add(box("Legs", (0, 0.45, 0), (0.45, 0.9, 0.3), "ArmyGreen"))
    caller.add(box("Torso", (0, 1.25, 0), (0.55, 0.7, 0.32), "ArmyCanvas"))
    caller.add(mesh("Head", "Sphere", (0.3, 0.3, 0.3), ["Sand"], pos=(0, 1.75, 0), segments=8))
    arm = Obj("ArmR", pos=(0.3, 1.55, 0), rot=(0, 0, 150))
    arm.add(box("Mesh", (0, -0.35, 0), (0.14, 0.7, 0.14), "ArmyCanvas"))
    caller.add(arm)
    p.add(caller)
    return p


def parked_troop_truck_prefab():
    """A truck parked at a camp that soldiers board on their own: they walk to it, climb and
    sit, and it stays where it is. Frame: the truck's."""
    t = Obj("ParkedTroopTruck")
    t.add(instance("ArmyTruckModel", name="Model"))
    seats = ["parkedseat%d" % k for k in range(2)]
    climb = Obj("ClimbTrigger", tag="1", pos=CLIMB_AT)
    climb.comp("BoxCollider", isTrigger=True, size=[3.2, 3.0, 1.6])
    climb.comp("NewChangeAnimationInTruck", paths=[None, "parkedseatpath"], armyPersonsTruck1=seats)
    sit = Obj("SeatTrigger", tag="SetAnim", pos=SEATS_AT)
    sit.comp("BoxCollider", isTrigger=True, size=[2.0, 2.0, 0.8])
    sit.comp("NewChangeAnimationInTruck", paths=[None, "parkedseatpath"], armyPersonsTruck1=seats)
    t.add(climb, sit, _path("SeatPath", "parkedseatpath", [(0, 1.5, -3.9), (0, 1.5, SEATS_AT[2])]))
    for k in range(2):
        side = -1 if k % 2 == 0 else 1
        t.add(seated_soldier("Seated%d" % k, seats[k], (side * 0.75, 1.5, -0.6), -side * 90))
    # Two soldiers of the camp, already on their way in the truck's frame.
    for k in range(2):
        path = _path("WalkIn%d" % k, "parkedpath%d" % k, [(6, 0, -5.0), (0, 0, -5.0)])
        t.add(path, soldier("CampSoldier%d" % k, "campsoldier%d" % k, (14 + 4 * k, 0, -9 - 3 * k),
                            path="parkedpath%d" % k, walking=True))
    return t


def troop_group(name, x, z, yaw=0):
    return instance("TroopGroup", name=name, id="troops", pos=(x, 0, z), rot=(0, yaw, 0))


def cargo_point(name, x, z, yaw=0):
    return instance("CargoLoadingPoint", name=name, id="cargopoint", pos=(x, 0, z), rot=(0, yaw, 0))


def prefabs():
    """Every mission prefab by file name."""
    return {"RouteMarker": route_marker_prefab(), "BarrierGate": barrier_gate_prefab(),
            "CheckPost": checkpost_prefab(), "GuidanceArrow": guidance_arrow_prefab(),
            "LandslideStretch": landslide_prefab(), "ExplodingStone": exploding_stone_prefab(),
            "Pedestrian": pedestrian_prefab(), "PedestrianZone": pedestrian_zone_prefab(),
            "DeepWater": deep_water_prefab(), "Obstacle": obstacle_prefab(),
            "TroopGroup": troop_group_prefab(), "CargoLoadingPoint": cargo_point_prefab(),
            "ParkedTroopTruck": parked_troop_truck_prefab(),
            "VehicleSwitchZone": vehicle_switch_zone_prefab(), "TrailerCoupling": trailer_coupling_prefab()}


# --- Instances ---------------------------------------------------------------------------------

def route_marker(name, x, z, yaw):
    return instance("RouteMarker", name=name, pos=(x, 0, z), rot=(0, yaw, 0))


def checkpost(name, x, z, yaw):
    return instance("CheckPost", name=name, pos=(x, 0, z), rot=(0, yaw, 0))


def hazard(prefab, name, x, z, yaw=0, y=0):
    return instance(prefab, name=name, pos=(x, y, z), rot=(0, yaw, 0))


# A deep-water hazard's y in a lake or river (world.water, kit_scenery.river): its surface just
# under the water's.
DEEP_WATER_Y = WATER_LINE - 0.06


def guidance_arrow():
    """The arrow, to ride on a vehicle above its cab."""
    return instance("GuidanceArrow", name="GuidanceArrow", pos=(0, 4.6, 1.0))


def arrow_handler():
    """Aims the arrow: each level's "stop", then its "destination"."""
    return Obj("GuidanceArrowHandler", id="arrowhandler").comp(
        "ArrowHandlerScript", Stop=["level%d/stop" % n for n in range(1, 11)],
        Destination=["level%d/destination" % n for n in range(1, 11)])


def with_camera_shake(rig):
    """The driving camera shakes when a landslide starts."""
    def visit(o):
        if o.id == "vehiclecam":
            o.comp("CameraShake")
        for c in o.children:
            visit(c)
    visit(rig)
    return rig


# --- Vehicle hand-overs ------------------------------------------------------------------------

def vehicle_switch_zone_prefab():
    """The workshop where the first truck is left: parked in the zone until the bar is full, it
    stays there while a cut-scene truck pulls out from beside the road to the second truck's
    place (its animator ends in "End"), and the second truck takes over. Frame: the zone on the
    road, +z along it; the second truck waits 16 m ahead."""
    z = Obj("VehicleSwitchZone")
    zone = Obj("Zone", id="zone")
    zone.comp("BoxCollider", isTrigger=True, center=[0, 2, 0], size=[8, 4, 12])
    zone.comp("MeshRenderer", mesh="Box", size=[7, 0.02, 11], materials=["Destination"], castShadows=False)
    zone.comp("SwitchToTruck", FakeCar="fakecar", FakeCar2="secondtruck", FinalParking="finalparking",
              playerDot="playerdot", closeGate="closegate", openGate="opengate", ParkingCamera="parkingcam")
    fake = Obj("FakeCar", id="fakecar", active=False, pos=(6.5, 0, 0), rot=(0, -20, 0))  # the clip's start
    fake.comp("Animator", controller="SwitchCutScene", enabled=False)
    fake.add(instance("ArmyTruckModel", name="Model"))
    zone.add(fake)
    z.add(zone)
    z.add(handover.army_truck("SecondTruck", "secondtruck", (0, 1.2, 16)))
    cam = Obj("ParkingCamera", id="parkingcam", active=False, pos=(12, 6, -6), rot=(20, -60, 0))
    cam.comp("Camera")
    z.add(cam)
    final = Obj("FinalParking", id="finalparking", active=False, pos=(0, 0, 40))
    final.add(box("Beacon", (6, 3.5, 0), (0.4, 7, 0.4), "MarkerGlow", shadows=False))
    # Shown at the switch (and at a restart after it): the arrow turns to the destination.
    final.add(Obj("ArrowToDestination").comp("enableSelectedTruck"))
    z.add(final)
    z.add(Obj("PlayerDot", id="playerdot", active=False, pos=(0, 30, 16)).add(
        box("Dot", (0, 0, 0), (3, 0.2, 3), "MarkerGlow", shadows=False)))
    z.add(Obj("OpenGate", id="opengate", pos=(-6, 0, -8)).add(box("Bar", (0, 1.2, 0), (0.3, 2.4, 0.3), "BarrierRed")))
    z.add(Obj("CloseGate", id="closegate", active=False, pos=(0, 0, -8)).add(
        box("Bar", (0, 1.2, 0), (9, 0.3, 0.3), "BarrierRed", shadows=False)))
    return z


def trailer_coupling_prefab():
    """A trailer parked across the road's end of the yard: the tractor's "Joint" collider
    touching the coupling swaps tractor and trailer for the combined truck. Frame: the coupling
    on the road, +z along it; the combined truck stands 10 m ahead."""
    c = Obj("TrailerCoupling")
    # What stands before the coupling; a restart after the hand-over begins with the combined truck.
    c.comp("CheckPointScript", StartTruck="beforecoupling", EndTruck="combined", FinalPostion="trailerparking")
    before = Obj("BeforeCoupling", id="beforecoupling")
    joint = Obj("Coupling", id="coupling")
    joint.comp("BoxCollider", isTrigger=True, center=[0, 1.5, 0], size=[6, 3, 3])
    joint.comp("JointScript", Back="trailer", cameraView="couplingview", FrontPos="frontpos",
               FinalTruck="combined", ParkingPosition="trailerparking")
    before.add(joint)
    import vehicles
    before.add(Obj("Trailer", id="trailer", pos=(0, 0, 6)).add(vehicles.trailer_look()))
    before.add(Obj("FrontPos", id="frontpos", pos=(0, 1.2, -4)))
    before.add(Obj("Chekpoint", pos=(0, 0, -2)).add(
        box("Flag", (5, 1.5, 0), (0.2, 3, 0.2), "MarkerGlow", shadows=False)))
    c.add(before)
    combined = handover.army_truck("CombinedTruck", "combined", (0, 1.2, 10))
    combined.add(Obj("TowedTrailer", pos=(0, 0, -8)).add(vehicles.trailer_look()))
    c.add(combined)
    c.add(Obj("CouplingView", id="couplingview", active=False, pos=(10, 5, 0), rot=(15, -70, 0)))
    park = Obj("TrailerParking", id="trailerparking", active=False, pos=(0, 0, 70))
    park.add(box("Beacon", (6, 3.5, 0), (0.4, 7, 0.4), "MarkerGlow", shadows=False))
    c.add(park)
    return c


def vehicle_switch_zone(x, z):
    return instance("VehicleSwitchZone", name="VehicleSwitchZone", pos=(x, 0, z))
