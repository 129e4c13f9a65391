"""Level 5: the hill road at night, with an exploding stone beside it."""
from levels.common import simple_level, level_origin
from missions import hazard


def build():
    lv = simple_level(5)
    x, z = level_origin(5)
    lv.add(hazard("ExplodingStone", "Stone", x + 9, z + 20))
    return lv
