// Screen helpers: each formula rounds in 32-bit float at every step, left to right, so a naive
// v * W / 960 gives other answers (200 instead of 199.99998 for getX(100) at 1920 wide).
#include <gtest/gtest.h>

#include "core/Utilss.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"

using eng::Device;
using eng::Vector3;

namespace {

// One row sets the screen size, calls one helper through a plain function pointer and compares the
// result bit for bit. The helper name serves only the failure message.
struct Case {
    int w, h;
    const char* helper;
    float (*fn)(float);
    float in, out;  // out worked out step by step in float, outside this code
};

// Adapts a helper that reads a transform to the table's float-to-float signature. The input
// becomes the x scale and the other axes stay 1, so a helper reading the wrong axis gives a
// visibly wrong number.
float ObjectX(float s) {
    eng::Engine e;
    auto* g = e.CreateObject("o");
    g->transform().SetLocalScale({s, 1, 1});
    return Utilss::getMultiObjectX(&g->transform());
}
// Same adapter for the y scale.
float ObjectY(float s) {
    eng::Engine e;
    auto* g = e.CreateObject("o");
    g->transform().SetLocalScale({1, s, 1});
    return Utilss::getMultiObjectY(&g->transform());
}
float VectorX(float x) {
    return Utilss::getVector3({x, 0, 0}).x;
}

// At 1920x1080 the MultiRes x factor is (1920/1080) / (960/640) = 1.185, so 100 becomes 118.5, and
// y is divided by it. getMultiObjectY multiplies by W/H and by 1.5 instead: 100 gives 266.67, and
// at 960x640 a scale of 1 gives 1.5 * 1.5 = 2.25. Even at the design size, getX(100) is not
// exactly 100 because of the rounding.
const Case kCases[] = {
    {1920, 1080, "getX", Utilss::getX, 100.f, 199.99998474121094f},
    {1920, 1080, "getX", Utilss::getX, 10.f, 20.000001907348633f},
    {1920, 1080, "percX", Utilss::percX, 700.f, 1400.0001220703125f},
    {1920, 1080, "getY", Utilss::getY, 123.45f, 208.3218536376953f},
    {1920, 1080, "percY", Utilss::percY, 100.f, 168.75f},
    {1920, 1080, "getMultiResX", Utilss::getMultiResX, 100.f, 118.51850891113281f},
    {1920, 1080, "getMultiResY", Utilss::getMultiResY, 123.45f, 104.16093444824219f},
    {1920, 1080, "getMultiObjPosX", Utilss::getMultiObjPosX, 7.f, 8.296296119689941f},
    {1920, 1080, "getVector3", VectorX, 250.f, 296.2962951660156f},
    {1920, 1080, "getMultiObjectX", ObjectX, 10.f, 11.851851463317871f},
    {1920, 1080, "getMultiObjectY", ObjectY, 100.f, 266.6666564941406f},  // W / H, as written
    {960, 640, "getX", Utilss::getX, 100.f, 99.99999237060547f},
    {960, 640, "getX", Utilss::getX, 479.f, 479.f},
    {960, 640, "getY", Utilss::getY, 123.45f, 123.44998168945312f},
    {960, 640, "getMultiResX", Utilss::getMultiResX, 100.f, 99.99999237060547f},
    {960, 640, "getMultiResY", Utilss::getMultiResY, 100.f, 100.f},
    {960, 640, "getMultiObjectY", ObjectY, 1.f, 2.25f},
};

class UtilssTest : public ::testing::Test {
  protected:
    // Screen size, reachability and input are static state; left alone, one test's 1920x1080 would
    // reach the default-screen test.
    void TearDown() override {
        Device::Reset();
        eng::Input::Reset();
    }
};

TEST_F(UtilssTest, FormulasRoundAtEveryStepInOrder) {
    for (const Case& c : kCases) {
        Device::SetScreenSize(c.w, c.h);
        // The comparison must stay exact. 200 and 199.99998 are neighbouring floats, and
        // EXPECT_FLOAT_EQ allows four such steps, so it would accept a reordered formula.
        EXPECT_EQ(c.fn(c.in), c.out) << c.helper << "(" << c.in << ") at " << c.w << "x" << c.h;
    }
}

TEST_F(UtilssTest, VectorAndObjectHelpersChangeOnlyX) {
    Device::SetScreenSize(1920, 1080);
    EXPECT_EQ(Utilss::getVector3({100, 2, 3}), Vector3(118.51850891113281f, 2, 3));

    eng::Engine e;
    auto* g = e.CreateObject("panel");
    g->transform().SetLocalScale({10, 2, 3});
    g->transform().SetLocalPosition({7, -4, 5});
    // Scale x and position x both grow by the 1.185 factor, 10 to 11.85 and 7 to 8.30, while y and
    // z must come through unchanged.
    Utilss::makeMultiresObject(&g->transform());
    EXPECT_EQ(g->transform().LocalScale(), Vector3(11.851851463317871f, 2, 3));
    EXPECT_EQ(g->transform().LocalPosition(), Vector3(8.296296119689941f, -4, 5));

    EXPECT_EQ(Utilss::getMultiObjectX(nullptr), 0.f);
    Utilss::makeMultiresObject(nullptr);  // a missing transform does nothing
}

// No size is set here, so this reads the device's default. Full width and height come out exact
// although smaller inputs may not.
TEST_F(UtilssTest, DefaultScreenIsTheDesignResolution) {
    EXPECT_EQ(Utilss::getX(960.f), 960.f);
    EXPECT_EQ(Utilss::getY(640.f), 640.f);
}

// Escape and Back both count as the back key, and each is tried with the other out of the way.
TEST_F(UtilssTest, BackKeyAndInternetComeFromTheDevice) {
    eng::Engine e;
    EXPECT_FALSE(Utilss::isBackKeyPressed());
    eng::Input::TapKey(eng::Key::Escape);
    EXPECT_TRUE(Utilss::isBackKeyPressed());
    // Without this frame the Escape tap would still be reported and the Back check below would
    // prove nothing.
    e.Frame(0.02f);  // transitions last one frame
    EXPECT_FALSE(Utilss::isBackKeyPressed());
    eng::Input::TapKey(eng::Key::Back);
    EXPECT_TRUE(Utilss::isBackKeyPressed());

    Device::SetInternetReachable(false);
    EXPECT_FALSE(Utilss::isInternetConnected());
    Device::SetInternetReachable(true);
    EXPECT_TRUE(Utilss::isInternetConnected());
}

}  // namespace
