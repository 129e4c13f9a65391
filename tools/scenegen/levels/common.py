"""What every level root shares: the spawn point and the route.

Each level module (levels/levelNN.py) defines `build()`, its root, and beside it `TIME`, the
configured time in seconds (the clock gets twice this), `OBJECTIVE`, the text of its objective
dialog, and, where the level needs them, `OVERRIDES`, the gameplay scene's overrides of its
instance (paths inside the level to the interface or the truck), and `TROOPS`, the path of the
soldier group whose seats the player truck shows."""
from scene import Obj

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
