"""The player vehicles, their input objects, the driving camera, the minimap and the intro
cameras."""
from scene import Obj, box, mesh
from ui import DARK, panel

# Objects on this layer are drawn by the minimap only: the driving camera leaves it out.
MAP_LAYER = 8
MAP_TEXTURE = "MiniMap"

def wheel(name, x, y, z, radius, steer):
    w = Obj(name, pos=(x, y, z))
    # The truck preset sets the springs and grip for the body's mass at start-up.
    w.comp("WheelCollider", radius=radius, mass=60, suspensionDistance=0.35)
    tyre = Obj("Mesh")
    tyre.add(mesh("Tyre", "Cylinder", (radius * 2, 0.42, radius * 2), ["Tyre", "Rim"], rot=(0, 0, 90), segments=16))
    tyre.add(mesh("Hub", "Cylinder", (radius * 0.9, 0.44, radius * 0.9), ["Rim", "Rim"], rot=(0, 0, 90), segments=10))
    w.add(tyre)
    return w, steer


def army_truck():
    """The army truck prefab. It refers to nothing outside itself, so every scene that shows the
    truck (gameplay, showroom, traffic) instances the same file; "engine", "brakelights",
    "frontlight", "indicatorl" and "indicatorr" are the parts a scene may wire to."""
    t = Obj("ArmyTruck", tag="Player")
    t.comp("Rigidbody", mass=7500, drag=0.05, angularDrag=0.3)
    wheels = []
    r = 0.55
    for label, x, z, steer in (("FL", -1.12, 2.55, True), ("FR", 1.12, 2.55, True), ("ML", -1.12, -1.3, False),
                               ("MR", 1.12, -1.3, False), ("RL", -1.12, -2.7, False), ("RR", 1.12, -2.7, False)):
        w, s = wheel("Wheel" + label, x, 0.75, z, r, steer)
        wheels.append((w, s))
        t.add(w)
    t.comp("VehicleController", preset="Truck", maxSpeed=75, centerOfMassOffset=[0, -0.25, 0.2])
    t.comp("SpeedReporter")
    t.comp("BusEngineSoundHandler", busEngineSound="engine")
    t.comp("EngineRevs")
    t.comp("CarDustParticle", p1="dust1", p2="dust2")
    # Colliders: the body and the cab, both the player vehicle's
    t.add(Obj("BodyCollider", tag="Bus", pos=(0, 1.55, -0.7)).comp("BoxCollider", size=[2.45, 1.7, 5.6]))
    t.add(Obj("CabCollider", tag="Car", pos=(0, 1.75, 2.75)).comp("BoxCollider", size=[2.35, 1.9, 2.1]))
    # The coupling point behind the bed: a trailer's coupling reacts to it.
    t.add(Obj("JointCollider", tag="Joint", pos=(0, 1.3, -3.95)).comp("BoxCollider", size=[0.8, 0.5, 0.3]))
    body = Obj("Body")
    body.add(box("Chassis", (0, 0.95, 0), (2.1, 0.35, 7.6), "Tyre"))
    body.add(box("Cab", (0, 1.85, 2.75), (2.35, 1.6, 2.0), "ArmyGreen"))
    body.add(box("Hood", (0, 1.35, 3.95), (2.1, 0.75, 0.6), "ArmyGreen"))
    body.add(box("Windshield", (0, 2.15, 3.76), (2.0, 0.7, 0.05), "Glass", shadows=False))
    body.add(box("SideWindowL", (-1.18, 2.15, 2.8), (0.05, 0.6, 1.0), "Glass", shadows=False))
    body.add(box("SideWindowR", (1.18, 2.15, 2.8), (0.05, 0.6, 1.0), "Glass", shadows=False))
    body.add(box("Bumper", (0, 1.05, 4.3), (2.4, 0.3, 0.2), "Rim"))
    body.add(box("Bed", (0, 1.3, -1.35), (2.45, 0.35, 4.9), "ArmyGreen"))
    body.add(box("Canvas", (0, 2.25, -1.35), (2.45, 1.6, 4.8), "ArmyCanvas"))
    body.add(box("CanvasRoof", (0, 3.1, -1.35), (2.3, 0.12, 4.8), "ArmyCanvas"))
    body.add(box("TailBoard", (0, 1.7, -3.78), (2.45, 0.5, 0.08), "ArmyGreen"))
    for side, x in (("L", -1.24), ("R", 1.24)):
        body.add(box("Fender" + side, (x, 1.3, 2.55), (0.28, 0.15, 1.3), "ArmyGreen"))
        body.add(box("Mirror" + side, (x * 1.1, 2.35, 3.5), (0.12, 0.35, 0.2), "Tyre"))
    t.add(body)
    lights = Obj("Lights")
    front = Obj("FrontLight", id="frontlight", tag="FrontLight", active=False)
    front.add(box("HeadL", (-0.8, 1.4, 4.27), (0.35, 0.25, 0.05), "HeadLight", shadows=False))
    front.add(box("HeadR", (0.8, 1.4, 4.27), (0.35, 0.25, 0.05), "HeadLight", shadows=False))
    lights.add(front)
    # Each indicator blinks its front and rear lamps while shown.
    for side, x, tag in (("L", -1.0, "BL_Indicator"), ("R", 1.0, "BR_Indicator")):
        ind = Obj("Indicator" + side, id="indicator" + side.lower(), tag=tag, active=False)
        ind.comp("Animation", clip="IndicatorBlink", clips=["IndicatorBlink"])
        lamps = Obj("Lamps")
        lamps.add(box("Front", (x * 1.12, 1.4, 4.25), (0.18, 0.14, 0.06), "Indicator", shadows=False))
        lamps.add(box("Rear", (x * 1.16, 1.2, -3.83), (0.12, 0.18, 0.05), "Indicator", shadows=False))
        ind.add(lamps)
        lights.add(ind)
    brake = Obj("BrakeLights", id="brakelights", active=False)
    brake.add(box("BrakeL", (-0.95, 1.2, -3.83), (0.3, 0.18, 0.05), "BrakeLight", shadows=False))
    brake.add(box("BrakeR", (0.95, 1.2, -3.83), (0.3, 0.18, 0.05), "BrakeLight", shadows=False))
    lights.add(brake)
    t.add(lights)
    t.add(map_marker())
    t.add(Obj("EngineSound", id="engine", pos=(0, 1.4, 3.5)).comp(
        "AudioSource", clip="engine_hum", loop=True, playOnAwake=True, volume=0.0))
    for n, x in ((1, -1.1), (2, 1.1)):
        dust = Obj("Dust%d" % n, id="dust%d" % n, pos=(x, 0.35, -4.2), active=False)
        for k, (dx, dy, dz, s) in enumerate(((0, 0, 0, 0.7), (0.25, 0.15, -0.6, 0.9), (-0.2, 0.3, -1.3, 1.1))):
            dust.add(mesh("Puff%d" % k, "Sphere", (s, s * 0.7, s), ["Dust"], pos=(dx, dy, dz), shadows=False,
                          segments=7))
        t.add(dust)
    return t


def map_marker():
    """The player's marker on the minimap, high over the vehicle so the map camera sees it above
    everything; the minimap camera follows the object tagged "mapfollow"."""
    m = Obj("MapFollow", tag="mapfollow", pos=(0, 30, 0))
    m.add(mesh("Dot", "Cylinder", (7, 0.2, 7), ["BrakeLight"], shadows=False, segments=20))
    m.add(box("Nose", (0, 0, 4.5), (2.4, 0.2, 4), "BrakeLight", shadows=False))
    for part in m.children:
        part.layer = MAP_LAYER
    return m


def minimap_camera():
    """Looks straight down, north up, from 350 m over the player's marker into the "MiniMap"
    texture; the level's fog would wash it out at that height."""
    cam = Obj("MiniMapCamera", id="minimapcam", pos=(0, 350, 0), rot=(90, 0, 0))
    cam.comp("Camera", orthographic=True, orthographicSize=85, nearClipPlane=1, farClipPlane=600, depth=-1,
             clearFlags="SolidColor", backgroundColor=[0.2, 0.27, 0.2, 1], targetTexture=MAP_TEXTURE,
             targetSize=[256, 256], fog=False)
    cam.comp("followMiniMap")
    return cam


def minimap_panel():
    """The minimap on the driving screen: the map texture in a rounded frame, under the fuel gauge."""
    frame = panel("MiniMapFrame", id="minimapframe", color=DARK, raycast=False, sprite="ui_panel", anchor=(1, 1),
                  pivot=(1, 1), pos=(-96, -106), size=(150, 150))
    frame.add(panel("MiniMap", id="minimap", color=[1, 1, 1, 1], raycast=False, sprite=MAP_TEXTURE, size=(136, 136)))
    return frame


def intro_cameras():
    """While the objective is read, two cameras take turns over the vehicle (a view from high
    above the driving camera and a lower one beside it). They sit under the objective dialog, so
    they go when it does."""
    intro = Obj("IntroCameras", id="introcams")
    high = Obj("HighView", pos=(0, 56, 0))
    high.comp("FollowCam")
    high.add(Obj("Camera", id="introcam1", rot=(62, 0, 0)).comp("Camera", fieldOfView=50, depth=1,
                                                                  farClipPlane=700, cullingMask=~(1 << MAP_LAYER)))
    side = Obj("SideView")
    side.comp("FollowCam")
    side.add(Obj("Camera", id="introcam2", pos=(14, -45, 13), rot=(28, -95, 0), active=False)
             .comp("Camera", fieldOfView=55, depth=1, farClipPlane=700, cullingMask=~(1 << MAP_LAYER)))
    intro.add(high, side)
    intro.comp("CameraHandler", CameraCutscene=["introcam1", "introcam2"])
    return intro


def vehicle_input():
    return Obj("VehicleInput", id="vehicleinput").comp("ControlSettings", steeringWheelMode=False).comp(
        "PedalControls", pedalDirection=1)


def camera_rig():
    rig = Obj("CameraRig", id="camrig", pos=(0, 6, -24))
    # Views for a tall truck: the near chase sits high enough to see over the canvas.
    rig.comp("DrivingCamera", views=[
        {"name": "Near", "kind": "Chase", "offset": [0, 5.2, -13], "lookHeight": 2.4, "lookAhead": 6, "followSharpness": 4},
        {"name": "Far", "kind": "Chase", "offset": [0, 8, -21], "lookHeight": 2.0, "lookAhead": 8, "followSharpness": 3},
        {"name": "Cab", "kind": "Cab"},
        {"name": "Top", "kind": "Top", "offset": [0, 34, 0], "followSharpness": 2}])
    pivot = Obj("Pivot")
    cam = Obj("VehicleCamera", id="vehiclecam", tag="MainCamera")
    cam.comp("Camera", fieldOfView=60, nearClipPlane=0.3, farClipPlane=800, cullingMask=~(1 << MAP_LAYER))
    cam.comp("AudioListener")
    cam.comp("RainEffect", enabled=False)
    pivot.add(cam)
    rig.add(pivot)
    return rig


def _fittings(t, front_z, rear_z, half_width, lamp_y):
    """Lights, engine sound and dust, with the same ids as the truck's, so a scene wires any
    vehicle the same way."""
    lights = Obj("Lights")
    front = Obj("FrontLight", id="frontlight", tag="FrontLight", active=False)
    for side, x in (("L", -half_width * 0.7), ("R", half_width * 0.7)):
        front.add(box("Head" + side, (x, lamp_y, front_z), (0.32, 0.22, 0.05), "HeadLight", shadows=False))
    lights.add(front)
    for side, x, tag in (("L", -1, "BL_Indicator"), ("R", 1, "BR_Indicator")):
        ind = Obj("Indicator" + side, id="indicator" + side.lower(), tag=tag, active=False)
        ind.comp("Animation", clip="IndicatorBlink", clips=["IndicatorBlink"])
        lamps = Obj("Lamps")
        lamps.add(box("Front", (x * half_width * 0.92, lamp_y, front_z), (0.16, 0.12, 0.06), "Indicator",
                      shadows=False))
        lamps.add(box("Rear", (x * half_width * 0.92, lamp_y, rear_z), (0.12, 0.16, 0.05), "Indicator",
                      shadows=False))
        ind.add(lamps)
        lights.add(ind)
    brake = Obj("BrakeLights", id="brakelights", active=False)
    for side, x in (("L", -half_width * 0.75), ("R", half_width * 0.75)):
        brake.add(box("Brake" + side, (x, lamp_y, rear_z), (0.28, 0.16, 0.05), "BrakeLight", shadows=False))
    lights.add(brake)
    t.add(lights)
    t.add(Obj("EngineSound", id="engine", pos=(0, 1.2, front_z - 0.8)).comp(
        "AudioSource", clip="engine_hum", loop=True, playOnAwake=True, volume=0.0))
    for n, x in ((1, -half_width * 0.8), (2, half_width * 0.8)):
        dust = Obj("Dust%d" % n, id="dust%d" % n, pos=(x, 0.35, rear_z - 0.4), active=False)
        for k, (dx, dy, dz, s) in enumerate(((0, 0, 0, 0.6), (0.2, 0.12, -0.5, 0.8), (-0.15, 0.25, -1.1, 1.0))):
            dust.add(mesh("Puff%d" % k, "Sphere", (s, s * 0.7, s), ["Dust"], pos=(dx, dy, dz), shadows=False,
                          segments=7))
        t.add(dust)


def city_bus(paint="BusYellow"):
    """A long single-deck bus: a tall box body with a band of windows, on four wheels."""
    t = Obj("CityBus", tag="Player")
    t.comp("Rigidbody", mass=11000, drag=0.05, angularDrag=0.3)
    for label, x, z, steer in (("FL", -1.1, 3.3, True), ("FR", 1.1, 3.3, True), ("RL", -1.1, -2.9, False),
                               ("RR", 1.1, -2.9, False)):
        w, _ = wheel("Wheel" + label, x, 0.7, z, 0.5, steer)
        t.add(w)
    t.comp("VehicleController", preset="Bus", maxSpeed=70, centerOfMassOffset=[0, -0.3, 0])
    t.comp("SpeedReporter")
    t.comp("BusEngineSoundHandler", busEngineSound="engine")
    t.comp("EngineRevs")
    t.comp("CarDustParticle", p1="dust1", p2="dust2")
    t.add(Obj("BodyCollider", tag="Bus", pos=(0, 2.0, -0.6)).comp("BoxCollider", size=[2.5, 2.6, 8.4]))
    t.add(Obj("CabCollider", tag="Car", pos=(0, 2.0, 4.0)).comp("BoxCollider", size=[2.5, 2.6, 1.0]))
    body = Obj("Body")
    body.add(box("Cab", (0, 2.05, 0), (2.5, 2.5, 9.8), paint))
    body.add(box("Skirt", (0, 0.95, 0), (2.52, 0.3, 9.82), "Tyre"))
    body.add(box("Windows", (0, 2.55, -0.4), (2.54, 0.9, 8.2), "Glass", shadows=False))
    body.add(box("Windshield", (0, 2.35, 4.91), (2.3, 1.4, 0.05), "Glass", shadows=False))
    body.add(box("Roof", (0, 3.35, 0), (2.3, 0.12, 9.0), "RoofGrey"))
    body.add(box("Bumper", (0, 1.0, 4.95), (2.5, 0.3, 0.15), "Rim"))
    t.add(body)
    _fittings(t, 4.93, -4.93, 1.25, 1.35)
    return t


def jeep(paint="ArmyGreen"):
    """A short four-wheel-drive car with an open back and a roll bar."""
    t = Obj("Jeep", tag="Player")
    t.comp("Rigidbody", mass=1800, drag=0.05, angularDrag=0.3)
    for label, x, z, steer in (("FL", -0.85, 1.45, True), ("FR", 0.85, 1.45, True), ("RL", -0.85, -1.35, False),
                               ("RR", 0.85, -1.35, False)):
        w, _ = wheel("Wheel" + label, x, 0.55, z, 0.42, steer)
        t.add(w)
    t.comp("VehicleController", preset="Car", maxSpeed=110, centerOfMassOffset=[0, -0.2, 0.1])
    t.comp("SpeedReporter")
    t.comp("BusEngineSoundHandler", busEngineSound="engine")
    t.comp("EngineRevs")
    t.comp("CarDustParticle", p1="dust1", p2="dust2")
    t.add(Obj("BodyCollider", tag="Bus", pos=(0, 1.05, -0.5)).comp("BoxCollider", size=[1.85, 0.9, 2.6]))
    t.add(Obj("CabCollider", tag="Car", pos=(0, 1.2, 1.2)).comp("BoxCollider", size=[1.85, 1.0, 1.6]))
    body = Obj("Body")
    body.add(box("Cab", (0, 1.0, 0), (1.85, 0.7, 4.0), paint))
    body.add(box("Hood", (0, 1.4, 1.4), (1.8, 0.2, 1.2), paint))
    body.add(box("Windshield", (0, 1.75, 0.75), (1.7, 0.55, 0.05), "Glass", shadows=False))
    body.add(box("RollBar", (0, 1.95, -0.6), (1.75, 0.1, 0.1), "Rim"))
    for side, x in (("L", -0.85), ("R", 0.85)):
        body.add(box("Post" + side, (x, 1.6, -0.6), (0.08, 0.7, 0.08), "Rim"))
        body.add(box("Fender" + side, (x * 1.08, 1.0, 1.45), (0.25, 0.12, 1.0), paint))
    body.add(box("Spare", (0, 1.15, -2.08), (0.75, 0.75, 0.2), "Tyre"))
    t.add(body)
    _fittings(t, 2.02, -2.02, 0.92, 1.05)
    return t


def _truck_look(root):
    """The army truck's body without its drive: chassis, cab, bed and canvas."""
    body = Obj("Body")
    body.add(box("Chassis", (0, 0.95, 0), (2.1, 0.35, 7.6), "Tyre"))
    body.add(box("Cab", (0, 1.85, 2.75), (2.35, 1.6, 2.0), "ArmyGreen"))
    body.add(box("Hood", (0, 1.35, 3.95), (2.1, 0.75, 0.6), "ArmyGreen"))
    body.add(box("Windshield", (0, 2.15, 3.76), (2.0, 0.7, 0.05), "Glass", shadows=False))
    body.add(box("Bed", (0, 1.3, -1.35), (2.45, 0.35, 4.9), "ArmyGreen"))
    body.add(box("Canvas", (0, 2.25, -1.35), (2.45, 1.6, 4.8), "ArmyCanvas"))
    root.add(body)


def _tyre(name, x, y, z, r, width=0.42):
    w = Obj(name, id=name.lower(), pos=(x, y, z))
    w.add(mesh("Tyre", "Cylinder", (r * 2, width, r * 2), ["Tyre", "Rim"], rot=(0, 0, 90), segments=16))
    return w


def parked_truck():
    """A truck parked at a base: no drive of its own. MoveWheels gives its wheel meshes wheel
    bodies at start-up; the body is held until the level starts, then stands (and rolls when
    pushed) on those wheels. Light enough for MoveWheels' springs to carry it."""
    t = Obj("ParkedTruck", id="self")
    t.comp("Rigidbody", mass=1500, isKinematic=True, drag=0.05, angularDrag=0.5)
    # Its mass sits over the mean of the three axles, so the equal springs carry it level; tilted,
    # the springs alone would push it along.
    t.add(Obj("Collider").comp("BoxCollider", center=[0, 1.65, -0.48], size=[2.45, 1.9, 7.4]))
    _truck_look(t)
    steer, fixed = [], []
    for label, x, z in (("FL", -1.12, 2.55), ("FR", 1.12, 2.55), ("ML", -1.12, -1.3), ("MR", 1.12, -1.3),
                        ("RL", -1.12, -2.7), ("RR", 1.12, -2.7)):
        w = _tyre("Wheel" + label, x, 0.75, z, 0.55)
        (steer if label[0] == "F" else fixed).append(w.id)
        t.add(w)
    t.comp("MoveWheels", WheelsThatSteer=steer, WheelsWithoutSteer=fixed)
    t.comp("StopAndStartCar", car="self")
    return t


def trailer():
    """A two-axle flatbed trailer, parked: each wheel body turns its tyre mesh as it rolls."""
    t = Obj("Trailer", id="self")
    t.comp("Rigidbody", mass=900, isKinematic=True, drag=0.05, angularDrag=0.5)
    t.add(Obj("Collider").comp("BoxCollider", center=[0, 1.15, 0], size=[2.4, 0.5, 6.0]))
    t.add(box("Bed", (0, 1.1, 0), (2.4, 0.3, 6.0), "ArmyGreen"), box("Drawbar", (0, 0.95, 3.8), (0.2, 0.15, 1.8), "Rim"))
    t.add(box("SideL", (-1.15, 1.55, 0), (0.1, 0.6, 6.0), "ArmyGreen"),
          box("SideR", (1.15, 1.55, 0), (0.1, 0.6, 6.0), "ArmyGreen"))
    for label, x, z in (("FL", -1.05, 1.7), ("FR", 1.05, 1.7), ("RL", -1.05, -1.7), ("RR", 1.05, -1.7)):
        w = Obj("Wheel" + label, pos=(x, 0.7, z))
        w.comp("WheelCollider", radius=0.45, mass=40, suspensionDistance=0.3,
               suspensionSpring={"spring": 30000, "damper": 3000, "targetPosition": 0.5})
        tyre = _tyre("Mesh" + label, 0, -0.08, 0, 0.45, width=0.35)
        w.add(tyre)
        w.comp("RotateWheelByWheelBody", wheel=tyre.id)
        t.add(w)
    t.comp("StopAndStartCar", car="self")
    return t
