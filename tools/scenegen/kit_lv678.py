"""Pieces of levels 6 to 8: solid buildings, trees and rocks, street lamps, roadside stones that
take day or night materials, the trailer yard of the coupling, the sawmill, and the helpers that
lay cargo-fall ground and traffic lanes along a bent road. Reusable by any level."""
import math

from scene import Obj, box, mesh, instance, heading
from world import tree, rock
import handover

# --- Solid scenery -----------------------------------------------------------------------------


def collider(name, center, size, yaw=0):
    """An unseen solid box (a static collider), for a shared prefab that has none."""
    return Obj(name, pos=center, rot=(0, yaw, 0) if yaw else None).comp("BoxCollider", size=list(size))


def house(name, x, z, yaw, w=10, d=8, h=4.5, wall="HouseWall", roof="RoofRed", lit=False):
    """A house or shed with a solid body; lit windows at night."""
    o = Obj(name, pos=(x, 0, z), rot=(0, yaw, 0))
    body = box("Walls", (0, h / 2, 0), (w, h, d), wall)
    body.comp("BoxCollider", size=[w, h, d])
    o.add(body)
    o.add(box("Roof", (0, h + 0.25, 0), (w + 0.8, 0.5, d + 0.8), roof))
    o.add(box("Door", (0, 1.1, d / 2 + 0.02), (1.4, 2.2, 0.05), "ArmyGreen", shadows=False))
    glass = "LampLight" if lit else "Glass"
    for i in range(2):
        o.add(box("Window%d" % i, ((i - 0.5) * w * 0.55, h * 0.6, d / 2 + 0.02), (1.6, 1.0, 0.05), glass,
                  shadows=False))
    return o


def shed(name, x, z, yaw, w=24, d=14, h=7, wall="Metal", roof="RoofGrey"):
    """An open-fronted hall (workshop, saw hall): three solid walls and a roof on posts."""
    o = Obj(name, pos=(x, 0, z), rot=(0, yaw, 0))
    for part, c, s in (("Back", (0, h / 2, -d / 2), (w, h, 0.4)), ("SideL", (-w / 2, h / 2, 0), (0.4, h, d)),
                       ("SideR", (w / 2, h / 2, 0), (0.4, h, d))):
        wall_box = box(part, c, s, wall)
        wall_box.comp("BoxCollider", size=list(s))
        o.add(wall_box)
    o.add(box("Roof", (0, h + 0.2, 0), (w + 1, 0.4, d + 1), roof))
    return o


def solid_tree(name, x, z, rng):
    """A tree whose trunk stops a vehicle."""
    t = tree(name, x, z, rng)
    t.add(collider("Trunk", (0, 1.5, 0), (0.6, 3, 0.6)))
    return t


def solid_rock(name, x, z, s, rng):
    r = rock(name, x, z, s, rng)
    r.add(Obj("Solid").comp("SphereCollider", radius=0.45))
    return r


def forest(root, points, offset, spacing, rng, depth=2, skip=(), sides=(-1, 1)):
    """Rows of solid trees beside the road points (x, z), `depth` rows deep, from `offset`
    metres off its centre line outwards; side 1 is the road's right, -1 its left."""
    n = len(root.children)
    for i in range(len(points) - 1):
        (x0, z0), (x1, z1) = points[i][:2], points[i + 1][:2]
        dx, dz = x1 - x0, z1 - z0
        length = math.hypot(dx, dz)
        nx, nz = dz / length, -dx / length
        k = 0
        while k * spacing < length:
            t = (k * spacing + rng.uniform(0, spacing * 0.4)) / length
            k += 1
            for row in range(depth):
                for s in sides:
                    d = offset + row * spacing * 0.8 + rng.uniform(0, 4)
                    px, pz = x0 + dx * t + nx * s * d, z0 + dz * t + nz * s * d
                    if any(math.hypot(px - a, pz - b) < r for a, b, r in skip):
                        continue
                    root.add(solid_tree("Tree%d" % n, px, pz, rng))
                    n += 1


def lamp(name, x, z, yaw=0):
    """A street lamp: a solid pole and a lit head over the road side."""
    o = Obj(name, pos=(x, 0, z), rot=(0, yaw, 0))
    pole = box("Pole", (0, 3.0, 0), (0.22, 6.0, 0.22), "Metal")
    pole.comp("BoxCollider", size=[0.3, 6.0, 0.3])
    o.add(pole, box("Arm", (0, 5.9, 0.8), (0.12, 0.12, 1.6), "Metal"),
          box("Head", (0, 5.75, 1.5), (0.5, 0.22, 0.8), "LampLight", shadows=False),
          mesh("Glow", "Cylinder", (3.5, 0.02, 3.5), ["LampLight"], pos=(0, 0.03, 2.2), segments=16, shadows=False))
    return o


def along(points, offset, spacing, start=0.0):
    """Places (x, z, yaw) every `spacing` metres along the points, `offset` to the right
    (negative: to the left), facing the road."""
    out = []
    carry = start
    for i in range(len(points) - 1):
        (x0, z0), (x1, z1) = points[i][:2], points[i + 1][:2]
        dx, dz = x1 - x0, z1 - z0
        length = math.hypot(dx, dz)
        nx, nz = dz / length, -dx / length
        t = carry
        while t < length:
            out.append((x0 + dx * t / length + nx * offset, z0 + dz * t / length + nz * offset,
                        heading(dx, dz) + (-90 if offset > 0 else 90)))
            t += spacing
        carry = t - length
    return out


def lamps_along(root, points, offset, spacing, prefix="Lamp"):
    for i, (x, z, yaw) in enumerate(along(points, offset, spacing)):
        root.add(lamp("%s%d" % (prefix, i), x, z, yaw))


def roadside_stone_prefab():
    """A white stone at the road's edge that takes its night material (a bright, reflective
    look) in night levels."""
    s = Obj("RoadsideStone")
    s.comp("MeshRenderer", mesh="Box", size=[0.5, 0.7, 0.35], materials=["StoneDay"])
    s.comp("SideStoneMatChange", dayMat=["StoneDay"], nightMat=["StoneNight"])
    s.comp("BoxCollider", size=[0.5, 0.7, 0.35])
    return s


def stones_along(root, points, offset, spacing, prefix="Stone"):
    """Roadside stones on both sides of the road, `offset` metres from its centre."""
    n = 0
    for side in (-1, 1):
        for x, z, yaw in along(points, side * offset, spacing, start=spacing / 2):
            root.add(instance("RoadsideStone", name="%s%d" % (prefix, n), pos=(x, 0.35, z), rot=(0, yaw, 0)))
            n += 1


def cargo_fall_along(name, points, inner=6.0, width=40.0):
    """Ground on both sides of the road points (x, z) that counts as cargo on the ground
    ("cargofall"): a box per side and segment, its top level with the ground."""
    g = Obj(name)
    for i in range(len(points) - 1):
        (x0, z0), (x1, z1) = points[i][:2], points[i + 1][:2]
        dx, dz = x1 - x0, z1 - z0
        length = math.hypot(dx, dz)
        nx, nz = dz / length, -dx / length
        for side in (-1, 1):
            d = side * (inner + width / 2)
            g.add(Obj("Verge%d%s" % (i, "L" if side < 0 else "R"), tag="cargofall",
                      pos=((x0 + x1) / 2 + nx * d, -0.2, (z0 + z1) / 2 + nz * d), rot=(0, heading(dx, dz), 0))
                  .comp("BoxCollider", size=[width, 0.4, length]))
    return g


def log_pile(name, x, z, yaw, rows=3):
    """Stacked logs, solid as a whole."""
    o = Obj(name, pos=(x, 0, z), rot=(0, yaw, 0))
    for r in range(rows):
        for k in range(rows - r + 2):
            o.add(mesh("Log%d_%d" % (r, k), "Cylinder", (0.6, 6.0, 0.6), ["TreeTrunk", "Dirt"],
                       pos=(-1.2 + k * 0.62 + r * 0.31, 0.3 + r * 0.53, 0), rot=(90, 0, 0), segments=10))
    o.add(collider("Solid", (0, rows * 0.27, 0), ((rows + 2) * 0.62, rows * 0.53, 6.0)))
    return o


def sawmill(name, x, z, yaw):
    """The sawmill yard beside the road: the saw hall with its blade, an office, log piles and a
    stack of planks. Frame: the yard's middle, the road on its -x side."""
    o = Obj(name, pos=(x, 0, z), rot=(0, yaw, 0))
    o.add(box("Yard", (0, 0.03, 0), (40, 0.04, 46), "Dirt", shadows=False))
    o.add(shed("SawHall", 8, 16, 180, w=26, d=12, h=7, wall="TreeTrunk", roof="RoofRed"))
    o.add(mesh("Blade", "Cylinder", (2.6, 0.1, 2.6), ["Metal", "Metal"], pos=(8, 1.8, 14), rot=(0, 0, 90),
               segments=24))
    o.add(box("SawBench", (8, 0.6, 14), (1.2, 1.2, 9), "Concrete"))
    o.add(house("Office", 14, -14, -90, w=8, d=6, h=3.5, wall="HouseWallBlue", roof="RoofGrey"))
    for i in range(4):
        o.add(log_pile("LogPile%d" % i, -8 + i * 5.5, -18, 0))
    planks = box("Planks", (-12, 0.8, 14), (3, 1.6, 8), "Sand")
    planks.comp("BoxCollider", size=[3, 1.6, 8])
    o.add(planks)
    o.add(box("Sign", (-26, 3.0, -10), (0.2, 1.4, 5), "TreeTrunk"), box("SignPost", (-26, 1.2, -10), (0.2, 2.4, 0.2), "Rim"))
    return o


# --- The trailer yard --------------------------------------------------------------------------

# In the yard's frame: the coupling point on the lane, +z the way the tractor backs away from;
# the trailer stands on -z with its drawbar at the coupling, the tractor's origin ends 3.95 m
# ahead of its joint.
TRACTOR_AT = 3.95


def _towed_trailer(z):
    """The trailer's look behind the combined truck (it rides on the truck's body)."""
    parts = [box("TrailerBed", (0, 1.1, z), (2.4, 0.3, 6.0), "ArmyGreen", shadows=False),
             box("TrailerDrawbar", (0, 0.95, z + 3.8), (0.2, 0.15, 1.8), "Rim", shadows=False),
             box("TrailerLoad", (0, 1.7, z - 0.2), (2.2, 0.9, 5.2), "ArmyCanvas", shadows=False)]
    for label, x, dz in (("FL", -1.05, 1.7), ("FR", 1.05, 1.7), ("RL", -1.05, -1.7), ("RR", 1.05, -1.7)):
        parts.append(mesh("TrailerTyre" + label, "Cylinder", (0.9, 0.35, 0.9), ["Tyre", "Rim"],
                          pos=(x, 0.62, z + dz), rot=(0, 0, 90), segments=14))
    return parts


def trailer_yard_prefab():
    """The coupling as a player meets it: a loaded trailer waits in the yard with its drawbar to
    the lane; the tractor backs up to it and, when its "Joint" collider reaches the coupling,
    tractor and trailer give way to the combined truck. A restart after the hand-over begins
    with the combined truck."""
    c = Obj("TrailerYard")
    c.comp("CheckPointScript", StartTruck="beforecoupling", EndTruck="combined", FinalPostion="trailerparking")
    before = Obj("BeforeCoupling", id="beforecoupling")
    joint = Obj("Coupling", id="coupling")
    joint.comp("BoxCollider", isTrigger=True, center=[0, 1.3, 0.2], size=[4, 2.6, 3])
    joint.comp("JointScript", Back="trailer", cameraView="couplingview", FrontPos="frontpos",
               FinalTruck="combined", ParkingPosition="trailerparking")
    joint.comp("MeshRenderer", mesh="Box", size=[3.2, 0.02, 3.0], materials=["Destination"], castShadows=False)
    before.add(joint)
    trailer = instance("Trailer", id="trailer", name="Trailer", pos=(0, 0, -4.75))
    trailer.add(box("Load", (0, 1.7, -0.2), (2.2, 0.9, 5.2), "ArmyCanvas"))
    before.add(trailer)
    before.add(Obj("FrontPos", id="frontpos", pos=(0, 1.2, TRACTOR_AT)))
    flag = Obj("Chekpoint", pos=(3.2, 0, 0))
    flag.add(box("Pole", (0, 1.6, 0), (0.15, 3.2, 0.15), "Rim"),
             box("Flag", (0, 2.9, 0.45), (0.05, 0.6, 0.9), "MarkerGlow", shadows=False))
    before.add(flag)
    c.add(before)
    combined = handover.army_truck("CombinedTruck", "combined", (0, 1.2, TRACTOR_AT))
    towed = Obj("TowedTrailer", id="towedtrailer").add(*_towed_trailer(-TRACTOR_AT - 4.75))
    # Shown with the combined truck: the guidance arrow turns to the destination.
    combined.add(towed, Obj("ToDestination").comp("enableSelectedTruck", TruckMeshes="towedtrailer"))
    c.add(combined)
    c.add(Obj("CouplingView", id="couplingview", active=False, pos=(9, 5, -6), rot=(18, -55, 0)))
    park = Obj("TrailerParking", id="trailerparking", active=False, pos=(-6, 0, 12))
    park.add(box("Beacon", (0, 3.5, 0), (0.4, 7, 0.4), "MarkerGlow", shadows=False))
    c.add(park)
    return c


def trailer_yard(x, z, yaw=0):
    return instance("TrailerYard", name="TrailerCoupling", pos=(x, 0, z), rot=(0, yaw, 0))


def prefabs():
    return {"RoadsideStone": roadside_stone_prefab(), "TrailerYard": trailer_yard_prefab()}
