/*
 * Checks which camera counts as the main one, the order cameras are listed in, how a world point
 * lands in the viewport, and how renderers become draw lists. The queue tests share a fixture that
 * sets up materials and a camera at the origin looking along +Z. Data goes in two steps: Gather
 * collects the shown renderers of the scene as items, then BuildView culls and sorts them for one
 * camera. Gather has to run again after a scene change, before BuildView, for the change to show
 * in the view.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderQueue.h"
#include "platform/render/SortingGroup.h"

using namespace eng;

namespace {

Camera* AddCamera(Engine& e, const char* name, const char* tag, float depth = 0) {
    GameObject* g = e.CreateObject(name);
    g->SetTag(tag);
    auto* c = g->AddComponent<Camera>();
    c->depth = depth;
    return c;
}

TEST(Camera, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    Engine e;
    EXPECT_EQ(Camera::Main(), nullptr);
    // Made first and with the lowest depth, so it would win if the tag were not what decides.
    AddCamera(e, "Minimap", "Untagged", -1);
    Camera* a = AddCamera(e, "A", "MainCamera");
    Camera* b = AddCamera(e, "B", "MainCamera");
    EXPECT_EQ(Camera::Main(), a);
    a->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), b);
    // Hides the whole object where the step above switched off just the component; either one
    // rules a camera out.
    b->gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

// Main is asked every frame and keeps what it found between calls: what changes between two
// asks must still count.
TEST(Camera, MainFollowsTheSceneBetweenCalls) {
    Engine e;
    GameObject* rig = e.CreateObject("Rig");
    Camera* minimap = AddCamera(e, "Minimap", "Untagged");
    minimap->transform().SetParent(&rig->transform());
    // An ask that finds nothing: this empty answer must not outlive the tag change below.
    EXPECT_EQ(Camera::Main(), nullptr);
    minimap->gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), minimap) << "a tag given after the first ask";
    Camera* first = AddCamera(e, "First", "MainCamera");
    first->transform().SetParent(&rig->transform());
    // Both cameras are children of Rig and this one was added last, so index 0 is what puts it
    // ahead of Minimap.
    first->transform().SetSiblingIndex(0);
    EXPECT_EQ(Camera::Main(), first) << "a camera made and moved first after the first ask";
    e.DestroyImmediate(&first->gameObject());
    EXPECT_EQ(Camera::Main(), minimap) << "a destroyed camera is never handed out";
    // A root made before Deep, so creation order alone would prefer it to Deep's camera; the later
    // check on "under" tells hierarchy order from creation order.
    Camera* later = AddCamera(e, "Later", "MainCamera");
    GameObject* deep = e.CreateObject("Deep");
    deep->transform().SetParent(&minimap->transform());
    Camera* under = deep->AddComponent<Camera>();
    deep->SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), minimap) << "scene order: a root's subtree before the next root";
    minimap->gameObject().SetTag("Untagged");
    EXPECT_EQ(Camera::Main(), under) << "a child before the root after its parent's";
    // Deep sits two levels down and keeps its own tag and enabled camera, so the parent's state
    // has to reach through Minimap to rule it out.
    rig->SetActive(false);
    EXPECT_EQ(Camera::Main(), later) << "under a hidden parent";
    later->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST(Camera, AllCamerasComeInDepthOrder) {
    Engine e;
    // Made in the order 5, -2, 0, so neither creation order nor its reverse gives the expected
    // list.
    Camera* late = AddCamera(e, "Late", "Untagged", 5);
    Camera* early = AddCamera(e, "Early", "Untagged", -2);
    Camera* mid = AddCamera(e, "Mid", "MainCamera", 0);
    EXPECT_EQ(Camera::AllCameras(), (std::vector<Camera*>{early, mid, late}));
}

// Left-handed: looking along +Z, +X is to the right and +Y up on screen.
TEST(Camera, ProjectsTheWorldWithXRightYUpZForward) {
    Engine e;
    Camera* c = AddCamera(e, "Cam", "MainCamera");
    // Ten metres behind the origin: the origin lands at 0.5, 0.5, and z comes back as the distance
    // ahead, 10.
    c->transform().SetPosition({0, 0, -10});
    Vector3 centre = c->WorldToViewportPoint({0, 0, 0}, 1.5f);
    EXPECT_NEAR(centre.x, 0.5f, 1e-5f);
    EXPECT_NEAR(centre.y, 0.5f, 1e-5f);
    EXPECT_NEAR(centre.z, 10.f, 1e-4f);
    // Compares just the side of the centre, so the result does not hang on the field of view.
    EXPECT_GT(c->WorldToViewportPoint({2, 0, 0}, 1.5f).x, 0.5f);
    EXPECT_GT(c->WorldToViewportPoint({0, 2, 0}, 1.5f).y, 0.5f);
    // Turned 90 degrees about Y, the camera looks along +X; +Z is now on its left.
    c->transform().SetPosition({0, 0, 0});
    c->transform().SetEulerAngles({0, 90, 0});
    EXPECT_NEAR(c->WorldToViewportPoint({10, 0, 0}, 1.f).x, 0.5f, 1e-5f);
    EXPECT_LT(c->WorldToViewportPoint({10, 0, 3}, 1.f).x, 0.5f);
}

class QueueTest : public ::testing::Test {
  protected:
    MeshRenderer* Box(const char* name, Vector3 pos, const char* material) {
        GameObject* g = e.CreateObject(name);
        g->transform().SetPosition(pos);
        auto* r = g->AddComponent<MeshRenderer>();
        r->materials.emplace_back(material);
        return r;
    }
    // Two opaque materials make grouping visible, and the third sends its draws to the transparent
    // list. The far plane at 100 is what puts a box at 150 out of reach.
    void SetUp() override {
        Assets<Material>::Add("QOpaqueA", std::make_unique<Material>(ShaderKind::Lit));
        Assets<Material>::Add("QOpaqueB", std::make_unique<Material>(ShaderKind::Unlit));
        Assets<Material>::Add("QGlass", std::make_unique<Material>(ShaderKind::Transparent));
        cam = AddCamera(e, "Cam", "MainCamera");
        cam->farClipPlane = 100;
    }
    Engine e;
    Camera* cam = nullptr;
    MeshCache meshes;
    RenderQueue queue;
    ViewDrawList view;
};

TEST_F(QueueTest, CullsWhatTheCameraCannotSeeIncludingBeyondTheFarPlane) {
    Box("Ahead", {0, 0, 20}, "QOpaqueA");
    Box("Behind", {0, 0, -20}, "QOpaqueA");
    Box("FarAway", {0, 0, 150}, "QOpaqueA");
    Box("Left", {-200, 0, 20}, "QOpaqueA");
    Box("Hidden", {0, 0, 30}, "QOpaqueA")->gameObject().SetActive(false);
    Box("Off", {0, 0, 40}, "QOpaqueA")->SetEnabled(false);
    queue.Gather(e, meshes);
    // Six boxes less the inactive and the disabled one; those never become items, so they are not
    // counted as culled below.
    EXPECT_EQ(queue.Items().size(), 4u);
    queue.BuildView(*cam, 1.5f, view);
    ASSERT_EQ(view.opaque.size(), 1u);
    EXPECT_EQ(view.opaque[0].item->renderer->gameObject().Name(), "Ahead");
    EXPECT_EQ(view.culled, 3u);
}

// The queue keeps what it found until the scene's shape changes: shown, hidden, switched,
// made and destroyed renderers all count in the next frame, and a steady frame walks nothing.
TEST_F(QueueTest, FollowsTheSceneFrameByFrameAndWalksItOnlyWhenItsShapeChanged) {
    MeshRenderer* a = Box("A", {0, 0, 20}, "QOpaqueA");
    MeshRenderer* b = Box("B", {0, 0, 30}, "QOpaqueA");
    queue.Gather(e, meshes);
    EXPECT_EQ(queue.Items().size(), 2u);
    const auto walks = queue.SceneWalks();
    queue.Gather(e, meshes);
    EXPECT_EQ(queue.SceneWalks(), walks);
    b->gameObject().SetActive(false);
    queue.Gather(e, meshes);
    EXPECT_EQ(queue.Items().size(), 1u);
    a->SetEnabled(false);
    queue.Gather(e, meshes);
    EXPECT_EQ(queue.Items().size(), 0u);
    a->SetEnabled(true);
    b->gameObject().SetActive(true);
    Box("C", {0, 0, 40}, "QOpaqueA");
    queue.Gather(e, meshes);
    EXPECT_EQ(queue.Items().size(), 3u);
    // Destroy is followed by a frame so that the object is gone before the next Gather, leaving B
    // and C.
    e.Destroy(&a->gameObject());
    e.Frame(1.f / 60);
    queue.Gather(e, meshes);
    ASSERT_EQ(queue.Items().size(), 2u);
    EXPECT_EQ(queue.Items()[0].renderer->gameObject().Name(), "B");
    EXPECT_EQ(queue.Cameras().size(), 1u);
}

TEST_F(QueueTest, GroupsOpaqueDrawsByMaterialAndSortsTransparentFarToNear) {
    const char* mats[] = {"QOpaqueA", "QOpaqueB", "QOpaqueA", "QOpaqueB", "QOpaqueA"};
    // Materials alternate A, B, A, B, A: drawn as made, that is four changes, while grouped as
    // three and two it is one.
    for (int i = 0; i < 5; ++i) Box("Crate", {float(i), 0, 10}, mats[i]);
    Box("NearGlass", {0, 1, 5}, "QGlass");
    Box("FarGlass", {0, 1, 50}, "QGlass");
    Box("MidGlass", {0, 1, 20}, "QGlass");
    queue.Gather(e, meshes);
    EXPECT_EQ(meshes.Size(), 1u);  // eight unit boxes share one mesh
    queue.BuildView(*cam, 1.5f, view);
    ASSERT_EQ(view.opaque.size(), 5u);
    int changes = 0;
    for (size_t i = 1; i < view.opaque.size(); ++i)
        changes += view.opaque[i].material != view.opaque[i - 1].material;
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(view.transparent.size(), 3u);
    EXPECT_EQ(view.transparent[0].item->renderer->gameObject().Name(), "FarGlass");
    EXPECT_EQ(view.transparent[2].item->renderer->gameObject().Name(), "NearGlass");
}

// A see-through body beside another glass: sorted part by part, the glass between its parts
// splits it into many draws; as one group its parts stay together, at the group's distance.
TEST_F(QueueTest, ASortingGroupsTransparentPartsSortAsOneBody) {
    GameObject* ghost = e.CreateObject("Ghost");
    ghost->transform().SetPosition({0, 0, 20});
    // Passing true keeps each part's world position. Taken as local offsets from Ghost at 20, the
    // parts would stand at 34 to 46, all behind the panes.
    for (float z : {14.f, 18.f, 22.f, 26.f})
        Box("GhostPart", {0, 0, z}, "QGlass")->transform().SetParent(&ghost->transform(), true);
    for (float z : {16.f, 24.f}) Box("Pane", {1, 0, z}, "QGlass");
    // Gathers afresh on each call so that switching the group counts, and spells the draw order by
    // first letters: G for a ghost part, P for a pane.
    auto order = [&] {
        queue.Gather(e, meshes);
        queue.BuildView(*cam, 1.5f, view);
        std::string names;
        for (const DrawCall& d : view.transparent) names += d.item->renderer->gameObject().Name()[0];
        return names;
    };
    // By distance: G 26, P 24, G 22, G 18, P 16, G 14.
    EXPECT_EQ(order(), "GPGGPG") << "part by part, far to near";
    SortingGroup* group = ghost->AddComponent<SortingGroup>();
    // All four parts now sort at 20, between the panes at 24 and 16.
    EXPECT_EQ(order(), "PGGGGP") << "the body at its own distance, 20 m";
    group->SetEnabled(false);
    EXPECT_EQ(order(), "GPGGPG");
}

TEST_F(QueueTest, TheCullingMaskLeavesOutOtherLayers) {
    Box("Road", {0, 0, 20}, "QOpaqueA");
    Box("Tree", {1, 0, 20}, "QOpaqueA")->gameObject().SetLayer(3);
    queue.Gather(e, meshes);
    // Clears bit 3 alone. The mask acts in BuildView, so one Gather serves both views here.
    cam->cullingMask = ~(1 << 3);  // a minimap that leaves the props out
    queue.BuildView(*cam, 1.5f, view);
    ASSERT_EQ(view.opaque.size(), 1u);
    EXPECT_EQ(view.opaque[0].item->renderer->gameObject().Name(), "Road");
    cam->cullingMask = -1;
    queue.BuildView(*cam, 1.5f, view);
    EXPECT_EQ(view.opaque.size(), 2u);
}

TEST_F(QueueTest, BoundsFollowTheObjectsScale) {
    MeshRenderer* r = Box("Tall", {0, 0, 20}, "QOpaqueA");
    r->gameObject().transform().SetLocalScale({1, 40, 1});
    queue.Gather(e, meshes);
    // The bounding sphere of a unit box, half its diagonal or about 0.866, times the largest
    // scale: about 34.6. That is wider than the stretched box needs, about 20, but it holds
    // however the object is turned.
    EXPECT_NEAR(queue.Items()[0].radius, std::sqrt(3.f) * 0.5f * 40, 1e-3f);
}

}  // namespace
