"""Scenery a vehicle cannot drive through: trees, rocks and forests with colliders, buildings of
every size (the shared barracks and tents under a solid box, town houses, halls open on one side)
and a river of deep water. The shared scenery prefabs carry no colliders; these add them."""
from scene import Obj, box, heading, instance
from world import tree, trees_along, barracks, tent, TREE_HEIGHT
from terrain import WaterShape
from kit_roadside import walk, clear_of
import missions


def solid(name, x, z, yaw, size, piece, center_y=None):
    """A scenery instance under a static box collider of its footprint."""
    o = Obj(name, pos=(x, 0, z), rot=(0, yaw, 0))
    o.comp("BoxCollider", size=list(size), center=[0, size[1] / 2 if center_y is None else center_y, 0])
    o.add(piece)
    return o


def collider(name, center, size, yaw=0):
    """An unseen solid box (a static collider), for a shared prefab that has none."""
    return Obj(name, pos=center, rot=(0, yaw, 0) if yaw else None).comp("BoxCollider", size=list(size))


def solid_barracks(name, x, z, yaw, w=14, d=7, roof="RoofGrey"):
    return solid(name, x, z, yaw, (w, 3.6, d), barracks("Building", 0, 0, 0, w=w, d=d, roof=roof))


def solid_tent(name, x, z, yaw):
    return solid(name, x, z, yaw, (5, 2.6, 6), tent("Tent", 0, 0, 0))


# --- Trees and rocks -----------------------------------------------------------------------------


def tall_tree(name, x, z, rng, dark=False):
    """A tree of 4.5 to 8 m, dark for `dark` or two times in five."""
    h = rng.uniform(4.5, 8.0)
    s = h / TREE_HEIGHT
    prefab = "TreeDark" if dark or rng.random() < 0.4 else "Tree"
    return instance(prefab, name=name, pos=(x, 0, z), rot=(0, rng.uniform(0, 360), 0), scale=(s, s, s))


def solid_tree(name, x, z, rng, trunk=0.7, fit=False, grow=tree, **look):
    """A tree (`grow(name, x, z, rng, **look)`) whose trunk stops a vehicle: a box `trunk` metres
    wide and as high as half a 6 m tree, or, with `fit`, sized with the tree."""
    t = grow("Tree", 0, 0, rng, **look)
    k = t.scale[0] if fit else 1
    o = Obj(name, pos=(x, 0, z))
    o.comp("BoxCollider", size=[trunk * k, TREE_HEIGHT * 0.5 * k, trunk * k], center=[0, TREE_HEIGHT * 0.25 * k, 0])
    return o.add(t)


def solid_rock(name, x, z, s, rng, fit=(0.8, 1.0)):
    """A Rock of about `s` metres under a box collider `fit` times its size (across, up)."""
    size = (s * rng.uniform(1, 1.6), s * rng.uniform(0.5, 0.9), s)
    o = Obj(name, pos=(x, 0, z), rot=(0, rng.uniform(0, 360), 0))
    o.comp("BoxCollider", size=[size[0] * fit[0], size[1] * fit[1], size[2] * fit[0]], center=[0, s * 0.2, 0])
    return o.add(instance("Rock", name="Rock", pos=(0, s * 0.2, 0), scale=size))


def woods_along(root, points, offset, spacing, rng, skip=()):
    """Solid trees on both sides of the points, `offset` metres or more off the line."""
    trees_along(root, points, offset, spacing, rng, skip, make=solid_tree, jitter=8, round_skip=True)


def forest(root, points, offset, spacing, rng, skip=(), depth=1, sides=(-1, 1), dark=False):
    """Solid tall trees beside a road, `depth` rows deep from `offset` metres off its centre line,
    clear of the `skip` circles; side 1 is the road's right, -1 its left."""
    n = len(root.children)
    for x, z, ux, uz in walk(points, spacing):
        for s in sides:
            for row in range(depth):
                d = offset + row * 8 + rng.uniform(0, 5)
                px, pz = x + uz * s * d + ux * rng.uniform(-3, 3), z - ux * s * d + uz * rng.uniform(-3, 3)
                if not clear_of(px, pz, skip):
                    continue
                root.add(solid_tree("Tree%d" % n, px, pz, rng, trunk=0.55, fit=True, grow=tall_tree, dark=dark))
                n += 1


# --- Buildings -----------------------------------------------------------------------------------


def house(name, x, z, yaw, w, d, h, wall="HouseWall", roof="RoofRed", lit=False):
    """A town house: walls, a roof, rows of windows on its front (lit at night) and a door."""
    o = Obj(name, pos=(x, 0, z), rot=(0, yaw, 0))
    o.comp("BoxCollider", size=[w, h, d], center=[0, h / 2, 0])
    o.add(box("Walls", (0, h / 2, 0), (w, h, d), wall))
    o.add(box("Roof", (0, h + 0.2, 0), (w + 0.5, 0.4, d + 0.5), roof))
    floors = max(1, int(h // 3))
    cols = max(1, int(w // 3.5))
    for f in range(floors):
        for c in range(cols):
            px = -w / 2 + (c + 0.5) * w / cols
            if f == 0 and c == cols // 2:
                o.add(box("Door", (px, 1.1, d / 2 + 0.02), (1.3, 2.2, 0.05), "ArmyGreen", shadows=False))
                continue
            o.add(box("Window%d_%d" % (f, c), (px, 1.7 + 3 * f, d / 2 + 0.02), (1.2, 1.1, 0.05),
                      "LampLight" if lit and (f + c) % 3 != 1 else "Glass", shadows=False))
    return o


def cottage(name, x, z, yaw, w=10, d=8, h=4.5, wall="HouseWall", roof="RoofRed", lit=False):
    """A low house or office with a solid body, a door between two windows, lit at night."""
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


def town_house_prefab():
    """A two-storey town house with lit windows and a solid body; instances tint the walls."""
    h = Obj("TownHouse")
    walls = box("Walls", (0, 2.8, 0), (9, 5.6, 7), "HouseWall")
    walls.comp("BoxCollider", size=[9, 5.6, 7])
    h.add(walls, box("Roof", (0, 6.0, 0), (9.6, 0.4, 7.6), "RoofRed"),
          box("Door", (0, 1.1, 3.51), (1.4, 2.2, 0.05), "ArmyGreen", shadows=False))
    for i, (x, y) in enumerate(((-3, 1.8), (3, 1.8), (-3, 4.2), (0, 4.2), (3, 4.2))):
        h.add(box("Window%d" % i, (x, y, 3.51), (1.3, 1.0, 0.05), "LampLight", shadows=False))
    return h


def town_house(name, x, z, yaw, wall="HouseWall"):
    o = {"Walls": {"MeshRenderer": {"materials": [wall]}}} if wall != "HouseWall" else None
    return instance("TownHouse", name=name, pos=(x, 0, z), rot=(0, yaw, 0), overrides=o)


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


# --- Water ---------------------------------------------------------------------------------------


def river(root, name, points):
    """A river of deep water along the points (x, z): tiles that splash and fail the level, its
    water, in a channel of the terrain as wide as the tiles, between sandy beaches."""
    r = Obj(name)
    tiles = walk(points, 19.5)
    for i, (x, z, ux, uz) in enumerate(tiles):
        r.add(missions.hazard("DeepWater", "Water%d" % i, x, z, heading(ux, uz), y=missions.DEEP_WATER_Y))
    # The channel runs from the first tile to the last, its round ends under their outer halves.
    line = [tiles[0][:2]] + [p[:2] for p in points[1:-1]] + [tiles[-1][:2]]
    bed = Obj("Channel")
    xs, zs = [p[0] for p in line], [p[1] for p in line]
    bed.terrain_shape = WaterShape(name, (min(xs) + max(xs)) / 2, (min(zs) + max(zs)) / 2, line=line, width=20.0)
    r.add(bed)
    root.add(r)


def prefabs():
    return {"TownHouse": town_house_prefab()}
