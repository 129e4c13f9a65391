"""Level 2: a straight road from the spawn point to the destination zone (its missions come later)."""
from levels.common import simple_level


def build():
    return simple_level(2)
