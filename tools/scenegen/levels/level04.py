"""Level 4: the valley road under a slope that slides when the truck passes."""
from levels.common import simple_level, level_origin
from missions import hazard

TIME = 110
OBJECTIVE = 'Rain is coming. Drive the truck along the valley road to the bridge depot.'



def build():
    lv = simple_level(4)
    x, z = level_origin(4)
    lv.add(hazard("LandslideStretch", "Landslide", x, z - 20))
    return lv
