"""Level 2: a straight road from the spawn point to the destination zone (its missions come later)."""
from levels.common import simple_level
import traffic


def build():
    lv = simple_level(2)
    # Oncoming traffic in the other lane: a car, then a jeep. x = 0 is this level's road.
    lv.add(traffic.on_road("TrafficCar", "TrafficCar", [(3.0, 390.0), (3.0, 330.0)]),
           traffic.on_road("ArmyJeep", "ArmyJeep", [(3.0, 460.0), (3.0, 400.0)]))
    return lv
