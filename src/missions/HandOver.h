#pragma once
// A hand-over from the missions' side: the level controller takes the new vehicle, and the
// dashboard's lights become the new vehicle's, shown as the old ones were.
namespace eng {
class GameObject;
}
class GameplayScript;

void HandOverVehicle(GameplayScript& gs, eng::GameObject* vehicle);
