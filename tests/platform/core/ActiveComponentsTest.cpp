// Lists of components kept between frames must follow every change of the scene's shape, and
// only then walk the scene again.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/ActiveComponents.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiTestScene.h"

using namespace eng;

namespace {

// The kept list may still hold components that are switched off, so this helper filters by the
// live flag before it joins the names. The string shows membership and order together: "bca" means
// three active renderers, met in that order.
std::string Names(const std::vector<MeshRenderer*>& list) {
    std::string s;
    for (MeshRenderer* m : list)
        if (m->IsActiveAndEnabled()) s += m->gameObject().Name();
    return s;
}

TEST(ActiveComponents, FollowsEveryChangeOfTheScenesShapeAndWalksOnlyThen) {
    Engine e;
    GameObject* a = e.CreateObject("a");
    GameObject* b = e.CreateObject("b");
    GameObject* c = e.CreateObject("c");
    // With c below b, the walk gives a, b, c, and hiding b must take c away too, which leaves just
    // "a".
    c->transform().SetParent(&b->transform(), false);
    for (GameObject* g : {a, b, c}) g->AddComponent<MeshRenderer>();
    ActiveComponents<MeshRenderer> list;
    EXPECT_EQ(Names(list.Get(e)), "abc");
    // The count is taken after the first Get, which had to walk. The second Get below comes before
    // the comparison because asking for the list is what could start another walk.
    const auto walks = list.Refreshes();
    for (int i = 0; i < 5; ++i) e.Frame(1.f / 60);
    EXPECT_EQ(Names(list.Get(e)), "abc");
    EXPECT_EQ(list.Refreshes(), walks) << "nothing changed: no walk";

    GameObject* made = nullptr;
    struct Step {
        const char* what;
        std::function<void()> change;
        const char* expected;
    };
    // The steps run in order on one scene, each starting from what the last one left. With a under
    // c under b the order is "bca"; c is b's one child, so index 0 changes nothing, and a then
    // returns as the last root, again "bca".
    const Step steps[] = {
        {"hidden", [&] { b->SetActive(false); }, "a"},
        {"shown", [&] { b->SetActive(true); }, "abc"},
        {"switched off (no walk needed, the flag tells)",
         [&] { a->GetComponent<MeshRenderer>()->SetEnabled(false); }, "bc"},
        {"switched on", [&] { a->GetComponent<MeshRenderer>()->SetEnabled(true); }, "abc"},
        {"moved under another parent", [&] { a->transform().SetParent(&c->transform(), false); }, "bca"},
        {"moved among siblings", [&] { c->transform().SetSiblingIndex(0); }, "bca"},
        {"back to the top", [&] { a->transform().SetParent(nullptr, false); }, "bca"},
        {"made",
         [&] {
             made = e.CreateObject("d");
             made->AddComponent<MeshRenderer>();
         },
         "bcad"},
        {"component removed",
         [&] {
             // Relies on the step before having set made. A frame runs after Destroy, here and in
             // the next step, before the list is read.
             e.Destroy(made->GetComponent<MeshRenderer>());
             e.Frame(1.f / 60);
         },
         "bca"},
        {"destroyed",
         [&] {
             e.Destroy(c);
             e.Frame(1.f / 60);
         },
         "ba"},
        {"copied", [&] { e.Instantiate(*b)->SetName("e"); }, "bae"},
    };
    for (const Step& s : steps) {
        s.change();
        EXPECT_EQ(Names(list.Get(e)), s.expected) << s.what;
    }
}

// The interface's draw list is kept the same way; what changes without a change of shape (a
// canvas's sorting order, a graphic or a canvas switched off) is read every frame.
TEST(ActiveComponents, TheInterfaceDrawListFollowsOrderSwitchesAndShape) {
    Engine e;
    Canvas* back = uitest::MakeCanvas(e, 0, "Back");
    Canvas* front = uitest::MakeCanvas(e, 1, "Front");
    Image* b1 = uitest::MakeImage(e, back->transform(), "b1", {100, 100}, {10, 10});
    Image* b2 = uitest::MakeImage(e, back->transform(), "b2", {100, 100}, {10, 10});
    uitest::MakeImage(e, front->transform(), "f1", {100, 100}, {10, 10});
    auto names = [&] {
        std::string s;
        for (const UiDrawItem& i : UiDrawList::Collect(e)) s += i.graphic->gameObject().Name() + " ";
        return s;
    };
    EXPECT_EQ(names(), "b1 b2 f1 ");
    // -1 sorts below the back canvas's 0, so f1 moves from last to first though no object has
    // moved in the scene.
    front->sortingOrder = -1;
    EXPECT_EQ(names(), "f1 b1 b2 ");
    b1->SetEnabled(false);
    EXPECT_EQ(names(), "f1 b2 ");
    b1->SetEnabled(true);
    b2->transform().SetSiblingIndex(0);
    EXPECT_EQ(names(), "f1 b2 b1 ");
    front->SetEnabled(false);
    EXPECT_EQ(names(), "b2 b1 ");
    front->SetEnabled(true);
    b2->gameObject().SetActive(false);
    EXPECT_EQ(names(), "f1 b1 ");
    // b2 is still hidden here, so the new image shows up directly after b1, its parent.
    uitest::MakeImage(e, b1->transform(), "child", {100, 100}, {5, 5});
    EXPECT_EQ(names(), "f1 b1 child ");
}

}  // namespace
