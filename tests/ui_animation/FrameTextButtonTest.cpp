// NextAnim, the typewriter, the flip-book, the turning objects and the star counter, on small
// fixtures with exact time steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameConstant.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui_animation/HudRotateCoin.h"
#include "ui_animation/NextAnim.h"
#include "ui_animation/RotateCar.h"
#include "ui_animation/SpriteAnimationManager.h"
#include "ui_animation/TextAnimation.h"
#include "ui_animation/playStarAudio.h"
#include "ui_animation/rotateIt.h"

namespace {

// Exercises small interface scripts one at a time on objects built in code: each test adds the
// script, steps the engine by exact frames and reads the effect back from an animator flag, a
// text, a picture, a rotation or the audio recorder. Scripts that look at their object when it is
// shown get it inactive, are filled in, and are then activated. The engine is new for each test,
// but PlayerPrefTags and the time scale are static, so the fixture resets the first before a test
// and restores the second after it.
class UiBits : public ::testing::Test {
  protected:
    void SetUp() override { PlayerPrefTags::Reset(); }
    void TearDown() override { eng::Time::SetTimeScale(1); }
    eng::Engine e;
};

// An element with the entry state machine the menus use ("start" brings it in).
eng::Animator* Animated(eng::Engine& e, const std::string& name) {
    eng::GameObject* g = e.CreateObject(name);
    // Kept inactive until the controller is assigned, so the animator has its state machine from
    // the moment it is first active.
    g->SetActive(false);
    auto* a = g->AddComponent<eng::Animator>();
    a->controller = eng::AssetRef<eng::AnimatorController>("EntryWait");
    g->SetActive(true);
    return a;
}

TEST_F(UiBits, NextAnimStartsTheNamedElementsAndSkipsTheMissingOnes) {
    struct Case {
        // A pointer to the method under test lets one loop call nine different methods on the same
        // component.
        void (NextAnim::*op)();
        std::vector<std::string> names;
    } cases[] = {{&NextAnim::CarSelectionAnim, {"carselection"}},
                 {&NextAnim::RateAnim, {"rate"}},
                 {&NextAnim::LogoAnim, {"RateLogo"}},
                 {&NextAnim::LikeButtonAnim, {"RateButton"}},
                 {&NextAnim::NotNowButtonAnim, {"NotnowButton"}},
                 {&NextAnim::FeedbackButtonAnim, {"FeedBackButton"}},
                 {&NextAnim::LevelSelectionSelectButton, {"Selectbutton"}},
                 {&NextAnim::rightleftbuttonanim, {"Left", "Right"}},
                 {&NextAnim::LevelBackBtnanim, {"backButton"}}};
    auto* next = e.CreateObject("Chain")->AddComponent<NextAnim>();
    for (const Case& c : cases) {
        (next->*c.op)();  // nothing there yet: nothing happens
        std::vector<eng::Animator*> animators;
        for (const std::string& n : c.names) animators.push_back(Animated(e, n));
        // An element no method names; its flag must stay false, or the call started more than it
        // should.
        eng::Animator* bystander = Animated(e, "Bystander");
        (next->*c.op)();
        for (size_t i = 0; i < animators.size(); ++i)
            EXPECT_TRUE(animators[i]->GetBool("start")) << c.names[i];
        EXPECT_FALSE(bystander->GetBool("start"));
        // Remove this case's elements and run a frame before the next case, so that a lookup by
        // name cannot meet the old ones.
        for (eng::Animator* a : animators) e.Destroy(&a->gameObject());
        e.Destroy(&bystander->gameObject());
        e.Frame(0.02f);
    }
    // Only one of the two arrows there: that one starts.
    eng::Animator* right = Animated(e, "Right");
    next->rightleftbuttonanim();
    EXPECT_TRUE(right->GetBool("start"));
    next->MoreAnim();  // does nothing, and says nothing
    next->PlayAnim();  // no main menu controller in this scene
}

TEST_F(UiBits, ScrollSoundPlaysTheObjectsSourceWhileClickSoundsAreOn) {
    auto* next = e.CreateObject("Chain")->AddComponent<NextAnim>();
    next->PlayScrollSound();  // no such object: nothing
    eng::GameObject* g = e.CreateObject("ScrollSound");
    g->AddComponent<eng::AudioSource>()->SetClip("whoosh");
    next->PlayScrollSound();
    EXPECT_EQ(eng::AudioRecorder::Current().PlayCountOn("ScrollSound"), 1);
    // With the flag off the count must stay at 1. It is a static flag, not part of the fixture.
    PlayerPrefTags::isMusicOn = false;
    next->PlayScrollSound();
    EXPECT_EQ(eng::AudioRecorder::Current().PlayCountOn("ScrollSound"), 1);
}

TEST_F(UiBits, TheTypewriterAddsOneCharacterEveryTenthOfASecondWithOneSoundEach) {
    eng::GameObject* g = e.CreateObject("Title");
    auto* text = g->AddComponent<eng::Text>();
    // The text is not empty at the start, which shows that the typewriter appends to what is there
    // instead of replacing it.
    text->text = "READY ";
    auto* source = g->AddComponent<eng::AudioSource>();
    source->SetClip("click");
    source->SetVolume(0.8f);
    auto* t = g->AddComponent<TextAnimation>();
    t->arr = "GO";
    t->MyText = text;
    auto& rec = eng::AudioRecorder::Current();
    e.Frame(0.02f);  // the first frame types at once
    EXPECT_EQ(text->text, "READY G");
    EXPECT_EQ(rec.PlayCountOn("Title"), 1);
    // The recorder holds the volume at the moment of the play, 0.8, while the source already reads
    // 0.1. The volume is therefore lowered after the first sound, not before it.
    EXPECT_FLOAT_EQ(rec.Last(eng::AudioQuery(eng::AudioEventKind::Play))->volume, 0.8f)
        << "at its own volume";
    EXPECT_FLOAT_EQ(source->Volume(), 0.1f) << "every later one quieter";
    // Four frames make 0.08 s since the first letter, short of the 0.1 s wait. The two after them
    // make 0.12 s, which is past it.
    for (int i = 0; i < 4; ++i) e.Frame(0.02f);
    EXPECT_EQ(text->text, "READY G") << "0.08 s";
    for (int i = 0; i < 2; ++i) e.Frame(0.02f);
    EXPECT_EQ(text->text, "READY GO") << "0.1 s later";
    EXPECT_EQ(rec.PlayCountOn("Title"), 2);
    EXPECT_FLOAT_EQ(rec.Last(eng::AudioQuery(eng::AudioEventKind::Play))->volume, 0.1f);
    // Another 0.4 s is time for four more letters, so a typewriter that ran past the end of arr
    // would show here as extra text or sounds.
    for (int i = 0; i < 20; ++i) e.Frame(0.02f);
    EXPECT_EQ(text->text, "READY GO") << "done after the last character";
    EXPECT_EQ(rec.PlayCountOn("Title"), 2);
}

TEST_F(UiBits, TheTypewriterKeepsAWideCharacterWholeAndWaitsInGameTime) {
    eng::GameObject* g = e.CreateObject("Title");
    auto* text = g->AddComponent<eng::Text>();
    auto* t = g->AddComponent<TextAnimation>();
    // Each é is two bytes in UTF-8, C3 A9. Typing byte by byte would leave a lone C3 on screen
    // after the first frame. The escape ends before the t because t is not a hex digit.
    t->arr = "\xC3\xA9t\xC3\xA9";  // été
    t->MyText = text;
    e.Frame(0.02f);
    EXPECT_EQ(text->text, "\xC3\xA9");
    eng::Time::SetTimeScale(0);
    // One second of frames, enough for ten letters if the wait ran on real time.
    for (int i = 0; i < 50; ++i) e.Frame(0.02f);
    EXPECT_EQ(text->text, "\xC3\xA9") << "a paused game types nothing";
    eng::Time::SetTimeScale(1);
    // 0.24 s covers the two characters left at 0.1 s each.
    for (int i = 0; i < 12; ++i) e.Frame(0.02f);
    EXPECT_EQ(text->text, "\xC3\xA9t\xC3\xA9");
}

TEST_F(UiBits, TheFlipBookShowsEachPictureForOneOrTwoFramesInOrderAlsoWhilePaused) {
    for (float scale : {1.f, 0.f}) {
        eng::Time::SetTimeScale(scale);
        eng::GameObject* g = e.CreateObject("Radar");
        g->SetActive(false);
        auto* img = g->AddComponent<eng::Image>();
        auto* f = g->AddComponent<SpriteAnimationManager>();
        // One-letter names, so that the pictures seen can be strung together with one character
        // for each.
        f->sprites = {"a", "b", "c"};
        g->SetActive(true);
        // The test never sets targetImage; the component has to find the image on its own object
        // when it is activated.
        EXPECT_EQ(f->targetImage.Get(), img);
        std::string seen = img->sprite;  // the first picture shows at once
        int run = 1;
        for (int i = 0; i < 60; ++i) {
            e.Frame(1.f / 60);
            if (seen.back() == img->sprite[0]) {
                ++run;
            } else {
                // A run is measured only when the picture changes, so a book stuck on one picture
                // would pass this check. The length check after the loop catches that: 60 frames
                // at two a picture give about 30.
                EXPECT_LE(run, 2) << "scale " << scale;
                seen += img->sprite;
                run = 1;
            }
        }
        EXPECT_GE(seen.size(), 20u) << seen;
        // The order must be a, b, c, a and so on: character 4 of the string, for example, has to
        // be "abc"[1], a b.
        for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], "abc"[i % 3]) << seen;
        e.Destroy(g);
        e.Frame(1.f / 60);
    }
}

TEST_F(UiBits, AFlipBookWithoutPicturesLeavesItsImageAlone) {
    eng::GameObject* g = e.CreateObject("Empty");
    g->SetActive(false);
    auto* img = g->AddComponent<eng::Image>();
    img->sprite = "still";
    // The sprites list stays empty, so neither the activation nor the ten frames may touch the
    // picture set above.
    g->AddComponent<SpriteAnimationManager>();
    g->SetActive(true);
    for (int i = 0; i < 10; ++i) e.Frame(1.f / 60);
    EXPECT_EQ(img->sprite, "still");
}

TEST_F(UiBits, TheTurningObjectsTurnAtTheirRates) {
    eng::GameObject* car = e.CreateObject("Car");
    car->AddComponent<RotateCar>();
    eng::GameObject* coin = e.CreateObject("Coin");
    coin->AddComponent<HudRotateCoin>();
    eng::GameObject* deco = e.CreateObject("Deco");
    deco->AddComponent<rotateIt>()->speed = 0.1f;
    e.Frame(0.1f);  // its first frame
    // In 0.1 s the car turns 2.5 degrees, which is 25 a second. The coin turns 30 the other way,
    // 300 a second, and reads as 330. The decoration turns 45 times its speed in each frame, here
    // 4.5.
    EXPECT_NEAR(car->transform().LocalEulerAngles().y, 2.5f, 1e-3);
    EXPECT_NEAR(coin->transform().LocalEulerAngles().y, 360 - 30, 1e-3);
    EXPECT_NEAR(deco->transform().LocalEulerAngles().y, 4.5f, 1e-3);
    e.Frame(0.01f);  // a short frame: the decoration turns by the frame, not by the time
    EXPECT_NEAR(deco->transform().LocalEulerAngles().y, 9, 1e-3);
    EXPECT_NEAR(car->transform().LocalEulerAngles().y, 2.75f, 1e-3);
    eng::Time::SetTimeScale(0);
    // Ten frames at scale 0 leave the car and the coin where they were, but add ten times 4.5
    // degrees to the decoration, from 9 to 54.
    for (int i = 0; i < 10; ++i) e.Frame(0.02f);
    EXPECT_NEAR(coin->transform().LocalEulerAngles().y, 360 - 33, 1e-3) << "paused: the coin stands still";
    EXPECT_NEAR(car->transform().LocalEulerAngles().y, 2.75f, 1e-3);
    EXPECT_NEAR(deco->transform().LocalEulerAngles().y, 9 + 45, 1e-3);
    // Turned about its own vertical axis: a tilted coin keeps its tilt.
    eng::Time::SetTimeScale(1);
    coin->transform().SetLocalEulerAngles({30, 0, 0});
    const eng::Vector3 up = coin->transform().TransformDirection({0, 1, 0});
    e.Frame(0.1f);
    EXPECT_LT(glm::length(coin->transform().TransformDirection({0, 1, 0}) - up), 1e-4);
    // The upright axis alone would also hold still if the coin did not turn at all, so the
    // sideways axis must have moved: 30 degrees shift it by about 0.52.
    EXPECT_GT(glm::length(coin->transform().TransformDirection({1, 0, 0}) - eng::Vector3(1, 0, 0)), 0.1f);
}

TEST_F(UiBits, TheStarCounterCountsCallsFromTheFirstFrame) {
    auto* p = e.CreateObject("Stars")->AddComponent<playStarAudio>();
    // A value set before the first frame is lost, because the first frame sets the counter to 0.
    p->numPlay = 7;
    e.Frame(0.02f);
    EXPECT_EQ(p->numPlay, 0);
    p->playAudio();
    p->playAudio();
    EXPECT_EQ(p->numPlay, 2);
    EXPECT_TRUE(p->Call("playAudio"));  // as an animation event calls it
    EXPECT_EQ(p->numPlay, 3);
}

}  // namespace
