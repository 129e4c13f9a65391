"""Level 5: the hill road at night, with an exploding stone beside it."""
from levels.common import simple_level, level_origin
import traffic
from missions import hazard

TIME = 110
OBJECTIVE = 'Night and rain: carry the supplies to the hill post.'



def build():
    lv = simple_level(5)
    x, z = level_origin(5)
    lv.add(hazard("ExplodingStone", "Stone", x + 9, z + 20))
    lv.add(*traffic.base_vehicles(x, z - 90))
    return lv
