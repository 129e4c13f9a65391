"""Level 7: the switch level's road; a restart after the hand-over begins at the workshop."""
from levels.common import simple_level, level_origin
from missions import checkpoint_restart


def build():
    lv = simple_level(7)
    x, z = level_origin(7)
    lv.add(checkpoint_restart(x, z))
    return lv
