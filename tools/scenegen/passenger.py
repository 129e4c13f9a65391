"""The passenger mission's pieces: the lady, the cut-scene vehicles, the pick-up and drop-off
zones with their bars and cut-scene cameras, and the town and airport scenery of her ride.

The lady's boarding is one clip, "Take 001" (assets/animations): she walks from the curb to the
cab's right door, the door opens, she climbs in and is gone, the door closes. Her getting out at
the drop-off is "StepOut": the door opens, she climbs down and walks off forwards to the curb.
Each garage vehicle has its cut-scene vehicle, in its own look and paint, that plays "Take 001"
(only its door moves); the zone shows the one of the vehicle driven. All share one frame: the
vehicle's, at the zone's centre on the road, +z along it, the curb on the +x side."""
from scene import Obj, box, instance, mesh
from ui import DARK, WHITE, panel, text
from kit_people import walks
import mainmenu
import vehicles

CLIP = "Take 001"
OUT_CLIP = "StepOut"
CLIP_LENGTH = 5.5  # s: the cut-scene's length, from the clip


# --- The lady ----------------------------------------------------------------------------------

def _lady_figure(active=True):
    """A woman in a magenta dress with a blue suitcase, her pivot at her feet. Facing -x, the
    way she walks to the truck."""
    f = Obj("Lady", pos=(6.0, 0, 2.3), rot=(0, -90, 0), active=active)
    for side, x in (("L", -0.1), ("R", 0.1)):
        leg = Obj("Leg" + side, pos=(x, 0.8, 0))
        leg.add(box("Shin", (0, -0.42, 0), (0.13, 0.8, 0.14), "Skin"))
        leg.add(box("Shoe", (0, -0.78, 0.05), (0.14, 0.08, 0.24), "Tyre", shadows=False))
        f.add(leg)
    f.add(mesh("Dress", "Cone", (0.62, 0.75, 0.62), ["LadyDress", "LadyDress"], pos=(0, 0.98, 0), segments=12))
    f.add(box("Bodice", (0, 1.38, 0), (0.36, 0.42, 0.22), "LadyDress"))
    f.add(box("Neck", (0, 1.62, 0), (0.09, 0.1, 0.09), "Skin", shadows=False))
    f.add(mesh("Head", "Sphere", (0.24, 0.27, 0.24), ["Skin"], pos=(0, 1.78, 0), segments=10))
    f.add(mesh("Hair", "Sphere", (0.27, 0.25, 0.27), ["Hair"], pos=(0, 1.83, -0.03), segments=10))
    f.add(mesh("Bun", "Sphere", (0.14, 0.14, 0.14), ["Hair"], pos=(0, 1.9, -0.14), segments=8, shadows=False))
    arm_l = Obj("ArmL", pos=(-0.23, 1.55, 0))
    arm_l.add(box("Mesh", (0, -0.3, 0), (0.09, 0.6, 0.1), "Skin"))
    arm_l.add(box("Handbag", (-0.05, -0.55, 0.02), (0.08, 0.2, 0.26), "Hair", shadows=False))
    f.add(arm_l)
    arm_r = Obj("ArmR", pos=(0.23, 1.55, 0))
    arm_r.add(box("Mesh", (0, -0.3, 0), (0.09, 0.6, 0.1), "Skin"))
    f.add(arm_r)
    # The suitcase she pulls, on its wheels, by its handle
    case = Obj("Suitcase", pos=(0.32, 0, -0.45))
    case.add(box("Case", (0, 0.38, 0), (0.22, 0.6, 0.42), "Suitcase"))
    case.add(box("Handle", (0, 0.85, 0.19), (0.05, 0.42, 0.04), "Metal", shadows=False))
    f.add(case)
    return f


def lady(name="Passenger", id="lady", waiting=True, bar=None):
    """The lady's rig: the object whose "Take 001" moves her. `waiting`: she stands at the curb
    (the pick-up); otherwise she is in the vehicle until "StepOut" lets her out.
    `bar`: the zone's bar, which goes when she does."""
    p = Obj(name, id=id)
    p.comp("Animation", clips=[CLIP] if waiting else [CLIP, OUT_CLIP], playAutomatically=False)
    p.add(_lady_figure(active=waiting))
    if bar:
        p.add(bar)
    return p


# The cut-scene vehicle of each garage vehicle: its own body in its own paint, with its right
# front door on a hinge ("Cab/Door", which "Take 001" swings open and shut) and set in the
# rigs' frame so that the door is where she climbs in: at z 2.55, its face 1.2 m right of the
# middle. Per body: the parts that make the door, the hinge (the door's front edge), the shift
# that puts the door there, and the wheels (x, z, radius, width) as the driven vehicle has them.
CUT_SCENE_BODIES = {
    "ArmyTruck": dict(door=["DoorR", "SideWindowR", "HandleR"], hinge=(1.18, 0, 3.125), shift=(0, 0, 0),
                      wheels=[(x, z, 0.55, 0.42) for _, x, z, _ in vehicles.TRUCK_WHEELS]),
    "CityBus": dict(door=["FrontDoor"], hinge=(1.27, 0, 4.675), shift=(-0.07, 0, -1.55),
                    wheels=[(x, z, 0.5, 0.38) for x in (-1.1, 1.1) for z in (3.3, -2.9)]),
    "Jeep": dict(door=["DoorR0", "HandleR0"], hinge=(0.895, 0, 0.75), shift=(0.3, 0, 2.3),
                 wheels=[(x, z, 0.42, 0.32) for x in (-0.85, 0.85) for z in (1.45, -1.35)]),
}


def _body(prefab, paint, cover):
    """The prefab's body painted as the garage paints that vehicle (the same parts, so the two
    look alike to the last pillar)."""
    body = {"ArmyTruck": vehicles.truck_body, "CityBus": vehicles.bus_body, "Jeep": vehicles.jeep_body}[prefab]()
    for path, change in vehicles.paint_overrides(prefab, paint, cover).items():
        o = body
        for name in path.split("/")[1:]:
            o = next(c for c in o.children if c.name == name)
        next(c for c in o.components if c["type"] == "MeshRenderer")["fields"].update(change["MeshRenderer"])
    return body


def cut_scene_vehicle(n):
    """Garage vehicle n as the passenger's cut-scenes show it (prefab "CutSceneVehicle<n>"). It
    plays "Take 001" when shown: only its door moves."""
    _, prefab, paint, cover, _, _ = mainmenu.VEHICLES[n - 1]
    fit = CUT_SCENE_BODIES[prefab]
    v = Obj("CutSceneVehicle%d" % n)
    v.comp("Animation", clip=CLIP, clips=[CLIP], playAutomatically=True)
    look = Obj("Look", pos=fit["shift"])
    body = _body(prefab, paint, cover)
    hinge = Obj("Door", pos=fit["hinge"])
    hx, hy, hz = fit["hinge"]
    for part in [c for c in body.children if c.name in fit["door"]]:
        body.children.remove(part)
        x, y, z = part.pos
        part.pos = (x - hx, y - hy, z - hz)
        hinge.add(part)
    look.add(body)
    for k, (x, z, r, width) in enumerate(fit["wheels"]):
        look.add(Obj("Wheel%d" % k, pos=(x, r, z)).add(vehicles.tyre_mesh(r, width)))
    v.add(look, Obj("Cab", pos=fit["shift"]).add(hinge))
    return v


def fake_vehicles():
    """The six cut-scene vehicles of a zone, hidden, ids "fakecar1".."fakecar6" by vehicle number."""
    return [instance("CutSceneVehicle%d" % n, name="FakeCar%d" % n, id="fakecar%d" % n, active=False)
            for n in range(1, len(mainmenu.VEHICLES) + 1)]


FAKE_CARS = [None] + ["fakecar%d" % n for n in range(1, 7)]


# --- The zones ---------------------------------------------------------------------------------

def _bar(label, id, y):
    """The zone's fill bar on its own interface layer, under the clock."""
    hud = Obj("Hud")
    hud.comp("Canvas", matchWidthOrHeight=0.5, sortingOrder=1)
    frame = panel("Bar", color=DARK, raycast=False, anchor=(0.5, 1), pivot=(0.5, 1), pos=(0, y), size=(300, 46))
    frame.add(text("Label", label, font=16, color=WHITE, anchor=(0.5, 1), pivot=(0.5, 1), pos=(0, -2),
                   size=(290, 20)))
    track = panel("Track", color=[0.2, 0.2, 0.22, 1], raycast=False, anchor=(0.5, 0), pivot=(0.5, 0), pos=(0, 6),
                  size=(280, 14))
    track.add(Obj("Fill", id=id).comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0, 0.5],
                                      anchoredPosition=[0, 0], sizeDelta=[0, 0])
              .comp("Image", color=[0.98, 0.72, 0.15, 1], type="Filled", fillMethod="Horizontal", fillOrigin=0,
                    fillAmount=0.0, raycastTarget=False))
    frame.add(track)
    hud.add(frame)
    return hud


ZONE_SIZE = (8, 16)  # m: wide as the lane and a half, long enough to stop a truck in


def _zone(id, component, fields, bar_id, active=True):
    z = Obj("Zone", id=id, active=active)
    z.comp("BoxCollider", isTrigger=True, center=[0, 2, 0], size=[ZONE_SIZE[0], 4, ZONE_SIZE[1]])
    z.comp("MeshRenderer", mesh="Box", size=[ZONE_SIZE[0] - 1, 0.02, ZONE_SIZE[1] - 1], materials=["Destination"],
           castShadows=False)
    z.comp(component, parkingfill=bar_id, **fields)
    # Beacons at the corners, seen from afar at night
    for i, (x, zz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        z.add(box("Beacon%d" % i, (x * (ZONE_SIZE[0] / 2 - 0.3), 0.5, zz * (ZONE_SIZE[1] / 2 - 0.3)), (0.25, 1.0, 0.25),
                  "MarkerGlow", shadows=False))
    return z


def _camera(id, pos, rot):
    cam = Obj("CutSceneCamera", id=id, pos=pos, rot=rot, active=False)
    cam.comp("Camera", fieldOfView=50, depth=1, farClipPlane=600)
    return cam


def pickup_prefab():
    """Where she waits: the zone on the road, the lady at the curb beside it with her suitcase,
    the cut-scene truck and camera. The lady and the zone's bar belong to the zone, so both show
    with it and go when she has boarded. The level sets the zone's DropPosition."""
    r = Obj("PassengerPickup")
    zone = _zone("zone", "PassengerPicking", dict(FakeCar="fakecar1", FakeCars=FAKE_CARS, PassengerPickingCamera="cutcam",
                                                   Passenger="lady"),
                 "pickupbar")
    zone.add(lady(waiting=True, bar=_bar("PICK-UP: STOP IN THE ZONE", "pickupbar", -72)))
    r.add(zone)
    r.add(*fake_vehicles())
    r.add(_camera("cutcam", (5.5, 5.5, 14.5), (19, -164, 0)))
    return r


def dropoff_prefab():
    """The airport's kerb: the zone (hidden until she is aboard) with the lady who gets out and
    the bar, which goes with her; the cut-scene truck and camera. The level sets the police car
    and its camera."""
    r = Obj("PassengerDropoff")
    zone = _zone("zone", "DropPassenger", dict(FakeCar="fakecar1", FakeCars=FAKE_CARS, PassengerPickingCamera="cutcam",
                                                   Passenger="lady"),
                 "dropbar", active=False)
    zone.add(lady(waiting=False, bar=_bar("DROP-OFF: STOP IN THE ZONE", "dropbar", -72)))
    r.add(zone)
    r.add(*fake_vehicles())
    r.add(_camera("cutcam", (5.5, 5.5, 14.5), (19, -164, 0)))
    return r


def walker_prefab():
    """A passer-by walking up and down a pavement ("walk"), who falls ("death") when run over."""
    p = Obj("Walker")
    p.comp("BoxCollider", isTrigger=True, center=[0, 0.9, 0], size=[0.8, 1.8, 0.8])
    p.comp("Rigidbody", mass=70, isKinematic=True)
    walks(p)
    p.comp("Animation", clips=["walk", "death"], clip="walk", playAutomatically=True)
    p.comp("CharacterAnimScript")
    body = Obj("Body")
    for side, x in (("L", -0.12), ("R", 0.12)):
        leg = Obj("Leg" + side, pos=(x, 0.9, 0))
        leg.add(box("Mesh", (0, -0.45, 0), (0.18, 0.9, 0.22), "Tyre"))
        body.add(leg)
    body.add(box("Coat", (0, 1.25, 0), (0.52, 0.72, 0.3), "Barracks"))
    body.add(mesh("Head", "Sphere", (0.28, 0.28, 0.28), ["Skin"], pos=(0, 1.75, 0), segments=8))
    body.add(box("Bag", (0.3, 1.0, 0), (0.12, 0.4, 0.35), "Suitcase", shadows=False))
    p.add(body)
    return p


# --- Town and airport scenery -------------------------------------------------------------------

def house(name, x, z, yaw, w=10, d=8, h=6, wall="HouseWall", roof="RoofRed", rng=None):
    """A lit town house: solid walls, a roof, lit windows on its street side (+z)."""
    b = Obj(name, pos=(x, 0, z), rot=(0, yaw, 0))
    walls = box("Walls", (0, h / 2, 0), (w, h, d), wall)
    walls.comp("BoxCollider", size=[w, h, d])
    b.add(walls)
    b.add(box("Roof", (0, h + 0.2, 0), (w + 0.6, 0.4, d + 0.6), roof))
    floors = max(1, int(h // 3))
    for f in range(floors):
        for i in range(3):
            lit = rng is None or rng.random() < 0.7
            b.add(box("Window%d_%d" % (f, i), (-w / 3 + i * w / 3, 1.8 + f * 3, d / 2 + 0.02), (1.3, 1.1, 0.05),
                      "WindowLit" if lit else "Glass", shadows=False))
    b.add(box("Door", (0, 1.1, d / 2 + 0.02), (1.4, 2.2, 0.05), "TreeTrunk", shadows=False))
    return b


def street_lamp(name, x, z, yaw=0):
    """A lamp post with a lit head over the road side; its post is solid."""
    l = Obj(name, pos=(x, 0, z), rot=(0, yaw, 0))
    post = box("Post", (0, 3.5, 0), (0.22, 7, 0.22), "Metal")
    post.comp("BoxCollider", size=[0.3, 7, 0.3])
    l.add(post)
    l.add(box("Arm", (0, 6.9, 0.9), (0.12, 0.12, 1.9), "Metal", shadows=False))
    l.add(box("Head", (0, 6.75, 1.8), (0.5, 0.18, 0.8), "LampLight", shadows=False))
    return l


def terminal(name, x, z, yaw=0):
    """The airport terminal: a long glass front under a flat roof, its entrance on +z, a sign and
    a control tower beside it. Solid."""
    t = Obj(name, pos=(x, 0, z), rot=(0, yaw, 0))
    hall = box("Hall", (0, 5, 0), (70, 10, 24), "HouseWall")
    hall.comp("BoxCollider", size=[70, 10, 24])
    t.add(hall)
    t.add(box("Roof", (0, 10.4, 2), (74, 0.8, 30), "RoofGrey"))
    t.add(box("GlassFront", (0, 4.2, 12.03), (64, 6.5, 0.1), "TerminalGlass", shadows=False))
    for i in range(9):
        t.add(box("Mullion%d" % i, (-32 + i * 8, 4.2, 12.1), (0.3, 6.5, 0.12), "Metal", shadows=False))
        t.add(box("Light%d" % i, (-28 + i * 7, 7.8, 12.1), (3.0, 0.5, 0.08), "WindowLit", shadows=False))
    t.add(box("Entrance", (0, 1.5, 12.15), (8, 3, 0.1), "WindowLit", shadows=False))
    # The canopy over the kerb, on slim solid columns
    t.add(box("Canopy", (0, 6.0, 17), (60, 0.4, 8), "RoofGrey"))
    for i in range(7):
        col = box("Column%d" % i, (-27 + i * 9, 3.0, 20.5), (0.4, 6, 0.4), "Metal")
        col.comp("BoxCollider", size=[0.4, 6, 0.4])
        t.add(col)
    t.add(box("Sign", (0, 12.0, 12.6), (22, 2.2, 0.3), "TerminalGlass", shadows=False))
    t.add(box("SignText", (0, 12.0, 12.8), (18, 1.2, 0.05), "WindowLit", shadows=False))
    t.add(box("Pavement", (0, 0.08, 16.5), (72, 0.16, 9), "Concrete", shadows=False))
    tower = Obj("Tower", pos=(48, 0, -4))
    shaft = box("Shaft", (0, 11, 0), (4, 22, 4), "Concrete")
    shaft.comp("BoxCollider", size=[4, 22, 4])
    tower.add(shaft, box("Cab", (0, 24, 0), (8, 4, 8), "TerminalGlass"), box("CabRoof", (0, 26.3, 0), (9, 0.6, 9),
                                                                            "RoofGrey"),
              box("Beacon", (0, 27.2, 0), (0.6, 1.2, 0.6), "SirenRed", shadows=False))
    t.add(tower)
    return t


def airliner(name, x, z, yaw=0):
    """A parked airliner on the apron. Solid."""
    a = Obj(name, pos=(x, 0, z), rot=(0, yaw, 0))
    body = mesh("Fuselage", "Cylinder", (4.2, 40, 4.2), ["HouseWall", "HouseWall"], pos=(0, 4.2, 0), rot=(90, 0, 0),
                segments=16)
    a.add(body)
    a.add(Obj("Solid", pos=(0, 4.2, 0)).comp("BoxCollider", size=[4.2, 4.2, 40]))
    a.add(mesh("Nose", "Sphere", (4.2, 4.2, 5), ["HouseWall"], pos=(0, 4.2, 20), segments=14))
    a.add(box("Wings", (0, 3.4, 1), (34, 0.5, 6), "HouseWall"))
    a.add(box("Tail", (0, 8.5, -18), (0.5, 7, 4), "Suitcase"))
    a.add(box("Stabiliser", (0, 5.2, -18.5), (12, 0.4, 3), "HouseWall"))
    a.add(box("Stripe", (0, 4.8, 0), (4.3, 0.5, 38), "Suitcase", shadows=False))
    for s in (-1, 1):
        a.add(mesh("Engine%d" % (s + 1), "Cylinder", (1.8, 3.5, 1.8), ["Metal", "Tyre"], pos=(s * 7, 2.4, 2.5),
                   rot=(90, 0, 0), segments=12))
        a.add(box("WingLight%d" % (s + 1), (s * 17, 3.5, 1), (0.4, 0.4, 0.4), "SirenRed" if s < 0 else "MarkerGlow",
                  shadows=False))
    a.add(box("Gear", (0, 1.0, 2), (6, 2.0, 1.5), "Tyre"))
    return a


def prefabs():
    out = {"PassengerPickup": pickup_prefab(), "PassengerDropoff": dropoff_prefab(), "Walker": walker_prefab()}
    for n in range(1, len(mainmenu.VEHICLES) + 1):
        out["CutSceneVehicle%d" % n] = cut_scene_vehicle(n)
    return out


# --- Instances ---------------------------------------------------------------------------------

def pickup(name, id, x, z, yaw, drop_zone):
    """The pick-up rig on the road at (x, z) heading `yaw`; `drop_zone` is the drop-off's zone."""
    return instance("PassengerPickup", name=name, id=id, pos=(x, 0, z), rot=(0, yaw, 0),
                    overrides={"Zone": {"PassengerPicking": {"DropPosition": drop_zone}}})


def dropoff(name, id, x, z, yaw, police_car, police_camera):
    return instance("PassengerDropoff", name=name, id=id, pos=(x, 0, z), rot=(0, yaw, 0),
                    overrides={"Zone": {"DropPassenger": {"PoliceCar": police_car, "PoliceCamera": police_camera}}})

