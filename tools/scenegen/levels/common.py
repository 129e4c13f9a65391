"""What every level root shares: the per-level tables, the spawn point, the route and a
simple level's layout."""
from scene import Obj
from world import road, destination_zone

# Configured time of each level in seconds; the clock gets twice this.
LEVEL_TIME = [75, 90, 100, 110, 110, 120, 120, 130, 140, 150]

OBJECTIVES = [
    "Drive the army truck out of the base and park it in the yellow zone at the depot.",
    "Take the troops through the checkpoints to the front camp.",
    "Load the supplies and bring them to the camp without losing any.",
    "Rain is coming. Drive the truck along the valley road to the bridge depot.",
    "Night and rain: carry the supplies to the hill post.",
    "Pick up the officer and drop her at the airport, then escape the police.",
    "Switch to the second truck at the workshop and finish the run.",
    "Carry the wood logs to the sawmill without dropping them.",
    "Couple the trailer and tow it to the depot at night.",
    "The last run: cross the pass in the rain and park at the command post.",
]

# The shared ground of the gameplay scene: a square of this half-size about the origin. Every
# level's roads and spawn point stay on it.
GROUND_HALF = 2000.0
SPAWN_HEIGHT = 1.2  # the truck's wheels just above the road


def level_root(n):
    """A level's root object. Inside, "spawn" is its spawn point and "destination" its zone."""
    return Obj("Level%d" % n)


def spawn_point(x, z, yaw=0):
    return Obj("SpawnPoint", id="spawn", pos=(x, SPAWN_HEIGHT, z), rot=(0, yaw, 0))


def stop_point(x, z):
    """Where the guidance arrow points first; levels without a stop on the way put it at the
    destination."""
    return Obj("Stop", id="stop", pos=(x, 1.0, z))


def route_object(points, y=0.5):
    r = Obj("Route")
    for i, (x, z) in enumerate(points):
        r.add(Obj("WP%02d" % i, pos=(x, y, z)))
    return r


def level_origin(n):
    """The middle of a simple level's road: levels sit on a grid of three columns so that no
    two meet and all stay on the ground."""
    return 600.0 * ((n - 1) % 3) - 600.0, 450.0 * ((n - 1) // 3) + 400.0


def simple_level(n):
    """A level root with its spawn point, a straight road along +z and its destination zone."""
    x, z = level_origin(n)
    lv = level_root(n)
    lv.add(spawn_point(x, z - 90))
    lv.add(road("Road", [(x, z - 100), (x, z + 100)]))
    lv.add(route_object([(x, z - 80), (x, z), (x, z + 80)]))
    lv.add(destination_zone("destination", (x, 0, z + 85), 0))
    lv.add(stop_point(x, z + 85))
    return lv
