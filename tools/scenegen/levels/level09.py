"""Level 9: the trailer level. The tractor drives up to the trailer's coupling, the combined
truck tows the supplies on to the destination."""
from levels.common import simple_level, level_origin
from missions import trailer_coupling

TIME = 140
OBJECTIVE = 'Couple the trailer and tow it to the depot at night.'



def build():
    lv = simple_level(9)
    x, z = level_origin(9)
    lv.add(trailer_coupling(x, z - 30))
    return lv
