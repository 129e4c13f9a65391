#!/usr/bin/env python3
"""Writes every generated asset: the prefabs (scenery, vehicles, dialogs, the ten levels), the
gameplay and main menu scenes and the interface icons.

    python3 tools/scenegen/generate.py [--out DIR]     (DIR defaults to assets/)
"""
import argparse
import importlib
import os
import sys

sys.dont_write_bytecode = True

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from scene import write_prefab  # noqa: E402
import dialogs  # noqa: E402
import gameplay  # noqa: E402
import icons  # noqa: E402
import kit_handovers  # noqa: E402
import kit_industry  # noqa: E402
import kit_people  # noqa: E402
import kit_roadside  # noqa: E402
import kit_scenery  # noqa: E402
from levels import common  # noqa: E402
import groundtex  # noqa: E402
import intro  # noqa: E402
import mainmenu  # noqa: E402
import missions  # noqa: E402
import passenger  # noqa: E402
import splash  # noqa: E402
import vehicles  # noqa: E402
import traffic  # noqa: E402
import world  # noqa: E402
import terrain  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))


def level_prefabs():
    roots = {}
    for n in range(1, 11):
        root = importlib.import_module("levels.level%02d" % n).build()
        common.warning_signs(root)
        common.junction_signs(root)
        terrain.build(root, "Terrain")
        roots["Level%02d" % n] = root
    return roots


def level_header(name):
    return "Level %d's root: everything of the level but the vehicle and the interface." % int(name[5:])


# Every prefab the generator writes, in this order: where its objects come from (name -> root)
# and the header of each file (a text, or a function of the prefab's name). A later set would
# overwrite an earlier prefab of the same name.
PREFAB_SETS = [
    (world.prefabs, "Scenery piece: {name}."),
    (kit_scenery.prefabs, "Scenery piece: {name}."),
    (kit_roadside.prefabs, "Scenery piece: {name}."),
    (kit_industry.prefabs, "Scenery piece: {name}."),
    (kit_people.prefabs, "Level piece: {name}."),
    (missions.prefabs, "Mission piece: {name}."),
    (kit_handovers.prefabs, "Level piece: {name}."),
    (passenger.prefabs, "Passenger mission piece: {name}."),
    (lambda: {"ArmyTruck": vehicles.army_truck()}, "The army truck, shared by every scene that shows it."),
    (lambda: {"ArmyTruckModel": vehicles.truck_model()}, "The army truck's look, without a drive."),
    (traffic.prefabs, "Traffic vehicle: {name}."),
    (dialogs.prefabs, "Level interface: {name}."),
    (level_prefabs, level_header),
]


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(ROOT, "assets"), help="the assets folder to write into")
    out = ap.parse_args().out
    prefabs = os.path.join(out, "prefabs")
    for make, header in PREFAB_SETS:
        for name, root in make().items():
            text = header(name) if callable(header) else header.format(name=name)
            write_prefab(os.path.join(prefabs, name + ".json"), root, text)
    gameplay.write(out)
    mainmenu.write(out)
    splash.write(out)
    intro.write(out)
    icons.write(os.path.join(out, "textures"))
    groundtex.write(os.path.join(out, "textures"))


if __name__ == "__main__":
    main()
