"""The hand-overs of a level: the vehicle switch zone turned along any road (with drums or the
boarded troops on its second truck where a level shows them), a switch level's restart point, and
the trailer yard where the tractor couples to its trailer."""
from scene import Obj, box, mesh, instance
import handover
import missions


def _second_truck(zone):
    return next(c for c in zone.children if c.id == "secondtruck")


def hand_over_zone_prefab():
    """The vehicle switch zone whose second truck has a load of drums, hidden unless a level
    shows it (the cargo level hands its drums over). The cut-scene truck is the switch zone's
    own, the army truck's look."""
    z = missions.vehicle_switch_zone_prefab()
    z.name = "HandOverZone"
    drums = Obj("Load", active=False)
    for i in range(6):
        drums.add(mesh("Drum%d" % i, "Cylinder", (0.58, 0.9, 0.58), ["BarrierRed", "Metal"],
                       pos=(-0.55 + 1.1 * (i % 2), 1.95, -0.4 - 0.75 * (i // 2)), segments=12))
    _second_truck(z).add(drums)
    return z


def troop_switch_zone_prefab():
    """The switch zone whose second truck carries the boarded soldiers on its benches."""
    z = missions.vehicle_switch_zone_prefab()
    z.name = "TroopSwitchZone"
    second = _second_truck(z)
    for k in range(4):
        side = -1 if k % 2 == 0 else 1
        s = missions.seated_soldier("Seated%d" % k, None, (side * 0.75, 1.5, -0.6 - 1.1 * (k // 2)), -side * 90)
        s.active = True
        second.add(s)
    return z


def switch_zone(x, z, yaw, prefab="VehicleSwitchZone", drums=False):
    """A vehicle switch zone (VehicleSwitchZone, HandOverZone or TroopSwitchZone) on a road heading
    `yaw`; the second truck waits 16 m further on. `drums` shows a HandOverZone's load."""
    # The drums ride on the open bed, as on the first truck: its cover is off.
    load = dict({"SecondTruck/Load": {"active": True}},
                **{"SecondTruck/" + part: {"active": False} for part in missions.BED_COVERS})
    return instance(prefab, name="VehicleSwitchZone", pos=(x, 0, z), rot=(0, yaw, 0),
                    overrides=load if drums else None)


def restart_point(hide, show=None, final=None):
    """A switch level's restart: `hide` (the part before the switch) goes, `show` and `final`
    (the markers of the way on) appear, and the switch completes at once."""
    r = Obj("CheckPoint")
    fields = {"StartTruck": hide, "EndTruck": show, "FinalPostion": final}
    r.comp("CheckPointScript", **{k: v for k, v in fields.items() if v})
    return r


def switch_checkpoint(start, final):
    """A restart_point with its own markers: `start` (x, z, yaw) the first truck's place at the
    start, `final` (x, z) the last marker. A restart after the switch hides the start's marker,
    shows the last one and hands over to the second truck; the switch leaves the first vehicle in
    its zone."""
    first = Obj("StartTruck", id="starttruck", pos=(start[0], 0, start[1]), rot=(0, start[2], 0))
    first.add(box("Marker", (0, 0.05, 0), (3.2, 0.02, 8), "DestinationLine", shadows=False))
    end = Obj("FinalPostion", id="finalpostion", pos=(final[0], 0, final[1]), active=False)
    end.add(box("Beacon", (0, 3.5, 0), (0.4, 7, 0.4), "MarkerGlow", shadows=False))
    return restart_point(hide="starttruck", final="finalpostion").add(first, end)


# --- The trailer yard --------------------------------------------------------------------------

# In the yard's frame: the coupling point on the lane, +z the way the tractor backs away from;
# the trailer stands on -z with its drawbar at the coupling, the tractor's origin ends 3.95 m
# ahead of its joint.
TRACTOR_AT = 3.95


def _towed_trailer(z):
    """The trailer's look behind the combined truck (it rides on the truck's body)."""
    parts = [box("TrailerBed", (0, 1.1, z), (2.4, 0.3, 6.0), "ArmyGreen", shadows=False),
             box("TrailerDrawbar", (0, 0.95, z + 3.8), (0.2, 0.15, 1.8), "Rim", shadows=False),
             box("TrailerLoad", (0, 1.7, z - 0.2), (2.2, 0.9, 5.2), "ArmyCanvas", shadows=False)]
    for label, x, dz in (("FL", -1.05, 1.7), ("FR", 1.05, 1.7), ("RL", -1.05, -1.7), ("RR", 1.05, -1.7)):
        parts.append(mesh("TrailerTyre" + label, "Cylinder", (0.9, 0.35, 0.9), ["Tyre", "Rim"],
                          pos=(x, 0.62, z + dz), rot=(0, 0, 90), segments=14))
    return parts


def trailer_yard_prefab():
    """The coupling as a player meets it: a loaded trailer waits in the yard with its drawbar to
    the lane; the tractor backs up to it and, when its "Joint" collider reaches the coupling,
    tractor and trailer give way to the combined truck. A restart after the hand-over begins
    with the combined truck."""
    c = Obj("TrailerYard")
    c.comp("CheckPointScript", StartTruck="beforecoupling", EndTruck="combined", FinalPostion="trailerparking")
    before = Obj("BeforeCoupling", id="beforecoupling")
    joint = Obj("Coupling", id="coupling")
    joint.comp("BoxCollider", isTrigger=True, center=[0, 1.3, 0.2], size=[4, 2.6, 3])
    joint.comp("JointScript", Back="trailer", cameraView="couplingview", FrontPos="frontpos",
               FinalTruck="combined", ParkingPosition="trailerparking")
    joint.comp("MeshRenderer", mesh="Box", size=[3.2, 0.02, 3.0], materials=["Destination"], castShadows=False)
    before.add(joint)
    trailer = instance("Trailer", id="trailer", name="Trailer", pos=(0, 0, -4.75))
    trailer.add(box("Load", (0, 1.7, -0.2), (2.2, 0.9, 5.2), "ArmyCanvas"))
    before.add(trailer)
    before.add(Obj("FrontPos", id="frontpos", pos=(0, 1.2, TRACTOR_AT)))
    flag = Obj("Chekpoint", pos=(3.2, 0, 0))
    flag.add(box("Pole", (0, 1.6, 0), (0.15, 3.2, 0.15), "Rim"),
             box("Flag", (0, 2.9, 0.45), (0.05, 0.6, 0.9), "MarkerGlow", shadows=False))
    before.add(flag)
    c.add(before)
    combined = handover.army_truck("CombinedTruck", "combined", (0, 1.2, TRACTOR_AT))
    towed = Obj("TowedTrailer", id="towedtrailer").add(*_towed_trailer(-TRACTOR_AT - 4.75))
    # Shown with the combined truck: the guidance arrow turns to the destination.
    combined.add(towed, Obj("ToDestination").comp("enableSelectedTruck", TruckMeshes="towedtrailer"))
    c.add(combined)
    c.add(Obj("CouplingView", id="couplingview", active=False, pos=(9, 5, -6), rot=(18, -55, 0)))
    park = Obj("TrailerParking", id="trailerparking", active=False, pos=(-6, 0, 12))
    park.add(box("Beacon", (0, 3.5, 0), (0.4, 7, 0.4), "MarkerGlow", shadows=False))
    c.add(park)
    return c


def trailer_yard(x, z, yaw=0):
    return instance("TrailerYard", name="TrailerCoupling", pos=(x, 0, z), rot=(0, yaw, 0))


def prefabs():
    return {"HandOverZone": hand_over_zone_prefab(), "TroopSwitchZone": troop_switch_zone_prefab(),
            "TrailerYard": trailer_yard_prefab()}
