"""Roads and scenery: the reusable pieces (prefabs) and helpers that place their instances."""
import math

from scene import Obj, box, mesh, heading, instance

TREE_HEIGHT = 6.0  # the Tree prefab's height; instances scale it


# --- Prefabs -----------------------------------------------------------------------------------

def barracks_prefab(w=14, d=7, roof="RoofGrey"):
    b = Obj("Barracks")
    b.add(box("Walls", (0, 1.6, 0), (w, 3.2, d), "Barracks"))
    b.add(box("Roof", (0, 3.45, 0), (w + 0.6, 0.3, d + 0.6), roof))
    b.add(box("Door", (0, 1.1, d / 2 + 0.01), (1.6, 2.2, 0.05), "ArmyGreen", shadows=False))
    for i in range(3):
        b.add(box("Window%d" % i, (-w / 3 + i * w / 3, 2.0, d / 2 + 0.01), (1.4, 0.9, 0.05), "Glass",
                  shadows=False))
    return b


def tent_prefab():
    t = Obj("Tent")
    t.add(box("Base", (0, 0.9, 0), (5, 1.8, 6), "ArmyCanvas"))
    t.add(box("RoofL", (-1.25, 2.3, 0), (2.9, 0.12, 6.2), "ArmyCanvas", rot=(0, 0, 35)))
    t.add(box("RoofR", (1.25, 2.3, 0), (2.9, 0.12, 6.2), "ArmyCanvas", rot=(0, 0, -35)))
    return t


def filling_station_prefab():
    s = Obj("FillingStation")
    s.add(box("Slab", (0, 0.05, 0), (14, 0.1, 12), "Concrete", shadows=False))
    s.add(box("Canopy", (0, 5.0, 0), (12, 0.5, 9), "FuelStation"))
    for i, (px, pz) in enumerate(((-5, -3.5), (5, -3.5), (-5, 3.5), (5, 3.5))):
        s.add(box("Pillar%d" % i, (px, 2.5, pz), (0.4, 5, 0.4), "FuelStationWhite"))
    s.add(box("Pump", (0, 0.9, 0), (1.0, 1.8, 0.6), "FuelStationWhite"))
    s.add(box("PumpTop", (0, 1.9, 0), (1.1, 0.25, 0.7), "FuelStation"))
    s.add(box("Shop", (0, 1.8, -9), (10, 3.6, 5), "FuelStationWhite"))
    return s


def rock_prefab():
    # A unit sphere: each instance scales it to its own size.
    return mesh("Rock", "Sphere", (1, 1, 1), ["Rock"], segments=7)


def tree_prefab():
    h = TREE_HEIGHT
    t = Obj("Tree")
    t.add(mesh("Trunk", "Cylinder", (0.45, h * 0.45, 0.45), ["TreeTrunk", "TreeTrunk"], pos=(0, h * 0.225, 0),
               segments=8))
    t.add(mesh("Crown", "Cone", (h * 0.5, h * 0.7, h * 0.5), ["TreeLeaves", "TreeLeaves"],
               pos=(0, h * 0.45 + h * 0.35, 0), segments=9))
    return t


def tree_dark_variant():
    """The Tree with darker leaves: a variant, not a copy."""
    return instance("Tree", name="TreeDark", overrides={
        "Crown": {"MeshRenderer": {"materials": ["TreeLeavesDark", "TreeLeavesDark"]}}})


def destination_zone_prefab(size=(9, 14)):
    """A parking zone: a trigger volume with the parking component and its marker."""
    z = Obj("DestinationZone", tag="Destination")
    z.comp("BoxCollider", isTrigger=True, center=[0, 1.5, 0], size=[size[0], 3.0, size[1]])
    z.comp("ParkingScript")
    z.add(mesh("Marker", "Box", (size[0], 0.03, size[1]), ["Destination"], pos=(0, 0.06, 0), shadows=False))
    for i, (px, pz, sx, sz) in enumerate(((-size[0] / 2, 0, 0.3, size[1]), (size[0] / 2, 0, 0.3, size[1]),
                                          (0, -size[1] / 2, size[0], 0.3), (0, size[1] / 2, size[0], 0.3))):
        z.add(box("Line%d" % i, (px, 0.07, pz), (sx, 0.02, sz), "DestinationLine", shadows=False))
    return z


def prefabs():
    """Every scenery prefab by file name."""
    return {"Barracks": barracks_prefab(), "Tent": tent_prefab(),
            "FillingStation": filling_station_prefab(), "Rock": rock_prefab(), "Tree": tree_prefab(),
            "TreeDark": tree_dark_variant(), "DestinationZone": destination_zone_prefab()}


# --- Instances -------------------------------------------------------------------------------

def barracks(name, x, z, yaw, w=14, d=7, roof="RoofGrey"):
    """A Barracks instance; a size or roof other than the prefab's goes in as overrides."""
    o = {}
    if (w, d) != (14, 7):
        o["Walls"] = {"MeshRenderer": {"size": [w, 3.2, d]}}
        o["Roof"] = {"MeshRenderer": {"size": [w + 0.6, 0.3, d + 0.6]}}
        o["Door"] = {"transform": {"position": [0, 1.1, round(d / 2 + 0.01, 3)]}}
        for i in range(3):
            o["Window%d" % i] = {"transform": {"position": [round(-w / 3 + i * w / 3, 3), 2.0,
                                                            round(d / 2 + 0.01, 3)]}}
    if roof != "RoofGrey":
        o.setdefault("Roof", {}).setdefault("MeshRenderer", {})["materials"] = [roof]
    return instance("Barracks", name=name, pos=(x, 0, z), rot=(0, yaw, 0), overrides=o)


def tent(name, x, z, yaw):
    return instance("Tent", name=name, pos=(x, 0, z), rot=(0, yaw, 0))


def barrier_gate(name, x, z, yaw):
    return instance("BarrierGate", name=name, pos=(x, 0, z), rot=(0, yaw, 0))


def filling_station(name, x, z, yaw):
    return instance("FillingStation", name=name, pos=(x, 0, z), rot=(0, yaw, 0))


def destination_zone(id, pos, yaw):
    return instance("DestinationZone", name="DestinationZone", id=id, pos=pos, rot=(0, yaw, 0))


def rock(name, x, z, s, rng):
    size = (s * rng.uniform(1, 1.6), s * rng.uniform(0.5, 0.9), s)
    return instance("Rock", name=name, pos=(x, s * 0.2, z), rot=(0, rng.uniform(0, 360), 0), scale=size)


def tree(name, x, z, rng):
    h = rng.uniform(4.5, 7.5)
    yaw = rng.uniform(0, 360)
    prefab = "Tree" if rng.random() < 0.6 else "TreeDark"
    s = h / TREE_HEIGHT
    return instance(prefab, name=name, pos=(x, 0, z), rot=(0, yaw, 0), scale=(s, s, s))


def polyline_arc(cx, cz, r, a0, a1, steps):
    pts = []
    for i in range(steps + 1):
        a = math.radians(a0 + (a1 - a0) * i / steps)
        pts.append((cx + r * math.cos(a), cz + r * math.sin(a)))
    return pts


def road(name, points, width=9.0):
    """A road along the points: one flat box per segment, a dashed centre line and curbs."""
    root = Obj(name)
    for i in range(len(points) - 1):
        (x0, z0), (x1, z1) = points[i], points[i + 1]
        dx, dz = x1 - x0, z1 - z0
        length = math.hypot(dx, dz)
        yaw = heading(dx, dz)
        mid = ((x0 + x1) / 2, 0.02, (z0 + z1) / 2)
        root.add(box("Segment%d" % i, mid, (width, 0.04, length + 0.6), "Road", rot=(0, yaw, 0), shadows=False))
        dashes = int(length // 8)
        for d in range(dashes):
            t = (d + 0.5) / max(dashes, 1)
            px, pz = x0 + dx * t, z0 + dz * t
            root.add(box("Line%d_%d" % (i, d), (px, 0.05, pz), (0.25, 0.02, 3.0), "RoadLine", rot=(0, yaw, 0),
                         shadows=False))
        nx, nz = dz / length, -dx / length
        for side, s in (("L", -1), ("R", 1)):
            off = s * (width / 2 + 0.2)
            root.add(box("Curb%s%d" % (side, i), (mid[0] + nx * off, 0.08, mid[2] + nz * off),
                         (0.35, 0.16, length + 0.6), "Curb", rot=(0, yaw, 0), shadows=False))
    return root


def trees_along(root, points, offset, spacing, rng, skip=()):
    n = len(root.children)
    for i in range(len(points) - 1):
        (x0, z0), (x1, z1) = points[i], points[i + 1]
        dx, dz = x1 - x0, z1 - z0
        length = math.hypot(dx, dz)
        nx, nz = dz / length, -dx / length
        k = 0
        while k * spacing < length:
            t = (k * spacing + rng.uniform(0, spacing * 0.5)) / length
            k += 1
            if t > 1:
                break
            for s in (-1, 1):
                px = x0 + dx * t + nx * s * (offset + rng.uniform(0, 6))
                pz = z0 + dz * t + nz * s * (offset + rng.uniform(0, 6))
                if any(abs(px - a) < r and abs(pz - b) < r for a, b, r in skip):
                    continue
                root.add(tree("Tree%d" % n, px, pz, rng))
                n += 1
