"""Industry beside the roads: the field workshop, stacked log piles and the sawmill yard."""
from scene import Obj, box, mesh, instance
from kit_scenery import collider, cottage, shed


def workshop_prefab():
    """A field workshop: a hall open to the road on its +x side, solid walls, a lit sign and a
    work pit lamp. Frame: the hall's centre, the opening facing +x."""
    w = Obj("Workshop")
    for name, pos, size in (("Back", (-6, 3, 0), (0.4, 6, 16)), ("Left", (0, 3, -8), (12, 6, 0.4)),
                            ("Right", (0, 3, 8), (12, 6, 0.4))):
        part = box(name, pos, size, "Barracks")
        part.comp("BoxCollider", size=list(size))
        w.add(part)
    w.add(box("Roof", (0, 6.2, 0), (13, 0.4, 17), "RoofGrey"),
          box("Floor", (0, 0.03, 0), (12, 0.04, 16), "Concrete", shadows=False),
          box("Sign", (6.1, 5.2, 0), (0.1, 1.2, 7), "ArmyGreen", shadows=False),
          box("SignText", (6.17, 5.2, 0), (0.05, 0.5, 5.6), "LampLight", shadows=False),
          box("Lamp", (0, 5.9, 0), (0.6, 0.15, 6), "LampLight", shadows=False),
          box("Bench", (-4.8, 0.5, -4), (1.2, 1.0, 4), "Metal"))
    for i in range(3):
        w.add(box("Drum%d" % i, (-4.9, 0.45, 3 + i * 1.0), (0.6, 0.9, 0.6), "BarrierRed"))
    return w


def workshop(name, x, z, yaw):
    return instance("Workshop", name=name, pos=(x, 0, z), rot=(0, yaw, 0))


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
    o.add(cottage("Office", 14, -14, -90, w=8, d=6, h=3.5, wall="HouseWallBlue", roof="RoofGrey"))
    for i in range(4):
        o.add(log_pile("LogPile%d" % i, -8 + i * 5.5, -18, 0))
    planks = box("Planks", (-12, 0.8, 14), (3, 1.6, 8), "Sand")
    planks.comp("BoxCollider", size=[3, 1.6, 8])
    o.add(planks)
    o.add(box("Sign", (-26, 3.0, -10), (0.2, 1.4, 5), "TreeTrunk"), box("SignPost", (-26, 1.2, -10), (0.2, 2.4, 0.2), "Rim"))
    return o


def prefabs():
    return {"Workshop": workshop_prefab()}
