#include <gtest/gtest.h>

#include "platform/core/Engine.h"

using namespace eng;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct Chain {
    Engine e;
    GameObject* root = e.CreateObject("Root");
    GameObject* mid = e.CreateObject("Mid");
    GameObject* leaf = e.CreateObject("Leaf");
    Chain() {
        mid->transform().SetParent(&root->transform(), false);
        leaf->transform().SetParent(&mid->transform(), false);
        mid->transform().SetLocalPosition(Vector3(0, 0, 2));
        leaf->transform().SetLocalPosition(Vector3(1, 0, 0));
    }
};

}  // namespace

TEST(Transform, WorldValuesFollowEveryChangeAboveThem) {
    Chain c;
    ExpectNear(c.leaf->transform().Position(), Vector3(1, 0, 2));
    // A move of the root, a turn of the middle and a scale of the root all reach the leaf.
    c.root->transform().SetPosition(Vector3(10, 0, 0));
    ExpectNear(c.leaf->transform().Position(), Vector3(11, 0, 2));
    c.mid->transform().SetLocalEulerAngles(Vector3(0, 90, 0));  // local +X turns to world -Z
    ExpectNear(c.leaf->transform().Position(), Vector3(10, 0, 1));
    c.root->transform().SetLocalScale(Vector3(2));
    ExpectNear(c.leaf->transform().Position(), Vector3(10, 0, 2));
    ExpectNear(c.leaf->transform().LossyScale(), Vector3(2));
    // A new parent: the world pose stays, then follows the new parent.
    GameObject* other = c.e.CreateObject("Other");
    other->transform().SetPosition(Vector3(0, 5, 0));
    c.leaf->transform().SetParent(&other->transform());
    ExpectNear(c.leaf->transform().Position(), Vector3(10, 0, 2));
    other->transform().Translate(Vector3(0, 1, 0), Space::World);
    ExpectNear(c.leaf->transform().Position(), Vector3(10, 1, 2));
    c.root->transform().SetPosition(Vector3(-50, 0, 0));  // no longer above the leaf
    ExpectNear(c.leaf->transform().Position(), Vector3(10, 1, 2));
}

TEST(Transform, ReadsDoNotWorkWorldValuesOutAgain) {
    Chain c;
    (void)c.leaf->transform().LocalToWorld();
    const uint64_t before = Transform::WorldRefreshes();
    for (int i = 0; i < 10; ++i) {
        (void)c.leaf->transform().Position();
        (void)c.leaf->transform().Rotation();
        (void)c.mid->transform().LocalToWorld();
    }
    EXPECT_EQ(Transform::WorldRefreshes(), before);
    // A change of the leaf alone leaves its parents' values standing.
    c.leaf->transform().SetLocalPosition(Vector3(3, 0, 0));
    (void)c.leaf->transform().Position();
    (void)c.mid->transform().Position();
    EXPECT_EQ(Transform::WorldRefreshes(), before + 1);
}

TEST(Transform, ChangeStampsTellAMoveBelowAnAncestor) {
    Chain c;
    const uint64_t taken = Transform::ChangeClock();
    c.root->transform().SetPosition(Vector3(2000, 0, 2000));  // the ancestor itself moving is not "below"
    EXPECT_FALSE(c.leaf->transform().ChangedBelow(c.root->transform(), taken));
    c.mid->transform().SetLocalPosition(Vector3(0, 1, 2));
    EXPECT_TRUE(c.leaf->transform().ChangedBelow(c.root->transform(), taken));
    EXPECT_FALSE(c.leaf->transform().ChangedBelow(c.root->transform(), Transform::ChangeClock()));
}

TEST(Transform, HasChangedReachesEveryTransformBelowAChangeUntilCleared) {
    Chain c;
    const Transform& leaf = c.leaf->transform();
    leaf.ClearChanged();
    c.mid->transform().ClearChanged();
    EXPECT_FALSE(leaf.HasChanged());
    // A read in between does not hide a change from the one who clears.
    c.root->transform().SetPosition(Vector3(0, 3, 0));
    (void)leaf.Position();
    EXPECT_TRUE(leaf.HasChanged());
    leaf.ClearChanged();
    // Two changes above without a read: the second still finds the leaf (it was cleared fresh).
    c.mid->transform().SetLocalPosition(Vector3(0, 0, 4));
    leaf.ClearChanged();
    c.root->transform().SetPosition(Vector3(0, 6, 0));
    EXPECT_TRUE(leaf.HasChanged());
    ExpectNear(leaf.Position(), Vector3(1, 6, 4));
    // A change of the leaf alone is not a change of its parent.
    leaf.ClearChanged();
    c.mid->transform().ClearChanged();
    c.leaf->transform().SetLocalPosition(Vector3(2, 0, 0));
    EXPECT_TRUE(leaf.HasChanged());
    EXPECT_FALSE(c.mid->transform().HasChanged());
}

TEST(Transform, TheKeptInverseFollowsChangesAbove) {
    Chain c;
    Transform& mid = c.mid->transform();
    mid.SetLocalEulerAngles(Vector3(0, 90, 0));
    c.root->transform().SetLocalScale(Vector3(2));
    const Vector3 world = c.leaf->transform().Position();
    ExpectNear(mid.InverseTransformPoint(world), Vector3(1, 0, 0));
    // After a move above, the kept inverse is not the old one.
    c.root->transform().SetPosition(Vector3(5, 0, 0));
    ExpectNear(mid.InverseTransformPoint(c.leaf->transform().Position()), Vector3(1, 0, 0));
    ExpectNear(mid.InverseTransformPoint(Vector3(5, 0, 4)), Vector3(0, 0, 0));
}
