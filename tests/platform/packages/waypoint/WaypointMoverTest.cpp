#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Reflection.h"
#include "platform/packages/waypoint/WaypointMover.h"
#include "platform/packages/waypoint/WaypointPath.h"

using namespace eng;

namespace {

class EndCounter : public Behaviour {
  public:
    int calls = 0;
    void Count() { ++calls; }
    static void Describe(Schema<EndCounter>& s) { s.Operation("Count", &EndCounter::Count); }
};
SR_REGISTER_COMPONENT(EndCounter)

void Frames(Engine& e, int n) {
    for (int i = 0; i < n; ++i) e.Frame(0.02f);
}

// An L-shaped path: 10 m along x, then 5 m along z; at 2 m/s it takes 7.5 s.
struct Walk {
    Engine e;
    GameObject* walker = e.CreateObject("Soldier");
    WaypointMover* mover = walker->AddComponent<WaypointMover>();
    Walk() {
        mover->SetPath(std::vector<Vector3>{{0, 0, 0}, {10, 0, 0}, {10, 0, 5}});
        mover->speed = 2;
    }
    Vector3 At() const { return walker->transform().Position(); }
};

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(glm::length(a - b), 0.f, tolerance) << a.x << " " << a.y << " " << a.z;
}

}  // namespace

TEST(WaypointMover, KeepsTimeOnAKnownPathAndSaysWhenItIsDone) {
    Walk w;
    GameObject* listener = w.e.CreateObject("Listener");
    auto* counter = listener->AddComponent<EndCounter>();
    w.mover->onEndReached.push_back(Binding{listener, "", "Count", {}});
    int events = 0;
    w.mover->EndReached.Subscribe([&](WaypointMover&) { ++events; });
    Frames(w.e, 125);  // 2.5 s: half way along the first leg
    ExpectNear(w.At(), {5, 0, 0});
    Frames(w.e, 175);  // 6 s: 2 m into the second leg, the corner carried over exactly
    ExpectNear(w.At(), {10, 0, 2});
    Frames(w.e, 74);  // one frame short of 7.5 s
    EXPECT_EQ(events, 0);
    EXPECT_FALSE(w.mover->Finished());
    Frames(w.e, 1);
    ExpectNear(w.At(), {10, 0, 5});
    EXPECT_TRUE(w.mover->Finished());
    Frames(w.e, 50);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(counter->calls, 1);
    ExpectNear(w.At(), {10, 0, 5});
}

TEST(WaypointMover, PauseResumeDisableEnable) {
    Walk w;
    Frames(w.e, 50);  // 1 s: at x = 2
    w.mover->Pause();
    Frames(w.e, 100);
    ExpectNear(w.At(), {2, 0, 0});
    EXPECT_FALSE(w.mover->IsMoving());
    w.mover->Resume();
    Frames(w.e, 50);
    ExpectNear(w.At(), {4, 0, 0});
    // Disabled it stands; enabled again it carries on from there, not from the start.
    w.mover->SetEnabled(false);
    Frames(w.e, 100);
    ExpectNear(w.At(), {4, 0, 0});
    w.mover->SetEnabled(true);
    Frames(w.e, 50);
    ExpectNear(w.At(), {6, 0, 0});
    // Once finished, StartMoving walks the path again from its first waypoint.
    Frames(w.e, 1000);
    ASSERT_TRUE(w.mover->Finished());
    w.mover->StartMoving();
    Frames(w.e, 50);
    EXPECT_EQ(w.mover->TargetIndex(), 0);
    EXPECT_LT(w.At().z, 5.f);
}

TEST(WaypointMover, NewPathAndSpeedTakeOverFromWhereItIs) {
    Walk w;
    Frames(w.e, 100);  // at x = 4
    GameObject* route = w.e.CreateObject("Route");
    auto* path = route->AddComponent<WaypointPath>();
    for (Vector3 p : {Vector3(4, 0, 3), Vector3(4, 0, 9)}) {
        GameObject* wp = w.e.CreateObject("Waypoint");
        wp->transform().SetParent(&route->transform(), false);
        wp->transform().SetLocalPosition(p);
    }
    w.mover->SetPathObject(route);
    w.mover->SetSpeed(3);
    Frames(w.e, 50);  // 3 m at 3 m/s: from (4, 0, 0) onto the new first waypoint
    ExpectNear(w.At(), {4, 0, 3});
    Frames(w.e, 50);
    ExpectNear(w.At(), {4, 0, 6});
    EXPECT_EQ(w.mover->path.Get(), path);
}

TEST(WaypointMover, LoopsOrComesBack) {
    for (WaypointEnd end : {WaypointEnd::Loop, WaypointEnd::PingPong}) {
        Walk w;
        w.mover->atEnd = end;
        int events = 0;
        w.mover->EndReached.Subscribe([&](WaypointMover&) { ++events; });
        Frames(w.e, 375 + 100);  // the path, then 2 s more
        if (end == WaypointEnd::Loop) {
            // Closing leg from (10, 0, 5) back to the start, 4 m along it.
            const Vector3 back = glm::normalize(Vector3(-10, 0, -5));
            ExpectNear(w.At(), Vector3(10, 0, 5) + back * 4.f);
        } else {
            ExpectNear(w.At(), {10, 0, 1});  // back down the second leg
        }
        EXPECT_EQ(events, 0);
        EXPECT_TRUE(w.mover->IsMoving());
    }
}

TEST(WaypointMover, TurnsSmoothlyToFaceItsWayAndStaysUpright) {
    Engine e;
    GameObject* car = e.CreateObject("Car");
    auto* mover = car->AddComponent<WaypointMover>();
    mover->speed = 10;
    mover->turnSpeed = 90;
    // Up a ramp along +z, then a right-angle turn onto +x.
    mover->SetPath(std::vector<Vector3>{{0, 0, 0}, {0, 5, 20}, {20, 5, 20}});
    Frames(e, 20);
    EXPECT_NEAR(car->transform().EulerAngles().x, 0.f, 1e-3f);  // upright on the ramp
    EXPECT_NEAR(math::DeltaAngle(0, car->transform().EulerAngles().y), 0.f, 1e-3f);
    Frames(e, 88);  // 0.1 s past the corner (20.6 m of ramp at 10 m/s)
    const float early = math::DeltaAngle(0, car->transform().EulerAngles().y);
    EXPECT_GT(early, 0.f);
    EXPECT_LT(early, 45.f);
    Frames(e, 50);  // one more second at 90 degrees per second
    EXPECT_NEAR(math::DeltaAngle(0, car->transform().EulerAngles().y), 90.f, 1e-2f);
}
