"""The player vehicles, their input objects, the driving camera, the minimap and the intro
cameras."""
import math

from scene import Obj, box, mesh
from ui import DARK, panel
import effects

# Objects on this layer are drawn by the minimap only: the driving camera leaves it out.
MAP_LAYER = 8
MAP_TEXTURE = "MiniMap"

# ---- What tells the garage vehicles apart ------------------------------------------------------

# Metres from the steering axle to where the vehicle turns about, as measured on full lock (the
# truck's middle axle pulls it tighter, the others' tyres slip wider than their axles say).
WHEELBASE = {"ArmyTruck": 4.4, "CityBus": 7.1, "Jeep": 3.2}
# The bus pulls on two of its four wheels, whose tyres slip more: it gets a little more torque
# to pull as its bar says (measured from standstill to 40 km/h).
PULL = {"ArmyTruck": 1.0, "CityBus": 1.15, "Jeep": 1.0}


def tuning(prefab, stats):
    """Mass and handling from the garage's stat bars (strength, speed, handling, acceleration,
    each 0..1), so a vehicle drives as its bars say: strength is mass, speed the top speed,
    acceleration the pull, and handling the turning circle (the lock its wheelbase needs for
    it) and how fast the wheels turn."""
    strength, speed, handling, acc = stats
    radius = 15 - 10 * handling  # m, on full lock at walking pace
    return {"mass": round(2000 + 16000 * (strength - 0.5)),
            "VehicleTuning": {"topSpeed": round(40 + 100 * speed, 1), "acceleration": round((0.5 + 6 * acc) * PULL[prefab], 2),
                              "steerAngle": round(math.degrees(math.atan(WHEELBASE[prefab] / radius)), 1),
                              "steerSpeed": round(30 + 100 * handling, 1)}}


def _pillars(prefix, n):
    return ["%s/Pillar%d" % (prefix, k) for k in range(n + 1)]


# The parts (under "Body/") each prefab paints with the first and the second colour, and its
# height on the showroom floor.
PAINTED = {
    "ArmyTruck": (["Hood", "HoodTop", "FenderL", "FenderR", "FenderLipL", "FenderLipR", "CabLower", "CabUpper",
                   "CabRoof", "DoorL", "DoorR", "Bed", "BedSideL", "BedSideR", "TailBoard"] +
                  ["Slat%d" % k for k in range(7)], ["CanvasSides", "CanvasRoof", "CanvasFlap"], 0.0),
    "CityBus": (["Cab", "CabUpper", "PanelBelowL", "PanelBelowR"] + _pillars("WindowsL", 6) + _pillars("WindowsR", 6),
                ["Roof", "RoofVent"], 0.0),
    "Jeep": (["Cab", "Hood", "CabTop", "FenderL", "FenderR", "RearFenderL", "RearFenderR"] +
             ["Door%s%d" % (s, k) for s in "LR" for k in range(2)] + _pillars("WindowsL", 2) + _pillars("WindowsR", 2) +
             ["Slat%d" % k for k in range(5)], [], 0.0),
}


def paint_overrides(prefab, paint, cover=None):
    parts, covers, _ = PAINTED[prefab]
    out = {}
    for p in parts:
        out["Body/" + p] = {"MeshRenderer": {"materials": [paint]}}
    for p in covers:
        if cover:
            out["Body/" + p] = {"MeshRenderer": {"materials": [cover, cover] if p == "CanvasRoof" else [cover]}}
    return out


# ---- The kit: shapes every vehicle is built from -------------------------------------------

def part(name, pos, size, mat, rot=None, shadows=True):
    """A box part: one shared unit box scaled to size, so the many parts of a material draw
    together in one instanced call instead of one call per distinct size."""
    o = box(name, pos, (1, 1, 1), mat, rot=rot, shadows=shadows)
    o.scale = tuple(size)
    return o


def tyre_mesh(r, width, name="Mesh", id=None, rim="Rim"):
    """A tyre with its rim, hub and a cross of spokes, so the wheel is seen to turn."""
    m = Obj(name, id=id)
    m.add(mesh("Tyre", "Cylinder", (r * 2, width, r * 2), ["Tyre", "Tyre"], rot=(0, 0, 90), segments=18))
    m.add(mesh("Rim", "Cylinder", (r * 1.25, width + 0.02, r * 1.25), ["Rim", rim], rot=(0, 0, 90), segments=14,
               shadows=False))
    m.add(mesh("Hub", "Cylinder", (r * 0.45, width + 0.06, r * 0.45), ["Chrome", "Chrome"], rot=(0, 0, 90),
               segments=10, shadows=False))
    for k, a in enumerate((0, 60, 120)):
        m.add(part("Spoke%d" % k, (0, 0, 0), (width + 0.04, r * 0.12, r * 1.2), "Black", rot=(a, 0, 0),
                   shadows=False))
    return m


def wheel(name, x, y, z, radius, width=0.42):
    """A driven vehicle's wheel: the engine's wheel on the object, the tyre mesh below it (the
    controller puts the mesh where the wheel turns, steers and springs)."""
    w = Obj(name, id=name.lower(), pos=(x, y, z))
    # The preset sets the springs and grip for the body's mass at start-up.
    w.comp("WheelCollider", radius=radius, mass=60, suspensionDistance=0.35)
    w.add(tyre_mesh(radius, width, id=name.lower() + "mesh"))
    return w


def mirror(side, x, y, z, arm=0.25):
    """A door mirror on its arm; side -1 left, 1 right."""
    m = Obj("Mirror" + ("L" if side < 0 else "R"), pos=(x, y, z))
    m.add(part("Arm", (side * arm / 2, 0, 0), (arm, 0.05, 0.05), "Black"),
          part("Head", (side * arm, 0, 0), (0.08, 0.32, 0.22), "Black"),
          part("Glass", (side * arm, 0, -0.115), (0.06, 0.26, 0.02), "Glass", shadows=False))
    return m


def window_band(name, x, y, z0, z1, height, paint, panes, side):
    """Side windows between pillars, flush with the body side at x."""
    o = Obj(name)
    length = z1 - z0
    o.add(part("Glass", (x, y, (z0 + z1) / 2), (0.04, height, length), "Glass", shadows=False))
    for k in range(panes + 1):
        z = z0 + length * k / panes
        o.add(part("Pillar%d" % k, (x + side * 0.015, y, z), (0.05, height, 0.1), paint))
    return o


def fitted_lamps(front, rear, fronts, rears, repeaters=(), brakes_high=None):
    """The lamps that switch, with the ids and tags a scene wires to (the same on every
    vehicle): "frontlight" (headlights and their beam, tag "FrontLight"), "indicatorl" and
    "indicatorr" (tags "BL_Indicator", "BR_Indicator"), "brakelights" and "reverselights".
    `fronts` and `rears` are the (x, y) of the lamps on the left (x < 0; the right is the mirror
    image) at the front face z=front and the rear face z=rear."""
    (hx, hy), (ix, iy) = fronts
    (bx, by), (rx, ry), (tx, ty) = rears
    lights = Obj("Lights")
    head = Obj("FrontLight", id="frontlight", tag="FrontLight", active=False)
    for side in (-1, 1):
        head.add(mesh("Head" + ("L" if side < 0 else "R"), "Cylinder", (0.3, 0.05, 0.3), ["HeadLight"],
                      pos=(side * hx, hy, front + 0.03), rot=(90, 0, 0), shadows=False, segments=12))
    # One beam for the pair: it lights the road ahead at night.
    beam = Obj("Beam", pos=(0, hy, front + 0.2), rot=(7, 0, 0))
    beam.comp("Light", type="Spot", color=[1, 0.94, 0.8, 1], intensity=2.6, range=42, spotAngle=64,
              shadows=False)
    head.add(beam)
    lights.add(head)
    for side, tag in ((-1, "BL_Indicator"), (1, "BR_Indicator")):
        label = "L" if side < 0 else "R"
        ind = Obj("Indicator" + label, id="indicator" + label.lower(), tag=tag, active=False)
        ind.comp("Animation", clip="IndicatorBlink", clips=["IndicatorBlink"])
        lamps = Obj("Lamps")
        lamps.add(part("Front", (side * ix, iy, front + 0.03), (0.18, 0.12, 0.04), "Indicator", shadows=False))
        lamps.add(part("Rear", (side * tx, ty, rear - 0.03), (0.16, 0.14, 0.04), "Indicator", shadows=False))
        for k, (x, y, z) in enumerate(repeaters):
            lamps.add(part("Side%d" % k, (side * x, y, z), (0.03, 0.07, 0.16), "Indicator", shadows=False))
        ind.add(lamps)
        lights.add(ind)
    brake = Obj("BrakeLights", id="brakelights", active=False)
    for side in (-1, 1):
        brake.add(part("Brake" + ("L" if side < 0 else "R"), (side * bx, by, rear - 0.03), (0.26, 0.16, 0.04),
                       "BrakeLight", shadows=False))
    if brakes_high:
        brake.add(part("High", (0, brakes_high, rear - 0.03), (0.5, 0.06, 0.04), "BrakeLight", shadows=False))
    lights.add(brake)
    rev = Obj("ReverseLights", id="reverselights", active=False)
    for side in (-1, 1):
        rev.add(part("Reverse" + ("L" if side < 0 else "R"), (side * rx, ry, rear - 0.03), (0.14, 0.12, 0.04),
                     "ReverseLight", shadows=False))
    lights.add(rev)
    return lights


def lamp_housings(front, rear, fronts, rears):
    """The unlit lenses, always seen: clear headlights, amber indicators, red and clear tail lamps."""
    (hx, hy), (ix, iy) = fronts
    (bx, by), (rx, ry), (tx, ty) = rears
    o = Obj("Lenses")
    for side in (-1, 1):
        s = "L" if side < 0 else "R"
        o.add(mesh("Head" + s, "Cylinder", (0.34, 0.06, 0.34), ["HeadLens", "HeadLens"], pos=(side * hx, hy, front),
                   rot=(90, 0, 0), segments=12, shadows=False))
        o.add(part("Ind" + s, (side * ix, iy, front), (0.2, 0.14, 0.04), "AmberLens", shadows=False))
        o.add(part("Tail" + s, (side * bx, by, rear), (0.28, 0.18, 0.04), "TailLens", shadows=False))
        o.add(part("Rev" + s, (side * rx, ry, rear), (0.16, 0.14, 0.04), "HeadLens", shadows=False))
        o.add(part("RearInd" + s, (side * tx, ty, rear), (0.18, 0.16, 0.04), "AmberLens", shadows=False))
    return o


def mounts(arrow=(0, 0, 0), seats=(0, 0, 0), cargo=(0, 0, 0)):
    """Where the gameplay scene's mission rigs ride on this vehicle (the truck's frame is the
    rigs' own): the guidance arrow, the troop seats and the cargo. Boarding soldiers walk to
    the spot behind where the truck's tailboard stops (a boarding point stops a vehicle by the
    front edge of its "Bus" collider), so the seats keep their place behind that edge."""
    m = Obj("Mounts")
    m.add(Obj("Arrow", pos=arrow), Obj("Seats", pos=seats), Obj("Cargo", pos=cargo))
    return m


def driven(t, mass, preset, wheels, com, eye, drive_all=False):
    """The drive of a player vehicle: body, wheels (name, x, y, z, radius, width, steers), the
    controller, speed reporting, engine sound and dust, its lamps switched by what it does, and
    the thud, shake and vibration of a hard hit."""
    t.comp("Rigidbody", mass=mass, drag=0.05, angularDrag=0.3)
    records = []
    for name, x, y, z, r, width, steer in wheels:
        w = wheel(name, x, y, z, r, width)
        t.add(w)
        records.append({"collider": w.id, "mesh": w.id + "mesh", "steer": steer, "drive": drive_all or not steer,
                        "handBrake": not steer})
    # eye: the driver's, for the cab view (left-hand drive, behind the windscreen)
    t.comp("VehicleController", preset=preset, wheels=records, centerOfMassOffset=list(com), cabViewOffset=list(eye))
    t.comp("SpeedReporter")
    t.comp("BusEngineSoundHandler", busEngineSound="engine")
    t.comp("EngineRevs")
    t.comp("CarDustParticle", p1="dust1", p2="dust2")
    t.comp("VehicleLamps", brakeLights="brakelights", reverseLights="reverselights")
    t.add(Obj("HitSound", id="hitsound", pos=(0, 1.2, 0)).comp("AudioSource", clip="bump"))
    t.comp("HardHitFeedback", thud="hitsound")


def engine_and_dust(t, engine_z, rear_z, half_width, puff=0.6):
    t.add(Obj("EngineSound", id="engine", pos=(0, 1.3, engine_z)).comp(
        "AudioSource", clip="engine_hum", loop=True, playOnAwake=True, volume=0.0))
    # Soft dust behind each side; `puff` scales the cloud to the vehicle.
    for n, x in ((1, -half_width * 0.8), (2, half_width * 0.8)):
        d = effects.dust(n, (x, 0.35, rear_z - 0.4))
        if puff != 0.6:
            fields = next(c for c in d.components if c["type"] == "ParticleSystem")["fields"]
            fields["startSize"] = round(fields["startSize"] * puff / 0.6, 3)
            fields["endSize"] = round(fields["endSize"] * puff / 0.6, 3)
        t.add(d)


# ---- The army truck --------------------------------------------------------------------------

TRUCK_WHEELS = (("FL", -1.12, 2.55, True), ("FR", 1.12, 2.55, True), ("ML", -1.12, -1.3, False),
                ("MR", 1.12, -1.3, False), ("RL", -1.12, -2.7, False), ("RR", 1.12, -2.7, False))
TRUCK_FRONT, TRUCK_REAR = 4.62, -3.9
TRUCK_FRONT_LAMPS = ((0.78, 1.55), (1.02, 1.3))
TRUCK_REAR_LAMPS = ((0.85, 1.02), (0.45, 1.02), (1.05, 1.02))


def truck_body(paint="ArmyGreen", cover="ArmyCanvas"):
    """The army truck's look: a flat-nosed cab with windows and doors behind a long bonnet, a
    bed with drop sides under a canvas cover on its bows, bumpers, mirrors, fuel tank and mud
    flaps. The painted parts are "Cab*", "Door*", "Hood", "Bed*", "Fender*" and "TailBoard";
    the cover is "Canvas*"."""
    b = Obj("Body")
    # Frame
    for side in (-1, 1):
        b.add(part("Rail" + ("L" if side < 0 else "R"), (side * 0.5, 0.92, 0.2), (0.18, 0.28, 8.0), "Black"))
    # Bonnet and grille
    b.add(part("Hood", (0, 1.5, 3.95), (1.9, 0.75, 1.3), paint))
    b.add(part("HoodTop", (0, 1.9, 3.9), (1.7, 0.08, 1.2), paint))
    b.add(part("Grille", (0, 1.45, 4.61), (1.3, 0.62, 0.04), "Black", shadows=False))
    for k in range(7):
        b.add(part("Slat%d" % k, (-0.54 + 0.18 * k, 1.45, 4.63), (0.05, 0.58, 0.03), paint, shadows=False))
    b.add(part("Bumper", (0, 0.98, TRUCK_FRONT - 0.05), (2.45, 0.28, 0.22), "Black"))
    b.add(part("Plate", (0, 0.98, TRUCK_FRONT + 0.07), (0.5, 0.14, 0.02), "Plate", shadows=False))
    for side in (-1, 1):
        s = "L" if side < 0 else "R"
        b.add(part("Fender" + s, (side * 1.12, 1.38, 2.55), (0.5, 0.1, 1.35), paint))
        b.add(part("FenderLip" + s, (side * 1.12, 1.16, 3.25), (0.5, 0.42, 0.08), paint))
        b.add(part("Hook" + s, (side * 0.8, 0.98, TRUCK_FRONT + 0.1), (0.1, 0.14, 0.1), "Chrome"))
    # Cab: lower box, the glass house with pillars and the roof
    b.add(part("CabLower", (0, 1.62, 2.55), (2.35, 1.05, 1.9), paint))
    b.add(part("CabUpper", (0, 2.55, 2.45), (2.3, 0.8, 1.7), paint))
    b.add(part("CabRoof", (0, 3.0, 2.45), (2.38, 0.1, 1.8), paint))
    b.add(part("Windshield", (0, 2.57, 3.31), (2.0, 0.62, 0.04), "Glass", shadows=False))
    b.add(part("WindshieldBar", (0, 2.57, 3.32), (0.06, 0.64, 0.05), paint, shadows=False))
    # The corner pillars, solid boxes of their own: from the driver's seat, inside the cab's box,
    # its walls are not drawn, and the view past the glass's edge would be bare.
    for side in (-1, 1):
        b.add(part("Pillar" + ("L" if side < 0 else "R"), (side * 1.07, 2.57, 3.14), (0.14, 0.64, 0.38), "Black",
                   shadows=False))
    b.add(part("RearWindow", (0, 2.6, 1.59), (1.2, 0.4, 0.04), "Glass", shadows=False))
    for side in (-1, 1):
        s = "L" if side < 0 else "R"
        x = side * 1.16
        b.add(part("SideWindow" + s, (x, 2.58, 2.55), (0.04, 0.55, 1.0), "Glass", shadows=False))
        b.add(part("Door" + s, (x + side * 0.01, 1.75, 2.55), (0.04, 0.95, 1.15), paint))
        b.add(part("DoorSeam" + s, (x + side * 0.03, 2.0, 1.97), (0.02, 1.5, 0.03), "Black", shadows=False))
        b.add(part("Handle" + s, (x + side * 0.04, 2.0, 2.15), (0.03, 0.05, 0.2), "Chrome", shadows=False))
        b.add(part("Step" + s, (side * 1.1, 0.85, 2.5), (0.35, 0.06, 0.6), "Black"))
        b.add(mirror(side, x, 2.55, 3.2, arm=0.3))
        b.add(mesh("Tank" + s, "Cylinder", (0.55, 1.1, 0.55), ["Metal", "Metal"], pos=(side * 0.95, 1.05, 0.75),
                   rot=(90, 0, 0), segments=12))
        b.add(part("MudFlap" + s, (side * 1.12, 0.75, -3.35), (0.5, 0.5, 0.03), "Black"))
    # Spare wheel between cab and bed
    b.add(mesh("Spare", "Cylinder", (1.0, 0.3, 1.0), ["Tyre", "Rim"], pos=(0, 2.0, 1.4), rot=(90, 0, 0), segments=16))
    # Bed: floor, drop sides, tailboard
    b.add(part("Bed", (0, 1.3, -1.35), (2.45, 0.35, 4.9), paint))
    for side in (-1, 1):
        s = "L" if side < 0 else "R"
        b.add(part("BedSide" + s, (side * 1.2, 1.7, -1.35), (0.06, 0.5, 4.9), paint))
    b.add(part("TailBoard", (0, 1.7, -3.78), (2.45, 0.5, 0.08), paint))
    b.add(part("RearBumper", (0, 0.98, TRUCK_REAR + 0.08), (2.3, 0.2, 0.16), "Black"))
    # Canvas cover over bows: straight sides and a rounded roof
    b.add(part("CanvasSides", (0, 2.45, -1.35), (2.44, 1.0, 4.75), cover))
    b.add(mesh("CanvasRoof", "Cylinder", (2.44, 4.75, 0.95), [cover, cover], pos=(0, 2.95, -1.35), rot=(90, 0, 0),
               segments=20))
    b.add(part("CanvasFlap", (0, 2.45, -3.74), (2.3, 0.95, 0.04), cover))
    for k in range(4):
        z = 0.8 - 1.43 * k
        b.add(part("Bow%d" % k, (0, 2.45, z), (2.5, 1.02, 0.07), "Black", shadows=False))
    b.add(lamp_housings(TRUCK_FRONT, TRUCK_REAR, TRUCK_FRONT_LAMPS, TRUCK_REAR_LAMPS))
    return b


def truck_lamps():
    return fitted_lamps(TRUCK_FRONT, TRUCK_REAR, TRUCK_FRONT_LAMPS, TRUCK_REAR_LAMPS,
                        repeaters=((1.2, 1.55, 3.3),))


def army_truck():
    """The army truck prefab. It refers to nothing outside itself, so every scene that shows the
    truck (gameplay, showroom, traffic) instances the same file; "engine", "brakelights",
    "frontlight", "indicatorl" and "indicatorr" are the parts a scene may wire to."""
    t = Obj("ArmyTruck", tag="Player")
    # The centre of mass sits where it sat when the body collider still filled the bed.
    driven(t, 7500, "Truck", [("Wheel" + l, x, 0.75, z, 0.55, 0.42, s) for l, x, z, s in TRUCK_WHEELS],
           (0, -0.0411, -0.4139), (-0.5, 2.45, 2.5))
    # Colliders: the body and the cab, both the player vehicle's. The body ends at the bed's
    # floor, so loose cargo rides on the bed rather than inside the truck.
    t.add(Obj("BodyCollider", tag="Bus", pos=(0, 1.0875, -0.7)).comp("BoxCollider", size=[2.45, 0.775, 5.6]))
    t.add(Obj("CabCollider", tag="Car", pos=(0, 1.75, 2.75)).comp("BoxCollider", size=[2.35, 1.9, 2.1]))
    # The coupling point behind the bed: a trailer's coupling reacts to it.
    t.add(Obj("JointCollider", tag="Joint", pos=(0, 1.3, -3.95)).comp("BoxCollider", size=[0.8, 0.5, 0.3]))
    t.add(truck_body())
    t.add(truck_lamps())
    t.add(map_marker())
    t.add(mounts())
    engine_and_dust(t, 3.5, TRUCK_REAR, 1.2)
    return t


def truck_model(paint="ArmyGreen", cover="ArmyCanvas"):
    """The army truck's look with its wheels and no drive: for cut-scenes and parked trucks."""
    m = Obj("ArmyTruckModel")
    m.add(truck_body(paint, cover))
    for label, x, z, _ in TRUCK_WHEELS:
        m.add(Obj("Wheel" + label, pos=(x, 0.55, z)).add(tyre_mesh(0.55, 0.42)))
    return m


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
    texture; the level's fog would wash it out at that height. The ground is drawn every second
    frame; the marker's layer is laid over it every frame, so the marker turns smoothly."""
    cam = Obj("MiniMapCamera", id="minimapcam", pos=(0, 350, 0), rot=(90, 0, 0))
    cam.comp("Camera", orthographic=True, orthographicSize=85, nearClipPlane=1, farClipPlane=600, depth=-1,
             clearFlags="SolidColor", backgroundColor=[0.2, 0.27, 0.2, 1], targetTexture=MAP_TEXTURE,
             targetSize=[256, 256], fog=False, renderInterval=2, overlayMask=1 << MAP_LAYER,
             minPixelSize=1.5)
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


# ---- The bus ----------------------------------------------------------------------------------

BUS_FRONT, BUS_REAR = 4.95, -4.95
BUS_FRONT_LAMPS = ((0.85, 1.05), (1.08, 1.05))
BUS_REAR_LAMPS = ((0.95, 1.2), (0.95, 0.85), (0.95, 1.5))


def bus_body(paint="BusYellow", roof="RoofGrey"):
    """A single-deck bus: a long body with a band of windows between pillars, a big windscreen
    under its destination board, a folding door at the front and one at the back on the
    kerb side (right), wheel arches, bumpers and mirrors on arms. Painted: "Cab*" and
    "Panel*"; "Roof" takes the second colour."""
    b = Obj("Body")
    length = BUS_FRONT - BUS_REAR
    b.add(part("Cab", (0, 1.45, 0), (2.5, 1.25, length), paint))
    b.add(part("Skirt", (0, 0.78, 0), (2.46, 0.12, length - 0.1), "Black"))
    b.add(part("Stripe", (0, 1.95, 0), (2.52, 0.1, length - 0.1), "White", shadows=False))
    b.add(part("CabUpper", (0, 3.18, 0), (2.5, 0.3, length), paint))
    b.add(part("Roof", (0, 3.38, -0.2), (2.3, 0.12, length - 1.0), roof))
    b.add(part("RoofVent", (0, 3.48, 1.0), (0.9, 0.1, 0.9), roof))
    # Window band: the pillars carry the roof; the door openings stay clear of them.
    for side in (-1, 1):
        s = "L" if side < 0 else "R"
        x = side * 1.25
        b.add(window_band("Windows" + s, x, 2.55, BUS_REAR + 0.5, BUS_FRONT - 1.45, 0.95, paint, 6, side))
        b.add(part("PanelBelow" + s, (x, 2.05, 0), (0.03, 0.12, length - 0.2), paint))
        b.add(mirror(side, x, 2.7, BUS_FRONT - 0.2, arm=0.4))
        for z in (3.3, -2.9):
            b.add(part("Arch%s%d" % (s, int(z > 0)), (x + side * 0.01, 1.12, z), (0.04, 0.2, 1.3), "Black",
                       shadows=False))
    # Doors on the right: glass leaves in a frame, the seam down the middle.
    for name, z in (("FrontDoor", BUS_FRONT - 0.85), ("RearDoor", -0.9)):
        d = Obj(name, pos=(1.27, 0, z))
        d.add(part("Frame", (0, 1.85, 0), (0.04, 2.5, 1.15), "Black", shadows=False))
        for k, dz in enumerate((-0.27, 0.27)):
            d.add(part("Leaf%d" % k, (0.02, 1.95, dz), (0.03, 2.2, 0.5), "Glass", shadows=False))
            d.add(part("Rail%d" % k, (0.03, 1.6, dz), (0.02, 0.05, 0.44), "Chrome", shadows=False))
        d.add(part("Step", (-0.1, 0.7, 0), (0.3, 0.08, 1.1), "Black"))
        b.add(d)
    # Front: windscreen, its pillars, destination board, bumper and plate
    b.add(part("Windshield", (0, 2.5, BUS_FRONT + 0.01), (2.3, 1.3, 0.04), "Glass", shadows=False))
    b.add(part("Wiper", (0.3, 1.95, BUS_FRONT + 0.04), (0.7, 0.04, 0.03), "Black", shadows=False))
    b.add(part("Destination", (0, 3.2, BUS_FRONT + 0.01), (1.8, 0.24, 0.04), "Black", shadows=False))
    b.add(part("DestinationText", (0, 3.2, BUS_FRONT + 0.035), (1.3, 0.1, 0.02), "Indicator", shadows=False))
    b.add(part("Bumper", (0, 0.8, BUS_FRONT + 0.05), (2.5, 0.3, 0.15), "Black"))
    b.add(part("Plate", (0, 0.8, BUS_FRONT + 0.13), (0.5, 0.14, 0.02), "Plate", shadows=False))
    b.add(part("Grille", (0, 1.4, BUS_FRONT + 0.01), (1.1, 0.35, 0.03), "Black", shadows=False))
    # Rear: window, engine grille, bumper
    b.add(part("RearWindow", (0, 2.6, BUS_REAR - 0.01), (2.1, 0.8, 0.04), "Glass", shadows=False))
    b.add(part("EngineGrille", (0, 1.55, BUS_REAR - 0.01), (1.2, 0.4, 0.03), "Black", shadows=False))
    b.add(part("RearBumper", (0, 0.8, BUS_REAR - 0.05), (2.5, 0.3, 0.15), "Black"))
    b.add(lamp_housings(BUS_FRONT, BUS_REAR, BUS_FRONT_LAMPS, BUS_REAR_LAMPS))
    # A roof rack: cargo rides up there on this vehicle
    for side in (-1, 1):
        b.add(part("RackRail" + ("L" if side < 0 else "R"), (side * 1.1, 3.55, -1.35), (0.06, 0.12, 5.0), "Metal"))
    return b


def city_bus(paint="BusYellow"):
    """A long single-deck bus on four wheels."""
    t = Obj("CityBus", tag="Player")
    driven(t, 11000, "Bus", [("Wheel" + l, x, 0.7, z, 0.5, 0.38, s) for l, x, z, s in
                             (("FL", -1.1, 3.3, True), ("FR", 1.1, 3.3, True), ("RL", -1.1, -2.9, False),
                              ("RR", 1.1, -2.9, False))], (0, -0.3, 0), (-0.75, 2.45, 3.9))
    t.add(Obj("BodyCollider", tag="Bus", pos=(0, 2.0, -0.6)).comp("BoxCollider", size=[2.5, 2.6, 8.4]))
    t.add(Obj("CabCollider", tag="Car", pos=(0, 2.0, 4.0)).comp("BoxCollider", size=[2.5, 2.6, 1.0]))
    t.add(bus_body(paint))
    t.add(fitted_lamps(BUS_FRONT, BUS_REAR, BUS_FRONT_LAMPS, BUS_REAR_LAMPS, repeaters=((1.26, 1.3, 3.9),),
                       brakes_high=3.05))
    t.add(map_marker())
    # Troops sit inside; cargo goes on the roof rack. A boarding point stops the bus by its body
    # collider's front edge, 1.5 m further ahead than the truck's: the seats go as far forward,
    # so the climbing trigger meets the soldiers where they walk to.
    t.add(mounts(arrow=(0, 0.4, 0), seats=(0, -0.25, 1.5), cargo=(0, 2.15, 0)))
    engine_and_dust(t, -4.0, BUS_REAR, 1.25)
    return t


# ---- The jeep (a four-wheel-drive car) ---------------------------------------------------------

JEEP_FRONT, JEEP_REAR = 2.12, -2.08
JEEP_FRONT_LAMPS = ((0.6, 1.12), (0.82, 0.95))
JEEP_REAR_LAMPS = ((0.78, 1.05), (0.78, 0.85), (0.78, 1.25))


def jeep_body(paint="ArmyGreen"):
    """A short four-wheel-drive car: bonnet with a slatted grille and a bull bar, a hard-top
    cabin with four doors and windows, wide wheel arches and a spare wheel on the tailgate.
    Painted: "Cab*", "Hood", "Door*", "Fender*"."""
    b = Obj("Body")
    b.add(part("Cab", (0, 1.0, 0), (1.85, 0.65, 4.1), paint))
    b.add(part("Hood", (0, 1.38, 1.45), (1.75, 0.12, 1.3), paint))
    b.add(part("CabTop", (0, 1.75, -0.45), (1.75, 0.85, 2.5), paint))
    b.add(part("Roof", (0, 2.2, -0.45), (1.8, 0.06, 2.45), "Black"))
    for side in (-1, 1):
        b.add(part("RoofBar" + ("L" if side < 0 else "R"), (side * 0.7, 2.27, -0.45), (0.05, 0.05, 2.3), "Metal"))
    b.add(part("Windshield", (0, 1.78, 0.81), (1.6, 0.65, 0.04), "Glass", shadows=False, rot=(-12, 0, 0)))
    b.add(part("RearWindow", (0, 1.8, -1.71), (1.4, 0.5, 0.04), "Glass", shadows=False))
    for side in (-1, 1):
        s = "L" if side < 0 else "R"
        x = side * 0.885
        b.add(window_band("Windows" + s, x, 1.82, -1.55, 0.65, 0.5, paint, 2, side))
        for k, z in enumerate((0.25, -0.85)):
            b.add(part("Door%s%d" % (s, k), (x + side * 0.01, 1.1, z), (0.03, 0.6, 1.0), paint))
            b.add(part("Seam%s%d" % (s, k), (x + side * 0.03, 1.35, z - 0.52), (0.02, 1.1, 0.025), "Black",
                       shadows=False))
            b.add(part("Handle%s%d" % (s, k), (x + side * 0.035, 1.3, z - 0.3), (0.03, 0.04, 0.16), "Chrome",
                       shadows=False))
        b.add(part("Fender" + s, (side * 0.92, 1.2, 1.45), (0.3, 0.1, 1.1), paint))
        b.add(part("RearFender" + s, (side * 0.92, 1.2, -1.35), (0.3, 0.1, 1.1), paint))
        b.add(part("Sill" + s, (side * 0.95, 0.7, 0.05), (0.14, 0.1, 1.6), "Black"))
        b.add(mirror(side, x, 1.6, 0.7, arm=0.2))
    b.add(part("Grille", (0, 1.12, JEEP_FRONT + 0.01), (1.0, 0.42, 0.03), "Black", shadows=False))
    for k in range(5):
        b.add(part("Slat%d" % k, (-0.36 + 0.18 * k, 1.12, JEEP_FRONT + 0.03), (0.07, 0.38, 0.02), paint,
                   shadows=False))
    b.add(part("Bumper", (0, 0.72, JEEP_FRONT + 0.05), (1.9, 0.2, 0.14), "Black"))
    b.add(part("BullBar", (0, 1.05, JEEP_FRONT + 0.25), (1.1, 0.06, 0.06), "Chrome"))
    for side in (-1, 1):
        b.add(part("BullPost" + ("L" if side < 0 else "R"), (side * 0.5, 0.9, JEEP_FRONT + 0.2), (0.06, 0.4, 0.06),
                   "Chrome"))
    b.add(part("Plate", (0, 0.72, JEEP_FRONT + 0.13), (0.45, 0.12, 0.02), "Plate", shadows=False))
    b.add(part("RearBumper", (0, 0.72, JEEP_REAR - 0.05), (1.9, 0.2, 0.14), "Black"))
    b.add(mesh("Spare", "Cylinder", (0.8, 0.26, 0.8), ["Tyre", "Rim"], pos=(0, 1.3, JEEP_REAR - 0.15), rot=(90, 0, 0),
               segments=16))
    b.add(lamp_housings(JEEP_FRONT, JEEP_REAR, JEEP_FRONT_LAMPS, JEEP_REAR_LAMPS))
    return b


def jeep(paint="ArmyGreen"):
    """A short four-wheel-drive car."""
    t = Obj("Jeep", tag="Player")
    driven(t, 1800, "Car", [("Wheel" + l, x, 0.55, z, 0.42, 0.32, s) for l, x, z, s in
                            (("FL", -0.85, 1.45, True), ("FR", 0.85, 1.45, True), ("RL", -0.85, -1.35, False),
                             ("RR", 0.85, -1.35, False))], (0, -0.2, 0.1), (-0.4, 1.7, 0.0), drive_all=True)
    # The body collider reaches the bonnet: a boarding point then stops the jeep where it stops
    # the truck (both front edges 2.1 m ahead of the rigs' frame).
    t.add(Obj("BodyCollider", tag="Bus", pos=(0, 1.2, 0)).comp("BoxCollider", size=[1.85, 1.3, 4.1]))
    t.add(Obj("CabCollider", tag="Car", pos=(0, 1.05, 1.45)).comp("BoxCollider", size=[1.8, 0.85, 1.2]))
    t.add(jeep_body(paint))
    t.add(fitted_lamps(JEEP_FRONT, JEEP_REAR, JEEP_FRONT_LAMPS, JEEP_REAR_LAMPS, repeaters=((0.9, 1.2, 1.2),)))
    t.add(map_marker())
    # Troops ride in the cabin, cargo on the roof bars.
    t.add(mounts(arrow=(0, -1.3, -0.8), seats=(0, -0.5, 0), cargo=(0, 0.8, 0.9)))
    engine_and_dust(t, 1.6, JEEP_REAR, 0.92, puff=0.5)
    return t


# ---- Traffic looks ----------------------------------------------------------------------------

def sedan_body(paint, glass="Glass"):
    """A saloon car, 4.3 m long: bonnet and boot below a glass house on pillars, bumpers,
    mirrors, and its lamps lit as a car on the road has them (headlights and tail lamps)."""
    b = Obj("Body")
    b.add(part("Lower", (0, 0.62, 0), (1.8, 0.5, 4.3), paint))
    b.add(part("Sill", (0, 0.4, 0), (1.76, 0.08, 3.0), "Black"))
    b.add(part("Bonnet", (0, 0.9, 1.45), (1.74, 0.1, 1.35), paint))
    b.add(part("Boot", (0, 0.9, -1.7), (1.74, 0.1, 0.85), paint))
    b.add(part("House", (0, 1.16, -0.25), (1.64, 0.5, 2.0), glass, shadows=False))
    b.add(part("Roof", (0, 1.43, -0.3), (1.6, 0.06, 1.75), paint))
    for side in (-1, 1):
        s = "L" if side < 0 else "R"
        for k, z in enumerate((0.72, -0.2, -1.2)):
            b.add(part("Pillar%s%d" % (s, k), (side * 0.8, 1.16, z), (0.06, 0.5, 0.1), paint))
        b.add(part("Seam" + s, (side * 0.905, 0.7, -0.2), (0.02, 0.45, 0.025), "Black", shadows=False))
        b.add(mirror(side, side * 0.86, 1.05, 0.65, arm=0.16))
        b.add(mesh("Head" + s, "Cylinder", (0.26, 0.05, 0.26), ["HeadLight"], pos=(side * 0.62, 0.75, 2.16),
                   rot=(90, 0, 0), shadows=False, segments=10))
        b.add(part("Tail" + s, (side * 0.68, 0.8, -2.16), (0.3, 0.14, 0.04), "BrakeLight", shadows=False))
        b.add(part("Ind" + s, (side * 0.8, 0.6, 2.16), (0.14, 0.08, 0.04), "AmberLens", shadows=False))
    b.add(part("Grille", (0, 0.62, 2.16), (0.8, 0.18, 0.03), "Black", shadows=False))
    b.add(part("Bumper", (0, 0.45, 2.18), (1.82, 0.16, 0.12), "Black"))
    b.add(part("RearBumper", (0, 0.45, -2.18), (1.82, 0.16, 0.12), "Black"))
    b.add(part("Plate", (0, 0.45, 2.25), (0.45, 0.11, 0.02), "Plate", shadows=False))
    return b


def police_body():
    """The police car: a white and blue saloon with a light bar whose red and blue halves
    take turns."""
    b = sedan_body("White")
    for side in (-1, 1):
        b.add(part("Band" + ("L" if side < 0 else "R"), (side * 0.905, 0.65, 0), (0.02, 0.22, 4.0), "PoliceBlue",
                   shadows=False))
    b.add(part("BonnetBand", (0, 0.96, 1.45), (0.5, 0.02, 1.3), "PoliceBlue", shadows=False))
    bar = Obj("LightBar", pos=(0, 1.52, -0.2))
    bar.add(part("Base", (0, 0, 0), (1.2, 0.1, 0.3), "Black"))
    bar.add(part("RedLens", (-0.3, 0.08, 0), (0.55, 0.1, 0.26), "TailLens", shadows=False))
    bar.add(part("BlueLens", (0.3, 0.08, 0), (0.55, 0.1, 0.26), "PoliceBlue", shadows=False))
    flash = Obj("Flash")
    flash.comp("Animation", clip="SirenFlash", clips=["SirenFlash"])
    flash.add(part("Red", (-0.3, 0.085, 0), (0.56, 0.11, 0.27), "BrakeLight", shadows=False))
    flash.add(part("Blue", (0.3, 0.085, 0), (0.56, 0.11, 0.27), "SirenBlue", shadows=False, ))
    bar.add(flash)
    b.add(bar)
    return b


def trailer_look(length=7.0, crates="ArmyCanvas"):
    """A flatbed trailer's look on two axles with its drawbar, loaded with covered crates."""
    o = Obj("Look")
    o.add(part("Bed", (0, 1.2, 0), (2.4, 0.25, length), "Metal"))
    for side in (-1, 1):
        s = "L" if side < 0 else "R"
        o.add(part("Rail" + s, (side * 0.55, 0.98, 0), (0.16, 0.22, length), "Black"))
        o.add(part("Side" + s, (side * 1.17, 1.45, 0), (0.06, 0.3, length), "ArmyGreen"))
        for k, z in enumerate((-length / 2 + 1.2, -length / 2 + 2.3)):
            o.add(Obj("Wheel%s%d" % (s, k), pos=(side * 1.02, 0.45, z)).add(tyre_mesh(0.45, 0.35)))
        o.add(part("Lamp" + s, (side * 1.0, 1.05, -length / 2 - 0.03), (0.24, 0.12, 0.04), "BrakeLight",
                   shadows=False))
    o.add(part("Drawbar", (0, 1.0, length / 2 + 0.8), (0.18, 0.14, 1.6), "Black"))
    o.add(part("Crates", (0, 2.0, 0), (2.2, 1.3, length - 1.0), crates))
    for k in range(3):
        o.add(part("Strap%d" % k, (0, 2.0, -length / 3 + k * length / 3), (2.24, 1.34, 0.08), "Black",
                   shadows=False))
    return o


def _truck_look(root):
    root.add(truck_body())


def _tyre(name, x, y, z, r, width=0.42):
    w = Obj(name, id=name.lower(), pos=(x, y, z))
    w.add(tyre_mesh(r, width, name="Tyre"))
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
    # The front axle's wheel objects are the wheels and spin themselves (rotateWheel); the rear
    # ones turn a separate tyre mesh (RotateWheelByWheelBody).
    for label, x, z in (("FL", -1.05, 1.7), ("FR", 1.05, 1.7)):
        # Short, stiff springs: the mesh turns about the wheel's mount, which then rests within
        # 2 cm of the wheel's centre. Mounted so the body rests as high as on the rear springs
        # (0.53 m above the ground), level.
        w = Obj("Wheel" + label, pos=(x, 0.64, z))
        w.comp("WheelCollider", radius=0.45, mass=40, suspensionDistance=0.1,
               suspensionSpring={"spring": 60000, "damper": 4000, "targetPosition": 0.5})
        w.comp("rotateWheel")
        w.add(tyre_mesh(0.45, 0.35, name="Tyre"))
        t.add(w)
    for label, x, z in (("RL", -1.05, -1.7), ("RR", 1.05, -1.7)):
        w = Obj("Wheel" + label, pos=(x, 0.7, z))
        w.comp("WheelCollider", radius=0.45, mass=40, suspensionDistance=0.3,
               suspensionSpring={"spring": 30000, "damper": 3000, "targetPosition": 0.5})
        tyre = _tyre("Mesh" + label, 0, -0.08, 0, 0.45, width=0.35)
        w.add(tyre)
        w.comp("RotateWheelByWheelBody", wheel=tyre.id)
        t.add(w)
    t.comp("StopAndStartCar", car="self")
    return t
