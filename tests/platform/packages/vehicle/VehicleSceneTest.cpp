// The driving package as designers write it: a scene file with a truck, its wheels, the
// controls, the camera rig, a trigger zone and a walking soldier.
#include <gtest/gtest.h>

#include "platform/core/Reflection.h"
#include "platform/packages/vehicle/DrivingCamera.h"
#include "platform/packages/vehicle/PedalControls.h"
#include "platform/packages/vehicle/VehicleController.h"
#include "platform/packages/waypoint/WaypointMover.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneLoader.h"
#include "platform/store/ScopedPrefs.h"

using namespace eng;

namespace {

// Sits on the trigger zone and counts the entries of colliders whose own object is tagged Bus, as
// the truck's root is.
class ZoneProbe : public Behaviour {
  public:
    int busEnters = 0;
    // CompareTag's result is added as a number: 1 for a bus, 0 for anything else, which leaves the
    // count alone.
    void OnTriggerEnter(Collider& c) override { busEnters += c.gameObject().CompareTag("Bus"); }
};
// Makes the type known by name, which is how the scene text asks for a ZoneProbe on the zone.
SR_REGISTER_COMPONENT(ZoneProbe)

const char* kScene = R"({
  "settings": { "physics": { "ignoreLayerCollisions": [ { "a": 8, "b": 9 } ] } },
  "objects": [
    { "name": "Ground", "transform": { "position": [0, -0.5, 0] },
      "components": [ { "type": "BoxCollider", "fields": { "size": [400, 1, 400] } } ] },
    { "id": "truck", "name": "Truck", "tag": "Bus", "transform": { "position": [0, -0.15, 0] },
      "components": [
        { "type": "Rigidbody", "fields": { "mass": 8000, "automaticCenterOfMass": false, "centerOfMass": [0, 0.9, 0] } },
        { "type": "BoxCollider", "fields": { "size": [2.4, 1.6, 7], "center": [0, 1.7, 0] } },
        { "type": "VehicleController", "fields": { "preset": "Truck", "drive": "Rear", "wheels": [
            { "collider": "fl", "steer": true, "mesh": "flMesh" }, { "collider": "fr", "steer": true },
            { "collider": "rl", "drive": true, "handBrake": true }, { "collider": "rr", "drive": true, "handBrake": true } ] } } ],
      "children": [
        { "id": "fl", "transform": { "position": [-1.05, 0.85, 2.6] }, "components": [ { "type": "WheelCollider",
            "fields": { "radius": 0.55, "suspensionDistance": 0.3, "suspensionSpring": { "spring": 130000, "damper": 15000, "targetPosition": 0 },
                        "sidewaysFriction": { "extremumSlip": 0.25, "extremumValue": 1, "asymptoteSlip": 0.9, "asymptoteValue": 0.8, "stiffness": 1 } } } ] },
        { "id": "fr", "transform": { "position": [1.05, 0.85, 2.6] }, "components": [ { "type": "WheelCollider", "fields": { "radius": 0.55 } } ] },
        { "id": "rl", "transform": { "position": [-1.05, 0.85, -2.6] }, "components": [ { "type": "WheelCollider", "fields": { "radius": 0.55 } } ] },
        { "id": "rr", "transform": { "position": [1.05, 0.85, -2.6] }, "components": [ { "type": "WheelCollider", "fields": { "radius": 0.55 } } ] },
        { "id": "flMesh", "name": "FLMesh" } ] },
    { "name": "Zone", "transform": { "position": [0, 1, 25] },
      "components": [ { "type": "BoxCollider", "fields": { "isTrigger": true, "size": [10, 2, 4] } }, { "type": "ZoneProbe" } ] },
    { "id": "route", "name": "Route", "transform": { "position": [50, 0, 0] },
      "components": [ { "type": "WaypointPath", "fields": { "points": [[0, 0, 0], [5, 0, 0]] } } ] },
    { "name": "Soldier", "transform": { "position": [50, 0, 0] },
      "components": [ { "type": "WaypointMover", "fields": { "path": "route", "speed": 2.5, "atEnd": "PingPong", "turnSpeed": 0 } } ] },
    { "name": "Rig", "components": [ { "type": "DrivingCamera", "fields": { "target": "truck",
        "views": [ { "name": "Near", "kind": "Chase", "offset": [0, 3, -8] }, { "name": "Top", "kind": "Top", "offset": [0, 30, 0] } ] } } ],
      "children": [ { "name": "Pivot", "children": [ { "name": "Camera" } ] } ] },
    { "name": "Controls", "components": [ { "type": "PedalControls", "fields": { "pedalDirection": 1 } },
                                          { "type": "ControlSettings", "fields": { "steeringWheelMode": false } } ] }
  ] })";

}  // namespace

// Follows a scene from text to motion: the catalog holds the text, Build makes the objects, the
// settings are applied and Commit hands the roots to the engine. Only then are objects looked up
// by name and frames run.
TEST(VehicleScene, ATruckFromAFileDrivesThroughItsZone) {
    // Declared before the engine, so it is in place while the engine is built and is destroyed
    // after it.
    ScopedPrefs prefs;
    Engine e;
    SceneCatalog catalog;
    catalog.AddScene("Drive", kScene);
    std::string error;
    SceneBuild b = SceneLoader::Build(e, catalog, *catalog.Scene("Drive", error));
    // On failure this prints the first build error, or the catalog's message if the build reported
    // none.
    ASSERT_TRUE(b.ok) << (b.errors.empty() ? error : b.errors[0]);
    // The scene's physics settings are carried in the build result and put into force by this
    // call. The text pairs layers 8 and 9; asking for 9 and 8 below shows that the order does not
    // matter.
    b.settings.ApplyAll();
    e.Commit(b.roots);
    EXPECT_TRUE(e.Get<PhysicsWorld>().GetIgnoreLayerCollision(9, 8));

    auto* truck = e.Find("Truck")->GetComponent<VehicleController>();
    // The entries refer to fl, fr, rl and rr, which the text defines further down, so an id may be
    // used ahead of its object.
    ASSERT_EQ(truck->wheels.size(), 4u);
    // The ground box is 1 high and centred at -0.5, so its top is at y = 0. One second lets the
    // truck settle on its springs, and with no pedal down it must stay at rest.
    for (int i = 0; i < 50; ++i) e.Frame(0.02f);
    EXPECT_TRUE(truck->IsDriven());
    EXPECT_LT(truck->SpeedKmh(), 0.1f);
    // The interface's pedal button, as a binding would call it.
    ASSERT_TRUE(e.Find("Controls")->SendMessage("ThrottleDown"));
    // The pedal is never released, so the throttle is held for these 10 s. The zone reaches from z
    // = 23 to 27, and a truck beyond 30 has driven through it, entering once.
    for (int i = 0; i < 500; ++i) e.Frame(0.02f);
    EXPECT_GT(e.Find("Truck")->transform().Position().z, 30.f);
    EXPECT_EQ(e.Find("Zone")->GetComponent<ZoneProbe>()->busEnters, 1);
    // The wheel mesh rides at its wheel; the camera follows; the soldier paces his route.
    Vector3 centre;
    Quaternion spin;
    // This wheel has an id but no name in the text and is found under its id, while the mesh is
    // found under its name. Only the centre is compared; spin is there because the call fills
    // both.
    e.Find("Truck/fl")->GetComponent<WheelCollider>()->GetWorldPose(centre, spin);
    EXPECT_NEAR(glm::length(e.Find("Truck/FLMesh")->transform().Position() - centre), 0.f, 1e-4f);
    // The Near view sits 3 up and 8 back, about 8.5 from the truck. A rig left behind at the start
    // would be farther still, so this shows just that it keeps off the truck.
    EXPECT_GT(glm::length(e.Find("Rig")->transform().Position() - e.Find("Truck")->transform().Position()),
              5.f);
    // The route lies at x = 50 with points at 0 and 5, hence the range 50 to 55. In 11 s at 2.5
    // per second he covers about 27 units, more than five lengths, so he is still moving and in
    // range only because PingPong turns him round at the ends.
    auto* mover = e.Find("Soldier")->GetComponent<WaypointMover>();
    EXPECT_TRUE(mover->IsMoving());
    EXPECT_GE(e.Find("Soldier")->transform().Position().x, 50.f);
    EXPECT_LE(e.Find("Soldier")->transform().Position().x, 55.f);
}
