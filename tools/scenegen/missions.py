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


def prefabs():
    """Every mission prefab by file name."""
    return {"RouteMarker": route_marker_prefab(), "BarrierGate": barrier_gate_prefab(),
            "CheckPost": checkpost_prefab(), "GuidanceArrow": guidance_arrow_prefab()}


# --- Instances ---------------------------------------------------------------------------------

def route_marker(name, x, z, yaw):
    return instance("RouteMarker", name=name, pos=(x, 0, z), rot=(0, yaw, 0))


def checkpost(name, x, z, yaw):
    return instance("CheckPost", name=name, pos=(x, 0, z), rot=(0, yaw, 0))


def guidance_arrow():
    """The arrow, to ride on a vehicle above its cab."""
    return instance("GuidanceArrow", name="GuidanceArrow", pos=(0, 4.6, 1.0))


def arrow_handler():
    """Aims the arrow: each level's "stop", then its "destination"."""
    return Obj("GuidanceArrowHandler", id="arrowhandler").comp(
        "ArrowHandlerScript", Stop=["level%d/stop" % n for n in range(1, 11)],
        Destination=["level%d/destination" % n for n in range(1, 11)])
