#pragma once
// A hand-over from the missions' side: the level controller takes the new vehicle, and the
// dashboard's lights become the new vehicle's, shown as the old ones were.
namespace eng {
class GameObject;
}
class GameplayScript;

void HandOverVehicle(GameplayScript& gs, eng::GameObject* vehicle);

// Leaves a vehicle parked where it stands, still seen and still solid: engine, lamps, dust and
// its map marker off, its brakes on, its mission rigs (troop seats, cargo) hidden, and nothing
// of it driven or counted as the player vehicle again. Traffic still stops for it.
void ParkVehicle(eng::GameObject& vehicle);
