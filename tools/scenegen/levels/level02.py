"""Level 2: troops board at the roadside, then through the traffic to the front camp, where a
parked truck takes on soldiers of its own."""
from levels.common import simple_level, level_origin
from missions import troop_group, hazard
import traffic

TIME = 90
OBJECTIVE = 'Take the troops through the checkpoints to the front camp.'
# The boarding hides the driving camera and controls.
OVERRIDES = {"Troops": {"ArmySettingInTruck": {"mainCamera": "vehiclecam", "controls": "drivingcontrols"}}}
TROOPS = "level2/troops"



def build():
    lv = simple_level(2)
    x, z = level_origin(2)
    # Oncoming traffic in the other lane: a car, then a jeep. x = 0 is this level's road.
    lv.add(traffic.on_road("TrafficCar", "TrafficCar", [(3.0, 390.0), (3.0, 330.0)]),
           traffic.on_road("ArmyJeep", "ArmyJeep", [(3.0, 460.0), (3.0, 400.0)]))
    lv.add(troop_group("Troops", x, z - 20))
    lv.add(hazard("ParkedTroopTruck", "CampTruck", x - 16, z + 70))
    lv.add(*traffic.base_vehicles(x, z - 90))
    return lv
