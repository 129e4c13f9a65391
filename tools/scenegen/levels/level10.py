"""Level 10: the pass in the rain, by deep water and a fallen beam."""
from levels.common import simple_level, level_origin
from missions import hazard

TIME = 150
OBJECTIVE = 'The last run: cross the pass in the rain and park at the command post.'



def build():
    lv = simple_level(10)
    x, z = level_origin(10)
    lv.add(hazard("DeepWater", "Lake", x - 22, z + 20))
    lv.add(hazard("Obstacle", "FallenBeam", x + 12, z - 40))
    return lv
