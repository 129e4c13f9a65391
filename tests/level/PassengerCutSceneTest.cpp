// The passenger's cut-scenes in the real level 5, driven in garage vehicles of each body: the
// cut-scene shows the vehicle driven (its body in its paint), she climbs in through its door,
// and at the airport she steps out through it and walks off forwards.
#include <functional>
#include <string>

#include "level/FinalSelectedBus.h"
#include "level/LevelFixture.h"
#include "missions/passenger/DropPassenger.h"
#include "missions/passenger/PassengerPicking.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace {

class PassengerCutScene : public LevelFixture, public ::testing::WithParamInterface<int> {
  protected:
    // The vehicle stood still with its cab in the zone.
    void StandIn(eng::Component& zone) {
        eng::GameObject* taxi = gs().BUS.Get();
        taxi->GetComponent<eng::Rigidbody>()->SetIsKinematic(true);
        taxi->transform().SetPosition(zone.transform().Position() + eng::Vector3{-2.5f, 1.0f, 0});
        taxi->transform().SetEulerAngles({0, 90, 0});
    }
    // Every painted part of the cut-scene vehicle has the driven vehicle's material.
    static void ExpectLooksLike(eng::GameObject& fake, eng::GameObject& taxi) {
        eng::Transform* look = fake.transform().Find("Look/Body");
        ASSERT_NE(look, nullptr);
        int same = 0, other = 0;
        std::function<void(eng::Transform&, const std::string&)> walk = [&](eng::Transform& t,
                                                                            const std::string& path) {
            for (eng::Transform* c : t.Children()) {
                const std::string p = path + "/" + c->gameObject().Name();
                auto* mine = c->gameObject().GetComponent<eng::MeshRenderer>();
                eng::Transform* real = taxi.transform().Find("Body" + p);
                auto* theirs = real ? real->gameObject().GetComponent<eng::MeshRenderer>() : nullptr;
                if (mine && theirs) {
                    const bool alike = mine->materials == theirs->materials;
                    ++(alike ? same : other);
                    EXPECT_TRUE(alike) << p;
                }
                walk(*c, p);
            }
        };
        walk(*look, "");
        EXPECT_GT(same, 30) << "the driven vehicle's body";
        EXPECT_EQ(other, 0) << "in its paint";
        // The door on its hinge is painted as the vehicle's own door.
        eng::Transform* door = fake.transform().Find("Cab/Door");
        ASSERT_NE(door, nullptr);
        for (eng::Transform* c : door->Children()) {
            eng::Transform* real = taxi.transform().Find("Body/" + c->gameObject().Name());
            ASSERT_NE(real, nullptr) << c->gameObject().Name();
            auto* mine = c->gameObject().GetComponent<eng::MeshRenderer>();
            auto* theirs = real->gameObject().GetComponent<eng::MeshRenderer>();
            if (mine && theirs) {
                EXPECT_EQ(mine->materials, theirs->materials) << c->gameObject().Name();
            }
        }
    }
    static bool DoorOpen(eng::GameObject& fake) {
        eng::Transform* door = fake.transform().Find("Cab/Door");
        return door && glm::dot(door->Forward(), fake.transform().Forward()) < 0.5f;
    }
    static int Shown(const std::vector<eng::Ref<eng::GameObject>>& fakes) {
        int n = 0;
        for (const auto& f : fakes) n += f && f->ActiveInHierarchy();
        return n;
    }
};

INSTANTIATE_TEST_SUITE_P(Vehicles, PassengerCutScene, ::testing::Values(2, 4, 6),
                         [](const auto& info) { return "Vehicle" + std::to_string(info.param); });

TEST_P(PassengerCutScene, ShowsTheVehicleDrivenAndSheWalksInAndOutThroughItsDoor) {
    eng::Prefs::SetInt("Selected Bus", GetParam());
    Load(5);
    // The pick-up zone goes once she has boarded.
    eng::Ref<PassengerPicking> pick(e.FindObjectOfType<PassengerPicking>());
    auto* drop = e.FindObjectOfType<DropPassenger>(true);
    ASSERT_TRUE(pick && drop);
    eng::GameObject* taxi = gs().BUS.Get();
    ASSERT_EQ(taxi, FinalSelectedBus::Sbh->Vehicles[size_t(GetParam())].Get());
    StartDriving();

    // The pick-up: she walks to the door, which is open while she reaches it, and is gone inside.
    StandIn(*pick);
    Run(3.4);
    ASSERT_TRUE(pick->isParked);
    eng::GameObject* fake = pick->FakeCar.Get();
    ASSERT_TRUE(Up(pick->FakeCar));
    EXPECT_EQ(Shown(pick->FakeCars), 1);
    ExpectLooksLike(*fake, *taxi);
    eng::Transform* lady = pick->Passenger->transform().Find("Lady");
    eng::Transform* door = fake->transform().Find("Cab/Door");
    ASSERT_TRUE(lady && door);
    float closest = 1e9f;
    for (int i = 0; i < 280 && pick->IsHolding(); ++i) {
        e.Frame(0.02f);
        if (!pick) break;  // with her rig
        if (lady->gameObject().ActiveInHierarchy() && DoorOpen(*fake))
            closest = std::min(closest, glm::length(lady->Position() - door->Position()));
    }
    EXPECT_LT(closest, 2.0f) << "she gets in at the door";
    ASSERT_TRUE(Click("okButtonClicked"));

    // The drop-off: she shows at the open door, then walks the way she faces, away from it.
    StandIn(*drop);
    Run(3.4);
    ASSERT_TRUE(drop->isParked);
    fake = drop->FakeCar.Get();
    ASSERT_TRUE(Up(drop->FakeCar));
    EXPECT_EQ(Shown(drop->FakeCars), 1);
    ExpectLooksLike(*fake, *taxi);
    lady = drop->Passenger->transform().Find("Lady");
    door = fake->transform().Find("Cab/Door");
    ASSERT_TRUE(lady && door);
    bool seen = false;
    int forwards = 0, backwards = 0;
    eng::Vector3 last{0}, first{0};
    for (int i = 0; i < 280 && drop->PoliceCar && !drop->PoliceCar->ActiveSelf(); ++i) {
        e.Frame(0.02f);
        if (!lady->gameObject().ActiveInHierarchy()) continue;
        const eng::Vector3 at = lady->Position();
        if (!seen) {
            EXPECT_TRUE(DoorOpen(*fake)) << "she gets out through the open door";
            EXPECT_LT(glm::length(at - door->Position()), 2.0f);
            seen = true;
            first = last = at;
            continue;
        }
        eng::Vector3 step = at - last;
        step.y = 0;
        last = at;
        if (glm::length(step) < 0.01f) continue;
        ++(glm::dot(step, lady->Forward()) > 0 ? forwards : backwards);
    }
    EXPECT_TRUE(seen);
    EXPECT_GT(forwards, 20);
    EXPECT_EQ(backwards, 0) << "she walks forwards";
    EXPECT_GT(glm::length(last - door->Position()), glm::length(first - door->Position()) + 3.f)
        << "away from the vehicle";
}

}  // namespace
