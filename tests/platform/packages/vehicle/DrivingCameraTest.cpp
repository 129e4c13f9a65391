#include <gtest/gtest.h>

#include "DrivingFixture.h"

using namespace eng;
using namespace physics_test;

TEST(DrivingCamera, ViewsCycleAndEachSitsWhereItShould) {
    Driving d;
    GameObject* rig = d.e.CreateObject("CameraRig");
    GameObject* pivot = d.e.CreateObject("Pivot");
    pivot->transform().SetParent(&rig->transform(), false);
    GameObject* camera = d.e.CreateObject("Camera");
    camera->transform().SetParent(&pivot->transform(), false);
    auto* cam = rig->AddComponent<DrivingCamera>();
    cam->SetCameraTarget(d.truck.root);
    d.e.Frame(0.02f);
    // The game reaches the package's camera two levels above its camera object.
    ASSERT_EQ(camera->transform().Parent()->Parent()->gameObject().GetComponent<DrivingCamera>(), cam);
    const Transform& truck = d.truck.root->transform();
    const Transform& eye = camera->transform();

    std::vector<std::string> names;
    for (int i = 0; i < 5; ++i) {
        names.push_back(cam->View()->name);
        d.e.Frame(0.02f);
        const Vector3 rel = truck.InverseTransformPoint(eye.Position());
        switch (i % 4) {
            case 0:  // near chase: behind and above, looking ahead
                EXPECT_LT(rel.z, -5.f);
                EXPECT_GT(rel.y, 2.f);
                EXPECT_GT(eye.Forward().z, 0.8f);
                break;
            case 1:  // far chase: further back and higher
                EXPECT_LT(rel.z, -12.f);
                EXPECT_GT(rel.y, 4.f);
                break;
            case 2:  // cab: at the driver's eye, facing the way the truck does
                EXPECT_NEAR(glm::length(rel - d.vc->cabViewOffset), 0.f, 1e-3f);
                EXPECT_GT(glm::dot(eye.Forward(), truck.Forward()), 0.999f);
                break;
            case 3:  // top: high above, looking down, the truck's forward up the screen
                EXPECT_GT(rel.y, 20.f);
                EXPECT_LT(eye.Forward().y, -0.99f);
                EXPECT_GT(glm::dot(eye.Up(), truck.Forward()), 0.99f);
                break;
        }
        cam->NextCameraView();
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Near", "Far", "Cab", "Top", "Near"}));
}

TEST(DrivingCamera, ChaseSwingsRoundBehindATurningVehicleWithoutFallingBehind) {
    Driving d;
    auto* cam = d.e.CreateObject("CameraRig")->AddComponent<DrivingCamera>();
    cam->SetCameraTarget(d.truck.root);
    d.SpeedUpTo(40);
    const Transform& truck = d.truck.root->transform();
    // At speed in a straight line the camera keeps its distance.
    EXPECT_NEAR(glm::length(cam->transform().Position() - truck.Position()), glm::length(cam->View()->offset),
                0.2f);
    Input::SetKey(Key::D, true);
    Input::SetKey(Key::W, true);
    d.e.Frame(0.02f);
    const float heading = truck.EulerAngles().y;
    RunFor(d.e, 1.f);
    // Turning right: the camera lags the heading a little, so it is out to the truck's right...
    const Vector3 back = truck.InverseTransformPoint(cam->transform().Position());
    EXPECT_GT(back.x, 0.2f);
    EXPECT_LT(back.x, 3.f);
    Input::SetKey(Key::D, false);
    RunFor(d.e, 3);
    // ...and then back behind it.
    const Vector3 settled = truck.InverseTransformPoint(cam->transform().Position());
    EXPECT_NEAR(settled.x, 0.f, 0.3f);
    EXPECT_GT(math::DeltaAngle(heading, truck.EulerAngles().y), 10.f);
}
