"""Mission pieces a level designer places: route markers, barrier gates, checkposts, the
guidance arrow. Each is a prefab; the helpers below place their instances."""
from scene import Obj, box, mesh, instance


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


def _trigger(name, size, center_y=2.0, pos=None, id=None):
    t = Obj(name, id=id, pos=pos)
    t.comp("BoxCollider", isTrigger=True, center=[0, center_y, 0], size=list(size))
    return t


def _burst(name, id, clip, material, sound):
    """An effect to copy: a shape that grows and fades out by its clip, with its sound."""
    fx = Obj(name, id=id, active=False)
    fx.comp("Animation", clip=clip, clips=[clip])
    fx.comp("AudioSource", clip=sound, playOnAwake=True)
    fx.add(mesh("Ball", "Sphere", (1, 1, 1), [material], segments=10, shadows=False))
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
    st.add(_burst("Explosion", "explosion", "ExplosionBurst", "BarrierRed", "whoosh"))
    st.add(Obj("ExplosionSound").comp("AudioSource", clip="explosion"))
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
    """Deep water beside the road; driving in splashes and fails the level."""
    w = Obj("DeepWater")
    w.comp("BoxCollider", isTrigger=True, center=[0, 0.5, 0], size=[20, 2, 20])
    w.comp("CollisiionDetection", WaterSplash="splash")
    w.add(box("Surface", (0, 0.05, 0), (20, 0.02, 20), "Water", shadows=False))
    w.add(_burst("Splash", "splash", "SplashBurst", "Water", "splash"))
    return w


def obstacle_prefab():
    """An obstacle ("hurdle") with a loose crate beside it: the crate bumps and, touching the
    obstacle, counts as a dropped load."""
    o = Obj("Obstacle")
    beam = Obj("Beam", tag="hurdle", pos=(0, 0.5, 0))
    beam.comp("BoxCollider", size=[4, 1, 0.6])
    beam.add(box("Mesh", (0, 0, 0), (4, 1, 0.6), "BarrierRed"))
    o.add(beam)
    o.add(Obj("Colliding").comp("AudioSource", clip="bump"))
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


def prefabs():
    """Every mission prefab by file name."""
    return {"RouteMarker": route_marker_prefab(), "BarrierGate": barrier_gate_prefab(),
            "CheckPost": checkpost_prefab(), "GuidanceArrow": guidance_arrow_prefab(),
            "LandslideStretch": landslide_prefab(), "ExplodingStone": exploding_stone_prefab(),
            "Pedestrian": pedestrian_prefab(), "PedestrianZone": pedestrian_zone_prefab(),
            "DeepWater": deep_water_prefab(), "Obstacle": obstacle_prefab()}


# --- Instances ---------------------------------------------------------------------------------

def route_marker(name, x, z, yaw):
    return instance("RouteMarker", name=name, pos=(x, 0, z), rot=(0, yaw, 0))


def checkpost(name, x, z, yaw):
    return instance("CheckPost", name=name, pos=(x, 0, z), rot=(0, yaw, 0))


def hazard(prefab, name, x, z, yaw=0):
    return instance(prefab, name=name, pos=(x, 0, z), rot=(0, yaw, 0))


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


def checkpoint_restart(x, z):
    """A switch level's restart point: the first truck parked at the start, the second one at
    the workshop and the final markers, swapped once the hand-over has happened."""
    r = Obj("CheckPoint")
    first = Obj("StartTruck", id="starttruck", pos=(x - 9, 0, z - 60))
    first.add(box("Body", (0, 1.3, 0), (2.4, 2.2, 6.5), "ArmyGreen"))
    second = Obj("EndTruck", id="endtruck", pos=(x - 9, 0, z + 20), active=False)
    second.add(box("Body", (0, 1.3, 0), (2.4, 2.2, 6.5), "ArmyCanvas"))
    final = Obj("FinalPostion", id="finalpostion", pos=(x, 0, z + 85), active=False)
    final.add(box("Beacon", (0, 3.5, 0), (0.4, 7, 0.4), "MarkerGlow", shadows=False))
    r.add(first, second, final)
    r.comp("CheckPointScript", StartTruck="starttruck", EndTruck="endtruck", FinalPostion="finalpostion")
    return r
