"""The trucks a level hands over to (the second truck of a vehicle switch, the combined truck of
the trailer coupling): the garage's army truck with its mass and handling, so that the truck
drives the same after a hand-over as before it."""
from scene import instance


def army_truck(name, id, pos, active=False):
    """An army truck instance tuned as garage vehicle 1 (its controller first, then the tuning)."""
    import mainmenu
    import vehicles
    _, prefab, _, _, _, stats = mainmenu.VEHICLES[0]
    t = vehicles.tuning(prefab, stats)
    return instance(prefab, id=id, name=name, active=active, pos=pos,
                    overrides={"": {"Rigidbody": {"mass": t["mass"]}}}).comp("VehicleTuning", **t["VehicleTuning"])
