"""Level 7: the switch level. The first truck is left at the workshop zone and the second one
drives on to the destination; a restart after the hand-over begins with the second truck."""
from levels.common import simple_level, level_origin
from missions import checkpoint_restart, vehicle_switch_zone

TIME = 120
OBJECTIVE = 'Switch to the second truck at the workshop and finish the run.'



def build():
    lv = simple_level(7)
    x, z = level_origin(7)
    lv.add(checkpoint_restart(x, z))
    lv.add(vehicle_switch_zone(x, z - 20))
    return lv
