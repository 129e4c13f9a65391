"""Level 3: the supplies are loaded at the roadside point, then carried to the camp; cargo that
falls beside the road is lost."""
from levels.common import simple_level, level_origin
import traffic
from missions import cargo_point, cargo_fall_ground

TIME = 100
OBJECTIVE = 'Load the supplies and bring them to the camp without losing any.'



def build():
    lv = simple_level(3)
    x, z = level_origin(3)
    lv.add(cargo_point("CargoPoint", x, z - 30))
    # The arrow shows the loading point first.
    next(c for c in lv.children if c.id == "stop").pos = (x, 1.0, z - 30)
    lv.add(cargo_fall_ground("CargoFallGround", x, z, 220))
    lv.add(*traffic.base_vehicles(x, z - 90))
    return lv
