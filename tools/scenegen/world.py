"""Roads and scenery: the reusable pieces (prefabs) and helpers that place their instances."""
import math

from scene import Obj, box, mesh, heading, instance
from spline import centre_line, curvature, headings, straight_runs
from terrain import HillShape, MarshShape, SandShape, WaterShape, WATER_LINE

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


# Bends bank the road by their curvature, a few degrees at most: enough to read as a built road,
# never enough to slide a loaded truck off its crown.
BANK_PER_CURVATURE = 120.0  # degrees per 1/m: a 40 m bend banks 3 degrees
MAX_BANK = 3.0
ROAD_SKIRT = 0.3  # how far the strip's sides reach below its centre line, into the ground


def road_banks(samples):
    """The roll (degrees; positive lowers the right edge, the inside of a right bend) at each
    centre-line sample: the curvature smoothed over about 15 m, level at the road's ends where it
    meets other roads, and on the raised parts."""
    curv = curvature(samples)
    k = 2
    out = []
    for i, p in enumerate(samples):
        window = curv[max(i - k, 0):i + k + 1]
        c = sum(window) / len(window)
        ends = min(i, len(samples) - 1 - i)
        fade = min(ends / 3.0, 1.0)
        bank = -c * BANK_PER_CURVATURE * fade
        if p[2] > 0.05:
            bank = 0.0
        out.append(round(max(-MAX_BANK, min(MAX_BANK, bank)), 2) + 0.0)
    return out


PIECE_LENGTH = 48.0  # m: a road is drawn in pieces about this long, so the view culls them


def strip_pieces(samples):
    """Where a road's strip is cut into pieces (pairs of sample indices, each piece sharing its
    end sample with the next): only where the road runs straight (a radius over 500 m), where a
    piece's end faces the way its neighbour's start does, so the two meet without a seam (their
    cross-sections there differ by under 0.2 degrees of heading); and, to keep the dashes even,
    where the distance from the road's start is nearest a whole number of dash periods."""
    along = [0.0]
    for p, q in zip(samples, samples[1:]):
        along.append(along[-1] + math.dist(p, q))
    curv = curvature(samples)
    cuts, last = [0], 0.0
    for i in range(2, len(samples) - 2):
        straight = all(abs(curv[j]) < 2e-3 for j in (i - 1, i, i + 1))
        # Where the road leaves the ground or comes down to it, so that a piece is either.
        leaves = (samples[i - 1][2] <= 0.05) != (samples[i + 1][2] <= 0.05)
        if straight and (leaves or along[i] - last >= PIECE_LENGTH and along[-1] - along[i] >= PIECE_LENGTH / 2
                         and (along[i] - last) % 8.0 < 3.0):
            cuts.append(i)
            last = along[i]
    cuts.append(len(samples) - 1)
    return list(zip(cuts, cuts[1:]))


def raised(y0, y1):
    """Whether a stretch of road between these heights stands on an embankment."""
    return max(y0, y1) > 0.3


def road(name, points, width=9.0, bank="Dirt", lost_cargo=False):
    """A road along the points (x, z) or (x, z, y): one continuous strip along the smooth curve
    through them, banked in bends, with its dashed centre line and kerbs, solid as it is drawn.
    Where the road leaves the ground (y above 0) an embankment of `bank` fills the space under
    it, so a road may climb a hill and come down.
    The root keeps the road's smooth centre line and width (not written to the scene), so that
    what lies along the road, and the ground under it, can follow it. With lost_cargo (the
    cargo levels) the pieces that lie on the ground are tagged "cargofall": a load tipped onto
    the tarmac is as lost as one in the ditch (the raised ones have their own shoulders)."""
    root = Obj(name)
    root.centre = centre_line(points)
    root.road_width = width
    banks = road_banks(root.centre)
    for k, (a, b) in enumerate(strip_pieces(root.centre)):
        grounded = all(y <= 0.05 for _, _, y in root.centre[a:b + 1])
        strip = Obj("Strip%d" % k, tag="cargofall" if lost_cargo and grounded else None)
        strip.comp("MeshRenderer", mesh="RoadStrip", size=[width, ROAD_SKIRT, 1],
                   path=[[x, y, z] for x, z, y in root.centre[a:b + 1]], bank=banks[a:b + 1],
                   materials=["Road", "RoadLine", "Curb"], castShadows=False)
        strip.comp("MeshCollider", sharedMesh=True)
        root.add(strip)
    c = root.centre
    for n, (i, j) in enumerate(straight_runs(c)):
        (x0, z0, y0), (x1, z1, y1) = c[i], c[j]
        ym = (y0 + y1) / 2
        if not raised(y0, y1):
            continue
        # Tilted with the deck, its top under the road all along and its foot in the ground.
        dx, dz, dy = x1 - x0, z1 - z0, y1 - y0
        flat = math.hypot(dx, dz)
        pitch = -math.degrees(math.atan2(dy, flat)) if dy else 0
        hb = max(y0, y1, 0.1)
        root.add(box("Bank%d" % n, (round((x0 + x1) / 2, 3), round(ym - hb / 2 - 0.05, 3), round((z0 + z1) / 2, 3)),
                     (width + 6, round(hb, 3), round(math.hypot(flat, dy), 3)), bank,
                     rot=(round(pitch, 3), round(heading(dx, dz), 3), 0), shadows=False))
    road_furniture(root, root.centre, width)
    return root


def _chevron(name, x, z, yaw, turn_right, y=0.0):
    """A red board on a post with a white arrow pointing into the bend, facing the traffic that
    comes along yaw."""
    c = Obj(name, pos=(x, y, z), rot=(0, yaw, 0))
    c.add(box("Post", (0, 0.7, 0.05), (0.08, 1.4, 0.08), "Metal", shadows=False))
    c.add(box("Board", (0, 1.55, 0), (1.0, 0.75, 0.05), "BarrierRed", shadows=False))
    tilt = 40 if turn_right else -40
    for k, dy in enumerate((0.14, -0.14)):
        c.add(box("Arrow%d" % k, (0, 1.55 + dy, -0.035), (0.12, 0.4, 0.02), "BarrierWhite",
                  rot=(0, 0, tilt if k == 0 else -tilt), shadows=False))
    return c


def _distance_post(name, x, z, yaw, y=0.0):
    p = Obj(name, pos=(x, y, z), rot=(0, yaw, 0))
    p.add(box("Post", (0, 0.5, 0), (0.16, 1.0, 0.16), "BarrierWhite", shadows=False))
    p.add(box("Band", (0, 0.82, 0), (0.17, 0.14, 0.17), "BarrierRed", shadows=False))
    return p


SHARP_BEND = 1 / 70.0  # curvature (1/m) from which a bend gets chevrons
CHEVRON_SPACING = 12.0  # m along the bend


def road_furniture(root, samples, width):
    """What the road tells a driver: chevrons on the outside of its sharp bends (a row every
    12 m through the bend shows its sweep) and a distance post every 100 m on its right, all
    along the road's centre line samples (x, z, y)."""
    curv = curvature(samples)
    hs = headings(samples)
    along = [0.0]
    for a, b in zip(samples, samples[1:]):
        along.append(along[-1] + math.hypot(b[0] - a[0], b[1] - a[1]))
    # The sharp bends: runs of samples curving one way hard enough, turning 15 degrees or more.
    n, i = 0, 0
    while i < len(samples):
        if abs(curv[i]) < SHARP_BEND:
            i += 1
            continue
        j = i
        while j + 1 < len(samples) and abs(curv[j + 1]) >= SHARP_BEND and curv[j + 1] * curv[i] > 0:
            j += 1
        (ax, az), (bx, bz) = hs[max(i - 1, 0)], hs[min(j + 1, len(samples) - 1)]
        turn = abs(math.degrees(math.atan2(ax * bz - az * bx, ax * bx + az * bz)))
        if turn >= 15:
            count = max(1, int((along[j] - along[i]) // CHEVRON_SPACING) + 1)
            right = curv[i] < 0
            for c in range(count):
                at = along[i] + (along[j] - along[i]) * (c + 0.5) / count
                m = min(range(i, j + 1), key=lambda q: abs(along[q] - at))
                x, z, y = samples[m]
                if y > 0.3:
                    continue
                dx, dz = hs[m]
                out = -1 if right else 1  # the outside of the bend, seen along the road
                off = out * (width / 2 + 2.2)
                root.add(_chevron("Chevron%d" % n, round(x + dz * off, 3), round(z - dx * off, 3),
                                  round(heading(dx, dz), 3), right))
                n += 1
        i = j + 1
    if along[-1] < 250:
        return
    k, next_at = 0, 100.0
    for m in range(1, len(samples)):
        while along[m] >= next_at:
            seg = along[m] - along[m - 1]
            t = (next_at - along[m - 1]) / seg if seg else 0.0
            a, b = samples[m - 1], samples[m]
            x, z, y = (a[q] + (b[q] - a[q]) * t for q in range(3))
            dx, dz = hs[m]
            if y < 0.3:
                off = width / 2 + 1.6
                root.add(_distance_post("Post%d" % k, round(x + dz * off, 3), round(z - dx * off, 3),
                                        round(heading(dx, dz), 3)))
                k += 1
            next_at += 100.0


def bridge(name, x0, z0, x1, z1, height=4.0, width=9.0, ramp=30.0):
    """A bridge from (x0, z0) to (x1, z1) over water or a gap: ramps of `ramp` metres up to a deck
    `height` above the ground, rails that keep vehicles on it and pillars under it. The road's
    points continue at both ends."""
    dx, dz = x1 - x0, z1 - z0
    length = math.hypot(dx, dz)
    ux, uz = dx / length, dz / length
    pts = [(x0, z0, 0.0), (x0 + ux * ramp, z0 + uz * ramp, height), (x1 - ux * ramp, z1 - uz * ramp, height),
           (x1, z1, 0.0)]
    root = road(name, pts, width=width, bank="Concrete")
    root.bridge = True  # no junction signs on it
    yaw = heading(dx, dz)
    nx, nz = uz, -ux
    deck = length - 2 * ramp
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    for side, sgn in (("L", -1), ("R", 1)):
        off = sgn * (width / 2 + 0.4)
        rail = box("Rail" + side, (cx + nx * off, height + 0.6, cz + nz * off), (0.3, 1.0, deck), "Metal",
                   rot=(0, yaw, 0))
        rail.comp("BoxCollider", size=[0.3, 1.0, deck])
        root.add(rail)
    n = max(1, int(deck // 14))
    for k in range(n + 1):
        t = ramp + deck * k / n
        root.add(box("Pillar%d" % k, (x0 + ux * t, height / 2 - 0.3, z0 + uz * t), (width * 0.6, height - 0.6, 1.2),
                     "Concrete", rot=(0, yaw, 0)))
    return root


def hill(name, x, z, w, d, h, yaw=0, mat="Grass"):
    """A hill of width w, depth d and height h: a shape of the place's terrain (terrain.build
    takes it into the one height field under the level), rising smoothly from its foot at the
    edge of the w by d footprint to its top. Its toe is gentle, its sides steep enough that a
    vehicle slides back off them: never a wall. A bare one ("Dirt", "Rock": the cliffs and the
    sides of passes) rises in its outer third to a broad top, a steep face over the road."""
    root = Obj(name, pos=(x, 0, z))
    root.terrain_shape = HillShape(name, x, z, w, d, h, yaw, mat in ("Dirt", "Rock"))
    return root


def water(name, x, z, w, d, yaw=0):
    """Still water; scenery only, the deep-water hazard is the one that fails a level. A lake or
    a river (not a puddle) of about w by d lies in a basin of the terrain at WATER_LINE, its
    rounded shore wandering a little, a sandy beach sloping down to it; its surface reaches under
    the beach, so the shore is where the ground meets it. A puddle lies on the ground."""
    if min(w, d) < 20:
        return mesh(name, "Plane", (w, 1, d), ["Water"], pos=(x, 0.06, z), rot=(0, yaw, 0), shadows=False)
    wander = 3.0
    pad = 2 * (wander + 2.0)
    m = mesh(name, "Plane", (w + pad, 1, d + pad), ["Water"], pos=(x, WATER_LINE, z), rot=(0, yaw, 0),
             shadows=False)
    m.terrain_shape = WaterShape(name, x, z, w, d, yaw, wobble=wander)
    return m


def marsh(name, x, z, w, d, yaw=0, dry=()):
    """A marsh of about w by d: a hollow of mud in the terrain, its pools at MARSH_LINE, blending
    into the grass at its edge; the ground stays level along the `dry` lines (x0, z0, x1, z1,
    half width) of a causeway's embankment."""
    root = Obj(name, pos=(x, 0, z))
    root.terrain_shape = MarshShape(name, x, z, w, d, yaw, dry)
    return root


def sand(name, x, z, w, d, yaw=0):
    """Sandy ground of about w by d painted on the terrain: a shore, a patch of desert."""
    root = Obj(name, pos=(x, 0, z))
    root.terrain_shape = SandShape(name, x, z, w, d, yaw)
    return root


def fence(name, points, mat="Concrete", height=2.0):
    """A solid wall or fence along the points (x, z)."""
    root = Obj(name)
    for i in range(len(points) - 1):
        (x0, z0), (x1, z1) = points[i], points[i + 1]
        length = math.hypot(x1 - x0, z1 - z0)
        part = box("Part%d" % i, ((x0 + x1) / 2, height / 2, (z0 + z1) / 2), (0.3, height, length), mat,
                   rot=(0, heading(x1 - x0, z1 - z0), 0))
        part.comp("BoxCollider", size=[0.3, height, length])
        root.add(part)
    return root


def offset_path(points, d):
    """The polyline (x, z) moved d metres to its right, seen along its direction: a lane of the
    road."""
    out = []
    for i, p in enumerate(points):
        a = points[max(i - 1, 0)]
        b = points[min(i + 1, len(points) - 1)]
        dx, dz = b[0] - a[0], b[1] - a[1]
        length = math.hypot(dx, dz)
        out.append((p[0] + dz / length * d, p[1] - dx / length * d))
    return out


def trees_along(root, points, offset, spacing, rng, skip=(), make=None, jitter=6, round_skip=False):
    """Trees on both sides of the points (x, z) or (x, z, y), `offset` metres and up to `jitter`
    more off the line, none inside a skip area (x, z, r: a square, or a circle with round_skip);
    `make(name, x, z, rng)` builds each (a plain Tree by default)."""
    make = make or tree
    n = len(root.children)
    for i in range(len(points) - 1):
        (x0, z0), (x1, z1) = points[i][:2], points[i + 1][:2]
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
                px = x0 + dx * t + nx * s * (offset + rng.uniform(0, jitter))
                pz = z0 + dz * t + nz * s * (offset + rng.uniform(0, jitter))
                if any((math.hypot(px - a, pz - b) < r) if round_skip else (abs(px - a) < r and abs(pz - b) < r)
                       for a, b, r in skip):
                    continue
                root.add(make("Tree%d" % n, px, pz, rng))
                n += 1
