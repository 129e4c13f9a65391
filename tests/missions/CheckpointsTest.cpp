// Route markers, barrier gates, checkposts, the guidance arrow and the truck body switch on a
// fixture; the restart from checkpoint on a fixture and in the real gameplay scene.
#include "core/PlayedLevel.h"
#include "missions/MissionFixture.h"
#include "missions/checkpoints/ArrowHandlerScript.h"
#include "missions/checkpoints/CheckPointAtEntrance.h"
#include "missions/checkpoints/CheckPointSCollection.h"
#include "missions/checkpoints/CheckPointScript.h"
#include "missions/checkpoints/liverCheckPost.h"
#include "missions/hand_overs/enableSelectedTruck.h"
#include "platform/animation/Animation.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

namespace {

class CheckpointsTest : public MissionFixture {
  protected:
    // Builds an animated rod under the given object. Automatic play is off, so a clip found
    // playing was started by the script under test. The clips are registered by name, and these
    // names must match the ones the script plays.
    eng::Animation* Rod(eng::GameObject* parent, std::vector<std::string> clips) {
        eng::GameObject* rod = e.CreateObject("Rod");
        rod->transform().SetParent(&parent->transform(), false);
        auto* anim = rod->AddComponent<eng::Animation>();
        anim->playAutomatically = false;
        for (auto& c : clips) anim->clips.emplace_back(c);
        return anim;
    }
};

TEST_F(CheckpointsTest, AMarkerChimesOnceForTheBusAndIsGone) {
    eng::GameObject* marker = Trigger("Marker", {0, 0, 0}, {8, 3, 1});
    marker->AddComponent<CheckPointSCollection>();
    e.Frame(0.02f);
    // The trigger is 1 deep, and the car's colliders reach it one after the other: at -2 the cab
    // is inside, at 1.5 the "Bus" collider is. Only the latter may set the marker off.
    MoveCar({0, 0, -2.0f});  // only the cab is inside: not the "Bus" collider
    EXPECT_EQ(sounds().PlayCount("checkpoint"), 0);
    EXPECT_TRUE(marker->ActiveSelf());
    MoveCar({0, 0, 1.5f});
    EXPECT_EQ(sounds().PlayCount("checkpoint"), 1);
    EXPECT_FALSE(marker->ActiveSelf());
    // Driving well clear first makes the next move a new entry, not a continued stay.
    MoveCar({0, 0, -40});
    MoveCar({0, 0, 1.5f});
    EXPECT_EQ(sounds().PlayCount("checkpoint"), 1) << "a second pass finds the marker gone";
}

TEST_F(CheckpointsTest, GatesLiftWhileTheBusPassesAndStayUpWhileItStands) {
    eng::GameObject* gateObj = Trigger("Gate", {0, 0, 0}, {8, 3, 1});
    auto* gate = gateObj->AddComponent<CheckPointAtEntrance>();
    gate->gate = Rod(gateObj, {"OpenRod", "CloseRod"});
    // The post stands 30 further on, so the car, which goes no further than 10 in the gate's case,
    // never touches it there.
    eng::GameObject* postObj = Trigger("Post", {0, 0, 30}, {8, 3, 1});
    auto* post = postObj->AddComponent<liverCheckPost>();
    post->checkpost = Rod(postObj, {"CheckPostOpen", "CheckPostClose"});
    // This script takes its clip names from fields, whereas the gate script above is given only
    // its rod and plays "OpenRod" and "CloseRod" by itself.
    post->openClip = std::string("CheckPostOpen");
    post->closeClip = std::string("CheckPostClose");
    e.Frame(0.02f);

    struct Case {
        eng::Animation* rod;
        float z;
        const char *open, *close;
    };
    for (const Case& c : {Case{gate->gate.Get(), 0, "OpenRod", "CloseRod"},
                          Case{post->checkpost.Get(), 30, "CheckPostOpen", "CheckPostClose"}}) {
        SCOPED_TRACE(c.open);
        MoveCar({0, 0, c.z - 2.0f});  // the cab alone does nothing
        EXPECT_FALSE(c.rod->IsPlaying());
        MoveCar({0, 0, c.z + 1.5f});
        EXPECT_TRUE(c.rod->IsPlaying(c.open));
        // Three seconds without moving: closing must depend on the exit from the trigger and not
        // on time.
        Run(3);
        EXPECT_FALSE(c.rod->IsPlaying(c.close)) << "a vehicle standing inside keeps the gate up";
        MoveCar({0, 0, c.z + 10});
        EXPECT_TRUE(c.rod->IsPlaying(c.close));
        MoveCar({0, 0, c.z + 1.5f});
        EXPECT_TRUE(c.rod->IsPlaying(c.open)) << "each pass lifts it again";
        // Leaves the trigger again, so that the next case starts with the car outside.
        MoveCar({0, 0, c.z + 10});
    }
}

class ArrowTest : public CheckpointsTest {
  protected:
    // Prepares the scene but runs no frame, so a test can still add a tagged arrow or enable a
    // truck before the handler starts. Stops lie along x and destinations along z: an arrow at the
    // origin with a forward x near 1 aims at a stop, one with z near 1 at a destination. Level n
    // uses entry n - 1, so level 3 aims at "Stop3" at x = 300. A smaller count of stops leaves the
    // higher levels without entries.
    void Make(int level, int stops = 10) {
        eng::Prefs::SetInt("CurrentLevel", level);
        e.Get<PlayedLevel>().SceneUnloaded();  // as if the scene had been loaded for this level
        handlerObj = e.CreateObject("ArrowHandler");
        handler = handlerObj->AddComponent<ArrowHandlerScript>();
        designerArrow = e.CreateObject("DesignerArrow");
        handler->arrow = designerArrow;
        for (int n = 0; n < stops; ++n) {
            eng::GameObject* s = e.CreateObject("Stop" + std::to_string(n + 1));
            s->transform().SetPosition({100.0f * float(n + 1), 0, 0});
            handler->Stop.emplace_back(s);
            eng::GameObject* d = e.CreateObject("Destination" + std::to_string(n + 1));
            d->transform().SetPosition({0, 0, 100.0f * float(n + 1)});
            handler->Destination.emplace_back(d);
        }
    }
    eng::GameObject* handlerObj = nullptr;
    ArrowHandlerScript* handler = nullptr;
    eng::GameObject* designerArrow = nullptr;
};

TEST_F(ArrowTest, PointsAtTheLevelsStopThenForGoodAtItsDestination) {
    Make(3);
    eng::GameObject* tagged = e.CreateObject("Arrow");
    // Tagged before the first frame, so that the handler's search by tag can find it.
    tagged->SetTag("arrow");
    e.Frame(0.02f);
    e.Frame(0.02f);
    EXPECT_EQ(handler->arrow.Get(), tagged) << "the object tagged \"arrow\" replaces the designer's";
    ASSERT_NE(handler->Target(), nullptr);
    EXPECT_EQ(handler->Target()->gameObject().Name(), "Stop3");
    eng::Vector3 f = tagged->transform().Forward();
    EXPECT_NEAR(f.x, 1, 1e-3);
    // From here the entry comes from the destination list, with the same index: "Destination3" at
    // z = 300.
    handler->ChangeTargetTransform();
    e.Frame(0.02f);
    EXPECT_EQ(handler->Target()->gameObject().Name(), "Destination3");
    f = tagged->transform().Forward();
    EXPECT_NEAR(f.z, 1, 1e-3);
}

TEST_F(ArrowTest, KeepsTheDesignersArrowWhenNoneIsTagged) {
    Make(1);
    e.Frame(0.02f);
    e.Frame(0.02f);
    EXPECT_EQ(handler->arrow.Get(), designerArrow);
    EXPECT_NEAR(designerArrow->transform().Forward().x, 1, 1e-3);
}

TEST_F(ArrowTest, ATruckEnabledBeforeTheArrowsFirstFrameStillTurnsItToTheDestination) {
    Make(2);
    eng::GameObject* holder = e.CreateObject("LoadedTruck");
    // The holder stays inactive while the component is added and its fields are set, because
    // enabling acts at once and needs them in place.
    holder->SetActive(false);
    auto* en = holder->AddComponent<enableSelectedTruck>();
    en->arrowTarget = handler;
    holder->SetActive(true);  // before any frame: the arrow has not started
    // The handler starts only now, after the truck has already switched the target. Its start must
    // keep that choice and not go back to "Stop2".
    e.Frame(0.02f);
    ASSERT_NE(handler->Target(), nullptr);
    EXPECT_EQ(handler->Target()->gameObject().Name(), "Destination2");
}

TEST_F(ArrowTest, AMissingEntryLogsOnceAndAimsAtNothing) {
    eng::LogCapture log;
    // Level 7 needs index 6, but both lists end at index 2. The lookup has to leave the target
    // null instead of reading past the end.
    Make(7, 3);  // entries for levels 1 to 3 only
    e.Frame(0.02f);
    handler->ChangeTargetTransform();
    // The repeated call checks that the missing destination is logged a single time, however often
    // it is asked for.
    handler->ChangeTargetTransform();
    e.Frame(0.02f);
    EXPECT_EQ(handler->Target(), nullptr);
    EXPECT_EQ(log.Count("ArrowHandlerScript: no Stop for level 7"), 1);
    EXPECT_EQ(log.Count("ArrowHandlerScript: no Destination for level 7"), 1);
}

// On enabling, the component notes in alreadyActive whether the body was visible before. On
// disabling, it hides the body only if that was false, so it undoes just its own change. No frame
// is run, since both take effect within SetActive.
TEST_F(CheckpointsTest, TheTruckBodyIsShownWhileEnabledAndHiddenOnlyIfItWasShownHere) {
    eng::Prefs::SetInt("Selected Bus", 2);
    eng::GameObject* mesh = e.CreateObject("TruckMeshes");
    mesh->SetActive(false);
    eng::GameObject* holder = e.CreateObject("Holder");
    holder->SetActive(false);
    auto* en = holder->AddComponent<enableSelectedTruck>();
    en->TruckMeshes = mesh;
    holder->SetActive(true);
    EXPECT_TRUE(mesh->ActiveSelf());
    EXPECT_FALSE(en->alreadyActive);
    EXPECT_EQ(en->currentTruck, 2);
    holder->SetActive(false);
    EXPECT_FALSE(mesh->ActiveSelf());
    // Shows the body from outside while the holder is off, so the next enabling finds it visible.
    mesh->SetActive(true);
    holder->SetActive(true);
    EXPECT_TRUE(en->alreadyActive);
    holder->SetActive(false);
    EXPECT_TRUE(mesh->ActiveSelf()) << "a body shown by someone else stays";
}

TEST_F(CheckpointsTest, ARestartAfterTheHandOverStartsAfterIt) {
    auto* text = e.CreateObject("Objective")->AddComponent<eng::Text>();
    text->text = "Level objective";
    gs->objectiveText = text;
    eng::GameObject* startTruck = e.CreateObject("StartTruck");
    eng::GameObject* endTruck = e.CreateObject("EndTruck");
    endTruck->SetActive(false);
    eng::GameObject* final = e.CreateObject("FinalPostion");
    final->SetActive(false);
    // Each call makes a new checkpoint component. The flag is looked at when a component starts,
    // so the second half of the test needs a fresh one after the flag is stored.
    auto make = [&] {
        eng::GameObject* g = e.CreateObject("CheckPoint");
        auto* c = g->AddComponent<CheckPointScript>();
        c->StartTruck = startTruck;
        c->EndTruck = endTruck;
        c->FinalPostion = final;
    };
    make();
    e.Frame(0.02f);
    EXPECT_TRUE(startTruck->ActiveSelf()) << "no hand-over yet: the level plays from its start";
    EXPECT_EQ(text->text, "Level objective");

    eng::Prefs::SetInt("CheckPointStatus", 1);
    make();
    e.Frame(0.02f);
    // With the flag set, the start truck is swapped for the end truck, the final position appears
    // and the objective text changes to the second part of the mission.
    EXPECT_FALSE(startTruck->ActiveSelf());
    EXPECT_TRUE(endTruck->ActiveSelf());
    EXPECT_TRUE(final->ActiveSelf());
    EXPECT_EQ(text->text, "Transport the millitary supplies to the destination");
}

// Names must match whole and in exact case: "Gameplay1" is refused although "Gameplay10" is
// accepted, and "GamePlay4" fails on its capital P.
TEST(CheckPointSceneNames, TheGameplaySceneAnswersToItsLevel) {
    for (const char* n : {"Gameplay3", "Gameplay4", "Gameplay7", "Gameplay9", "Gameplay10"})
        EXPECT_TRUE(CheckPointScript::IsSwitchScene(n)) << n;
    for (const char* n : {"Gameplay1", "Gameplay", "GamePlay4", "MainMenu", "Gameplay11"})
        EXPECT_FALSE(CheckPointScript::IsSwitchScene(n)) << n;
}

}  // namespace

// ---- In the real gameplay scene --------------------------------------------------------------

#include "level/LevelFixture.h"

namespace {

class CheckpointsInLevel : public LevelFixture {};

TEST_F(CheckpointsInLevel, LevelOnesRouteChimesLiftsAndTheArrowAimsAtItsStop) {
    Load(1);
    auto* handler = e.FindObjectOfType<ArrowHandlerScript>();
    ASSERT_NE(handler, nullptr);
    e.Frame(0.02f);
    ASSERT_NE(handler->Target(), nullptr);
    EXPECT_EQ(handler->Target()->gameObject().Name(), "Stop");
    ASSERT_TRUE(handler->arrow);
    EXPECT_EQ(handler->arrow->Tag(), "arrow");

    // The truck stands frozen behind the objective dialog: carry it through the first marker.
    eng::GameObject* marker = e.Find("Marker1");
    ASSERT_NE(marker, nullptr);
    // The bus is placed directly into the trigger, and the frames run afterwards let the overlap
    // be noticed.
    gs().BUS->transform().SetPosition(marker->transform().Position() + eng::Vector3{0, 1.2f, 0});
    Run(0.1);
    EXPECT_FALSE(marker->ActiveSelf());
    // The scene's sound is recorded as "chime", while the fixture test above counts "checkpoint".
    EXPECT_EQ(sounds().PlayCount("chime"), 1);

    eng::GameObject* gate = e.Find("Gate");
    ASSERT_NE(gate, nullptr);
    gs().BUS->transform().SetPosition(gate->transform().Position() + eng::Vector3{0, 1.2f, 0});
    Run(0.1);
    auto* rod = gate->GetComponent<CheckPointAtEntrance>()->gate.Get();
    ASSERT_NE(rod, nullptr);
    EXPECT_TRUE(rod->IsPlaying("OpenRod"));
}

// The flag must outlive a restart, or the player would lose the hand-over already made. It must
// not outlive the level, or the next one would begin as if its hand-over were done.
TEST_F(CheckpointsInLevel, CompletionAndNextClearTheHandOverFlagAndARestartKeepsIt) {
    Load(1);
    eng::Prefs::SetInt("CheckPointStatus", 1);
    gs().restartButtonClicked();
    e.Frame(0.02f);
    e.Frame(0.02f);
    EXPECT_EQ(eng::Prefs::GetInt("CheckPointStatus"), 1);
    gs().GameComplete();
    EXPECT_EQ(eng::Prefs::GetInt("CheckPointStatus"), 0);
    // GameComplete has just cleared the flag, so without this write the check after Next would
    // pass even if Next did nothing.
    eng::Prefs::SetInt("CheckPointStatus", 1);  // a flag written behind the dialog
    gs().NextButtonClicked();
    EXPECT_EQ(eng::Prefs::GetInt("CheckPointStatus"), 0);
}

}  // namespace
