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
import kit_lv910  # noqa: E402
import icons  # noqa: E402
from levels import common  # noqa: E402
import groundtex  # noqa: E402
import intro  # noqa: E402
import kit_lv234  # noqa: E402
import mainmenu  # noqa: E402
import missions  # noqa: E402
import passenger  # noqa: E402
import splash  # noqa: E402
import vehicles  # noqa: E402
import traffic  # noqa: E402
import world  # noqa: E402
import kit_lv678  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(ROOT, "assets"), help="the assets folder to write into")
    out = ap.parse_args().out
    prefabs = os.path.join(out, "prefabs")
    for name, root in world.prefabs().items():
        write_prefab(os.path.join(prefabs, name + ".json"), root, "Scenery piece: " + name + ".")
    for name, root in kit_lv910.prefabs().items():
        write_prefab(os.path.join(prefabs, name + ".json"), root, "Scenery piece of the last runs: " + name + ".")
    for name, root in missions.prefabs().items():
        write_prefab(os.path.join(prefabs, name + ".json"), root, "Mission piece: " + name + ".")
    for name, root in kit_lv234.prefabs().items():
        write_prefab(os.path.join(prefabs, name + ".json"), root, "Level piece: " + name + ".")
    for name, root in passenger.prefabs().items():
        write_prefab(os.path.join(prefabs, name + ".json"), root, "Passenger mission piece: " + name + ".")
    write_prefab(os.path.join(prefabs, "ArmyTruck.json"), vehicles.army_truck(),
                 "The army truck, shared by every scene that shows it.")
    for name, root in kit_lv678.prefabs().items():
        write_prefab(os.path.join(prefabs, name + ".json"), root, "Level piece: " + name + ".")
    write_prefab(os.path.join(prefabs, "ArmyTruckModel.json"), vehicles.truck_model(), "The army truck's look, without a drive.")
    for name, root in traffic.prefabs().items():
        write_prefab(os.path.join(prefabs, name + ".json"), root, "Traffic vehicle: " + name + ".")
    for name, root in dialogs.prefabs().items():
        write_prefab(os.path.join(prefabs, name + ".json"), root, "Level interface: " + name + ".")
    for n in range(1, 11):
        module = importlib.import_module("levels.level%02d" % n)
        root = module.build()
        common.warning_signs(root)
        write_prefab(os.path.join(prefabs, "Level%02d.json" % n), root,
                     "Level %d's root: everything of the level but the vehicle and the interface." % n)
    gameplay.write(out)
    mainmenu.write(out)
    splash.write(out)
    intro.write(out)
    icons.write(os.path.join(out, "textures"))
    groundtex.write(os.path.join(out, "textures"))


if __name__ == "__main__":
    main()
