"""Level 8: the truck leaves with the wood logs aboard; logs that fall beside the road are lost."""
from scene import Obj
from levels.common import simple_level, level_origin
import traffic
from missions import cargo_fall_ground

TIME = 130
OBJECTIVE = 'Carry the wood logs to the sawmill without dropping them.'
OVERRIDES = {"LoadedLogs": {"enableSelectedTruck": {"TruckMeshes": "trucklogs"}}}



def build():
    lv = simple_level(8)
    x, z = level_origin(8)
    # Shown with the level: puts the logs on the truck (the gameplay scene names them) and
    # turns the arrow to the sawmill.
    lv.add(Obj("LoadedLogs", id="loadedlogs").comp("enableSelectedTruck"))
    lv.add(cargo_fall_ground("CargoFallGround", x, z, 220))
    lv.add(*traffic.base_vehicles(x, z - 90))
    return lv
