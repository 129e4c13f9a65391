"""Level 6: the town road with people about: a walker and a crossing beside it."""
from levels.common import simple_level, level_origin
from missions import hazard, trailer_coupling

TIME = 120
OBJECTIVE = 'Pick up the officer and drop her at the airport, then escape the police.'



def build():
    lv = simple_level(6)
    x, z = level_origin(6)
    lv.add(hazard("Pedestrian", "Walker", x + 8, z - 30, 90))
    lv.add(hazard("PedestrianZone", "Crossing", x - 14, z + 10, 90))
    lv.add(trailer_coupling(x, z - 30))  # the trailer level
    return lv
