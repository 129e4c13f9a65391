// The game-side toolkit: sound gates, show and hide, hidden-tag look-ups, the level being
// played and the binding macros.
#include <gtest/gtest.h>

#include "core/Describe.h"
#include "core/FindTagged.h"
#include "core/GameConstant.h"
#include "core/PlayedLevel.h"
#include "core/PrefKeys.h"
#include "core/ShowHide.h"
#include "core/SoundGates.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/ScopedPrefs.h"

namespace {

// All four settings are tried, each with a new engine so play counts start again. The gates are
// crossed: the click depends on the music flag, while both ambience clips depend on the sound
// flag.
TEST(SoundGates, EffectsFollowMusicBackgroundFollowsSoundStopIsNeverGated) {
    struct Case {
        bool sound, music;
    } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const Case& c : cases) {
        eng::Engine e;
        PlayerPrefTags::isSoundOn = c.sound;
        PlayerPrefTags::isMusicOn = c.music;
        eng::GameObject* g = e.CreateObject("Sources");
        eng::Ref<eng::AudioSource> effect = g->AddComponent<eng::AudioSource>();
        eng::Ref<eng::AudioSource> track = g->AddComponent<eng::AudioSource>();
        effect->SetClip("click");
        track->SetClip("day_ambience");
        auto& rec = eng::AudioRecorder::Current();
        PlayEffect(effect);
        PlayBackground(track);
        // This form also changes the clip and volume of the source, so the same track can go from
        // day to night ambience.
        PlayBackground(track, "night_ambience", 0.18f);
        EXPECT_EQ(rec.Played("click"), c.music);
        EXPECT_EQ(rec.Played("day_ambience"), c.sound);
        EXPECT_EQ(rec.Played("night_ambience"), c.sound);
        // With sound on the volume becomes 0.18; with sound off the refused call must leave it at
        // 1.
        EXPECT_FLOAT_EQ(track->Volume(), c.sound ? 0.18f : 1.f) << "the volume changes only with the play";
        PlayIgnoringSettings(effect);
        // The count is a lower bound because the effect may have played already: 2 plays in all
        // with music on, 1 with it off.
        EXPECT_GE(rec.PlayCount("click"), 1) << "the rain plays whatever the settings";
        StopSound(effect);
        StopSound(track);
        // Both sources sit on the one object, so its two stops are counted together, and they are
        // expected even when the settings kept a source silent.
        EXPECT_EQ(rec.StopCountOn("Sources"), 2);
        PlayEffect(nullptr);  // empty references do nothing
        StopSound(nullptr);
    }
    // The flags are static and outlive each engine; without the reset, the last case would leave
    // sound and music off for later tests.
    PlayerPrefTags::Reset();
}

// The empty entry stands between two real ones, so a helper that stopped at it would leave b
// unchanged and fail.
TEST(ShowHideTest, EmptyReferencesAndDestroyedObjectsAreIgnored) {
    eng::Engine e;
    eng::GameObject* a = e.CreateObject("a");
    eng::GameObject* b = e.CreateObject("b");
    std::vector<eng::Ref<eng::GameObject>> list{a, nullptr, b};
    HideAll(list);
    EXPECT_FALSE(a->ActiveSelf() || b->ActiveSelf());
    ShowAll(list);
    EXPECT_TRUE(IsShown(a) && IsShown(b));
    // The reference is taken before the object is destroyed. From then on only it may be used,
    // since the raw pointer b no longer points at a live object.
    eng::Ref<eng::GameObject> gone = b;
    e.DestroyImmediate(b);
    Hide(gone);
    EXPECT_FALSE(IsShown(gone));
    SetText(nullptr, "nothing");
}

// Two trucks carry the same tag. The first one's indicator is hidden both by itself and by its
// inactive parent, while the second one's is shown, so each search has a different right answer.
TEST(FindTaggedTest, FindsHiddenObjectsInATreeAndInTheScene) {
    eng::Engine e;
    eng::GameObject* truck = e.CreateObject("Truck");
    eng::GameObject* lights = e.CreateObject("Lights");
    lights->transform().SetParent(&truck->transform());
    lights->SetActive(false);
    eng::GameObject* left = e.CreateObject("IndicatorL");
    left->SetTag("BL_Indicator");
    left->transform().SetParent(&lights->transform());
    left->SetActive(false);
    eng::GameObject* other = e.CreateObject("OtherTruck");
    eng::GameObject* otherLeft = e.CreateObject("IndicatorL");
    otherLeft->SetTag("BL_Indicator");
    otherLeft->transform().SetParent(&other->transform());

    EXPECT_EQ(eng::GameObject::FindWithTag("BL_Indicator"), otherLeft)
        << "the engine sees the shown one only";
    EXPECT_EQ(FindTaggedInTree(truck, "BL_Indicator"), left);
    EXPECT_EQ(FindTaggedInTree(truck, "FrontLight"), nullptr);
    EXPECT_EQ(FindTaggedInTree(nullptr, "BL_Indicator"), nullptr);
    // With the shown object untagged, the hidden one is the only match left and the scene-wide
    // search has a single possible answer.
    otherLeft->SetTag("Untagged");
    EXPECT_EQ(FindTaggedInScene("BL_Indicator"), left);
}

// Levels run from 1 to 10. The first Get clamps the stored number, logs if it had to, and holds
// the result until the scene is unloaded.
TEST(PlayedLevelTest, ClampsOnceAndHoldsForTheScene) {
    struct Case {
        int stored, played;
        bool logged;
    } cases[] = {{1, 1, false}, {10, 10, false}, {11, 10, true}, {0, 1, true}, {-7, 1, true}};
    for (const Case& c : cases) {
        eng::ScopedPrefs prefs;
        eng::Engine e;
        eng::LogCapture log;
        PrefKeys::CurrentLevel.Set(c.stored);
        EXPECT_EQ(PlayedLevel::Get(), c.played);
        // The store changes in mid-scene; a Get that read it again would return the next level
        // here.
        PrefKeys::CurrentLevel.Set(c.played + 1);  // Next, before the scene is left
        EXPECT_EQ(PlayedLevel::Get(), c.played) << "one level for the whole scene";
        const std::string line = "Stored level " + std::to_string(c.stored) +
                                 " does not exist; playing level " + std::to_string(c.played);
        EXPECT_EQ(log.Contains(line), c.logged) << c.stored;
        int lines = 0;
        // Each matching line adds 1. Contains above proves the wording, while this count catches a
        // second message from the second Get.
        for (auto& l : log.Lines()) lines += l.find("does not exist") != std::string::npos;
        EXPECT_EQ(lines, c.logged ? 1 : 0) << "logged once";
        EXPECT_EQ(prefs.store().GetInt("CurrentLevel", 0), c.played + 1) << "the store is never rewritten";
        e.UnloadScene();
        // A stored 1 gives 2 in the next scene. A stored 10 writes 11, which is clamped back to
        // 10.
        EXPECT_EQ(PlayedLevel::Get(), PlayedLevel::Clamp(c.played + 1)) << "the next scene reads again";
    }
}

// The macros turn identifiers into name strings, so the odd spellings are part of what is checked
// and must match the expected lists exactly.
struct Bound {
    int speed = 0;
    float accelaration = 0;
    void StartEngine() {}
    void highBeem() {}
};
// Takes the place of a schema: it notes the names in call order and ignores the member pointers.
// Each call returns the object itself so that calls can be chained, and the template parameter
// accepts a pointer to any member.
struct Names {
    std::vector<std::string> fields, operations;
    template <class M>
    Names& Field(const char* n, M) {
        fields.push_back(n);
        return *this;
    }
    template <class M>
    Names& Operation(const char* n, M) {
        operations.push_back(n);
        return *this;
    }
};

TEST(DescribeMacros, BindEachMemberUnderItsOwnName) {
    Names s;
    SR_FIELDS(s, Bound, speed, accelaration);
    SR_OPERATIONS(s, Bound, StartEngine, highBeem);
    // The single-field form adds "speed" a second time; duplicates are kept, which is why the
    // expected list ends with it.
    SR_FIELD(s, Bound, speed);
    EXPECT_EQ(s.fields, (std::vector<std::string>{"speed", "accelaration", "speed"}));
    EXPECT_EQ(s.operations, (std::vector<std::string>{"StartEngine", "highBeem"}));
}

}  // namespace
