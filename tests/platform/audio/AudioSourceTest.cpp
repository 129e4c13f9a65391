// Sources, the listener and the recorder, driven headless with exact frames.
#include <cmath>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioService.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"

using namespace eng;

namespace {

// Each test gets its own engine with a listener on a camera object and two generated tones, so a
// source is audible unless the test changes something. No real clock is involved: model time moves
// only when Run steps frames, which makes exact times checkable.
class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // With the default 0.1 s frame, "half" lasts five frames and "blip" two.
        Assets<AudioClip>::Add("half", AudioClip::Tone("half", 0.5f));
        Assets<AudioClip>::Add("blip", AudioClip::Tone("blip", 0.2f, 880));
        listenerObject = e.CreateObject("camera");
        listener = listenerObject->AddComponent<AudioListener>();
    }
    // Returns a source that is not yet playing; an empty clip name gives one with nothing to play.
    AudioSource* Source(const std::string& name, const std::string& clip = "half") {
        GameObject* g = e.CreateObject(name);
        auto* s = g->AddComponent<AudioSource>();
        s->clip = clip;
        return s;
    }
    void Run(int frames, float dt = 0.1f) {
        for (int i = 0; i < frames; ++i) e.Frame(dt);
    }
    AudioRecorder& Rec() { return e.Get<AudioService>().Recorder(); }

    Engine e;
    GameObject* listenerObject = nullptr;
    AudioListener* listener = nullptr;
};

TEST_F(AudioTest, RecorderSeesPlaysAndStopsWithTimesObjectsAndVolumes) {
    AudioSource* warning = Source("warninigSound");
    warning->SetVolume(0.6f);
    // Two frames put the Play at 0.2 s and three more put the Stop at 0.5 s. Only 0.3 s of the 0.5
    // s clip has run by then, which is why the Stop reports wasPlaying.
    Run(2);
    warning->Play();
    Run(3);
    warning->Stop();

    const auto& ev = Rec().Events();
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_EQ(ev[0].kind, AudioEventKind::Play);
    EXPECT_EQ(ev[0].clip, "half");
    EXPECT_EQ(ev[0].object, "warninigSound");
    EXPECT_FLOAT_EQ(ev[0].volume, 0.6f);
    EXPECT_NEAR(ev[0].time, 0.2, 1e-6);
    EXPECT_TRUE(ev[0].audible);
    EXPECT_EQ(ev[1].kind, AudioEventKind::Stop);
    EXPECT_NEAR(ev[1].time, 0.5, 1e-6);
    EXPECT_TRUE(ev[1].wasPlaying);

    // The play is stamped at 0.2 s, so a search from there finds it and one from 0.21 s does not.
    EXPECT_TRUE(Rec().PlayedSince("half", 0.2));
    EXPECT_FALSE(Rec().PlayedSince("half", 0.21));
    EXPECT_EQ(Rec().PlayCount("half"), 1);
    EXPECT_EQ(Rec().StopCountOn("warninigSound"), 1);
    // A mark is a position in the stream of events: Since(mark) returns what was added after it,
    // while PlayCount still counts the earlier play.
    size_t mark = Rec().Mark();
    warning->Play();
    ASSERT_EQ(Rec().Since(mark).size(), 1u);
    EXPECT_EQ(Rec().PlayCount("half"), 2);
}

// A full recorder drops its oldest events and keeps the newest in order; marks still count
// every event ever recorded.
TEST(AudioRecorderTest, AFullRecorderKeepsTheNewestInOrder) {
    AudioRecorder rec;
    const size_t extra = 5;
    // Event i carries time i and a clip name by its parity, so a kept event can be told by its
    // content. Events 0 to 4 are pushed out and event 5 becomes the oldest.
    for (size_t i = 0; i < AudioRecorder::kCapacity + extra; ++i) {
        AudioEvent ev;
        ev.time = double(i);
        ev.clip = i % 2 ? "odd" : "even";
        rec.Add(ev);
    }
    const auto& ev = rec.Events();
    ASSERT_EQ(ev.size(), AudioRecorder::kCapacity);
    EXPECT_EQ(ev[0].time, double(extra));
    EXPECT_EQ(ev.back().time, double(AudioRecorder::kCapacity + extra - 1));
    double previous = -1;
    for (const AudioEvent& e : ev) {
        // Strictly rising times show that the place where old events were replaced cannot be seen
        // from outside.
        EXPECT_GT(e.time, previous);
        previous = e.time;
    }
    EXPECT_EQ(ev[1].clip, "even");  // event 6
    const size_t mark = rec.Mark();
    EXPECT_EQ(mark, AudioRecorder::kCapacity + extra);
    AudioEvent last;
    last.clip = "last";
    rec.Add(last);
    auto since = rec.Since(mark);
    ASSERT_EQ(since.size(), 1u);
    EXPECT_EQ(since[0].clip, "last");
    // Asking from a mark older than the oldest kept event gives all that is left.
    EXPECT_EQ(rec.Since(0).size(), AudioRecorder::kCapacity);
    rec.Clear();
    EXPECT_TRUE(rec.Events().empty());
    // Clear empties the list but does not wind the count back, so marks taken earlier keep their
    // meaning. The extra one is the "last" event.
    EXPECT_EQ(rec.Mark(), mark + 1);
}

TEST_F(AudioTest, VolumeIsClampedOnEveryWrite) {
    AudioSource* s = Source("s");
    // NaN needs a case of its own, because it compares false with everything and can slip through
    // a plain range check; it has to end as 0.
    struct Case {
        float in, out;
    } cases[] = {{-1, 0}, {0, 0}, {0.25f, 0.25f}, {1, 1}, {7, 1}, {NAN, 0}, {INFINITY, 1}};
    for (const Case& c : cases) {
        s->SetVolume(c.in);
        EXPECT_EQ(s->Volume(), c.out) << "in " << c.in;
    }
    // The engine sound fades by tiny steps: nothing may round them away.
    s->SetVolume(0.f);
    // Each step adds 0.00016, so three make 0.00048. Rounding to hundredths would hold the volume
    // at 0 for ever.
    for (int i = 0; i < 3; ++i) s->SetVolume(s->Volume() + 0.01f * 0.016f);
    EXPECT_NEAR(s->Volume(), 0.00048f, 1e-7);
}

TEST_F(AudioTest, SceneValuesAreClampedWhenTheSourceWakes) {
    const TypeInfo* type = Registry::Find("AudioSource");
    ASSERT_NE(type, nullptr);
    // Fields and operations are looked up by these strings, so renaming one breaks whatever refers
    // to it by name.
    for (const char* field : {"clip", "volume", "pitch", "loop", "playOnAwake", "mute"})
        EXPECT_NE(type->FindField(field), nullptr) << field;
    for (const char* op : {"Play", "Stop", "Pause", "UnPause"})
        EXPECT_NE(type->FindOperation(op), nullptr) << op;

    // The least a field read needs: errors and deferred references are ignored, as a plain number
    // causes neither.
    struct Reader : FieldReader {
        void Error(const std::string&) override {}
        void ObjectRefLater(const Json&, std::function<void(GameObject*)>) override {}
        void ComponentRefLater(const Json&, const std::type_info&, std::function<bool(Component*)>) override {
        }
        void Later(std::function<std::string()>) override {}
    } reader;
    // Created with false and brought in by Commit, so the raw 3.5 is written before the source
    // wakes and the clamp to 1 has to happen on waking.
    GameObject* g = e.CreateObject("staged", false);
    auto* s = g->AddComponent<AudioSource>();
    ASSERT_TRUE(type->FindField("volume")->read(static_cast<Component*>(s), Json(3.5), reader));
    e.Commit({g});
    EXPECT_EQ(s->Volume(), 1.f);
}

TEST_F(AudioTest, NonLoopingClipStopsPlayingAfterItsLength) {
    AudioSource* once = Source("once");
    AudioSource* looped = Source("looped");
    looped->loop = true;
    AudioSource* fast = Source("fast");
    fast->pitch = 2;
    once->Play();
    looped->Play();
    fast->Play();
    // At double speed two frames use 0.4 s of the 0.5 s clip, and the third would reach 0.6 s,
    // past its end.
    Run(2);
    EXPECT_TRUE(fast->IsPlaying());
    Run(1);
    EXPECT_FALSE(fast->IsPlaying()) << "0.5 s clip, 0.3 s at double speed";
    EXPECT_TRUE(once->IsPlaying());
    EXPECT_NEAR(once->Time(), 0.3f, 1e-5);
    Run(1);
    EXPECT_TRUE(once->IsPlaying());
    Run(1);
    EXPECT_FALSE(once->IsPlaying()) << "0.5 s clip after 0.5 s";
    // A clip that ends by itself goes back to time 0.
    EXPECT_EQ(once->Time(), 0.f);
    // Seven frames are 0.7 s in all, so the loop is 0.2 s into its second round.
    Run(2);
    EXPECT_TRUE(looped->IsPlaying());
    EXPECT_NEAR(looped->Time(), 0.2f, 1e-5);
    // Switching the loop off lets it end at the end of the round.
    looped->loop = false;
    // From 0.2 s these two frames reach 0.4 s; the one after reaches 0.5 s and ends it.
    Run(2);
    EXPECT_TRUE(looped->IsPlaying());
    Run(1);
    EXPECT_FALSE(looped->IsPlaying());
}

// A sound started during a frame's Update has not played any of that frame yet.
TEST_F(AudioTest, PlayFromUpdateStartsAtZero) {
    // Counts its own Updates and plays the target on the one numbered by at, which puts the Play
    // in the middle of a frame.
    struct Starter : Behaviour {
        Ref<AudioSource> target;
        int at = 0, frames = 0;
        void Update() override {
            if (++frames == at) target->Play();
        }
    };
    AudioSource* s = Source("s");
    auto* starter = e.CreateObject("starter")->AddComponent<Starter>();
    starter->target = s;
    starter->at = 2;
    Run(2);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_EQ(s->Time(), 0.f);
    // The clip still gets its full five frames after the one that started it: four here and a last
    // one below.
    Run(4);
    EXPECT_TRUE(s->IsPlaying());
    Run(1);
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioTest, SoundRunsInRealTimeThroughThePauseAndHoldsWhileSuspended) {
    AudioSource* s = Source("s");
    s->Play();
    Run(1);
    Time::SetTimeScale(0.01f);
    // Three frames of 0.1 s have run in all. Scaled by 0.01, these two would have added only 0.002
    // s.
    Run(2);
    EXPECT_NEAR(s->Time(), 0.3f, 1e-5) << "the game's pause does not slow sounds";
    // Set through a static call and not on this test's engine, so it is put back for the tests
    // that follow.
    Time::SetTimeScale(1);
    e.SetSuspended(true);
    // Ten frames are twice the clip's length, so any progress while suspended would have ended it.
    Run(10);
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(s->Time(), 0.3f, 1e-5) << "covered by an advert: sound holds";
    e.SetSuspended(false);
    Run(2);
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioTest, PauseHoldsTheTimeAndUnPauseGoesOn) {
    AudioSource* s = Source("s");
    s->Play();
    Run(3);
    s->Pause();
    // A paused source counts as not playing; IsPaused tells it apart from a stopped one.
    EXPECT_FALSE(s->IsPlaying());
    EXPECT_TRUE(s->IsPaused());
    // One second passes, more than the 0.2 s the clip has left.
    Run(10);
    s->UnPause();
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_NEAR(s->Time(), 0.3f, 1e-5);
    AudioQuery pauses;
    pauses.kind = AudioEventKind::Pause;
    EXPECT_EQ(Rec().Count(pauses), 1);
    Run(2);
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioTest, WithoutAnEnabledListenerNothingIsHeard) {
    AudioSource* s = Source("GPSound");
    listener->SetEnabled(false);
    s->Play();
    EXPECT_TRUE(s->IsPlaying()) << "it plays on, unheard";
    EXPECT_TRUE(Rec().Played("half"));
    // Played asks whether the sound was started, Heard whether it was audible when it was.
    EXPECT_FALSE(Rec().Heard("half"));
    EXPECT_EQ(e.Get<AudioService>().HeardVolume(*s), 0.f);

    listener->SetEnabled(true);
    EXPECT_EQ(e.Get<AudioService>().HeardVolume(*s), 1.f);
    // Played again because the first event was recorded while nobody could hear it.
    s->Play();
    EXPECT_TRUE(Rec().Heard("half"));

    // Switching the listener off silences what plays; hiding its object does the same.
    Rec().Clear();
    // The recorder was emptied just above, since the audible play before it would satisfy every
    // Heard check below. No frame runs in between: the heard volume follows the listener's state
    // at once.
    listenerObject->SetActive(false);
    EXPECT_EQ(e.Get<AudioService>().HeardVolume(*s), 0.f);
    s->Play();
    EXPECT_FALSE(Rec().Heard("half"));

    listenerObject->SetActive(true);
    s->mute = true;
    s->Play();
    EXPECT_FALSE(Rec().Heard("half")) << "muted";
    s->mute = false;
    s->SetVolume(0);
    s->Play();
    EXPECT_FALSE(Rec().Heard("half")) << "volume 0";
}

TEST_F(AudioTest, HidingOrDisablingTheSourceStopsItAndPlayOnAwakeStartsIt) {
    AudioSource* engine = Source("engineSound");
    engine->loop = true;
    engine->Play();
    // Takes effect within the call and records a Stop, with no frame needed.
    engine->gameObject().SetActive(false);
    EXPECT_FALSE(engine->IsPlaying());
    const AudioEvent* last = Rec().Last(AudioQuery{AudioEventKind::Stop});
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->object, "engineSound");
    EXPECT_TRUE(last->wasPlaying);

    LogCapture log;
    // Playing a hidden source is refused with a log line.
    engine->Play();
    EXPECT_FALSE(engine->IsPlaying());
    EXPECT_TRUE(log.Contains("cannot play"));
    engine->gameObject().SetActive(true);
    EXPECT_FALSE(engine->IsPlaying()) << "no playOnAwake: stays quiet";

    engine->playOnAwake = true;
    // playOnAwake acts on being enabled again, not just the first time the source appears.
    engine->SetEnabled(false);
    engine->SetEnabled(true);
    EXPECT_TRUE(engine->IsPlaying());
}

TEST_F(AudioTest, OneShotsPlayOverTheSourceAndEndOnTheirOwn) {
    AudioSource* s = Source("coins");
    s->SetVolume(0.5f);
    s->loop = true;
    s->Play();
    // This shot plays at 0.5 x 0.5 = 0.25. The next has no scale of its own and plays at the
    // source's 0.5, which is the volume read from the latest event.
    s->PlayOneShot(Assets<AudioClip>::Find("blip"), 0.5f);
    s->PlayOneShot("blip");
    const AudioEvent* shot = Rec().Last(AudioQuery{AudioEventKind::OneShot});
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->clip, "blip");
    EXPECT_FLOAT_EQ(shot->volume, 0.5f);
    EXPECT_EQ(Rec().PlayCount("blip"), 2);
    EXPECT_EQ(e.Get<AudioService>().OneShotCount(), 2u);
    // 0.3 s outlasts the 0.2 s shots, while the looping clip goes on.
    Run(3);
    EXPECT_EQ(e.Get<AudioService>().OneShotCount(), 0u);
    EXPECT_TRUE(s->IsPlaying());

    // Stop ends one-shots with the clip; a source with only a one-shot counts as playing it.
    s->Stop();
    // The clip was stopped just before, so only the one-shot can make the next Stop report
    // wasPlaying.
    s->PlayOneShot("blip");
    s->Stop();
    EXPECT_EQ(e.Get<AudioService>().OneShotCount(), 0u);
    EXPECT_TRUE(Rec().Last(AudioQuery{AudioEventKind::Stop})->wasPlaying);
}

TEST_F(AudioTest, PlayWithoutAClipIsRecordedButSilent) {
    AudioSource* s = Source("empty", "");
    s->Play();
    EXPECT_FALSE(s->IsPlaying());
    // The attempt still leaves an event, marked as not audible, so a test can see that the game
    // asked for a sound.
    ASSERT_EQ(Rec().Events().size(), 1u);
    EXPECT_FALSE(Rec().Events()[0].audible);
    LogCapture log;
    s->PlayOneShot("no_such_clip");
    EXPECT_TRUE(log.Contains("no audio clip 'no_such_clip'"));
}

TEST_F(AudioTest, ChangingTheClipStopsWhatPlays) {
    AudioSource* s = Source("GPSound");
    s->loop = true;
    s->Play();
    s->SetClip("half");
    EXPECT_TRUE(s->IsPlaying()) << "same clip";
    // Another clip stops the old one but does not start itself; that takes a new Play.
    s->SetClip("blip");
    EXPECT_FALSE(s->IsPlaying());
    s->Play();
    EXPECT_EQ(Rec().Events().back().clip, "blip");
}

TEST_F(AudioTest, SpatialSourcesFadeWithDistanceFromTheListener) {
    AudioSource* s = Source("ambient");
    s->spatialBlend = 1;
    s->minDistance = 10;
    s->maxDistance = 110;
    // With the listener at the origin, z is the distance. Volume falls in a straight line from 10
    // to 110, so 60 gives 1 - 50/100 = 0.5. The blend mixes that with full volume: at 0.5 it is
    // 0.5 x 1 + 0.5 x 0.5 = 0.75, and at 0 distance has no effect.
    listenerObject->transform().SetPosition({0, 0, 0});
    struct Case {
        float z, blend, heard;
    } cases[] = {{5, 1, 1},   {10, 1, 1},        {60, 1, 0.5f}, {110, 1, 0},
                 {500, 1, 0}, {60, 0.5f, 0.75f}, {500, 0, 1}};
    for (const Case& c : cases) {
        s->transform().SetPosition({0, 0, c.z});
        s->spatialBlend = c.blend;
        EXPECT_NEAR(e.Get<AudioService>().HeardVolume(*s), c.heard, 1e-5)
            << "z " << c.z << " blend " << c.blend;
    }
}

TEST_F(AudioTest, ACopyStartsSilentWithTheSameSettings) {
    AudioSource* s = Source("explosion");
    s->SetVolume(0.3f);
    s->loop = true;
    s->Play();
    // Settings are copied but playback is not, even though the original is looping at this moment.
    GameObject* copy = e.Instantiate(s->gameObject());
    auto* c = copy->GetComponent<AudioSource>();
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->IsPlaying());
    EXPECT_FLOAT_EQ(c->Volume(), 0.3f);
    EXPECT_TRUE(c->loop);
    EXPECT_EQ(c->clip.name, "half");
    e.Destroy(&s->gameObject());
    // The count is read after a frame has passed since the Destroy; only the copy's source is then
    // left with the service.
    Run(1);
    EXPECT_EQ(e.Get<AudioService>().Sources().size(), 1u);
}

}  // namespace
