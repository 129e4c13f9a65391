// The sound device opened on a worker: what the game asks before it is open is played once it is.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "platform/audio/AudioClip.h"
#include "platform/audio/DeferredAudioBackend.h"

using namespace eng;

namespace {

// Writes down what reaches the device; real ids start at 100 so a leaked stand-in id shows.
class LoggingBackend : public AudioBackend {
  public:
    explicit LoggingBackend(std::vector<std::string>& log) : log_(log) {}
    std::string Name() const override { return "logging"; }
    bool Audible() const override { return true; }
    VoiceId Start(const AudioClip& c, float volume, float, bool loop) override {
        log_.push_back("start " + c.Name() + " " + std::to_string(int(volume * 10)) + (loop ? " loop" : "") +
                       " -> " + std::to_string(next_));
        return next_++;
    }
    void SetVolume(VoiceId v, float volume) override {
        log_.push_back("volume " + std::to_string(v) + " " + std::to_string(int(volume * 10)));
    }
    void SetLoop(VoiceId v, bool loop) override {
        log_.push_back("loop " + std::to_string(v) + " " + (loop ? "1" : "0"));
    }
    void SetPaused(VoiceId v, bool p) override {
        log_.push_back("pause " + std::to_string(v) + " " + (p ? "1" : "0"));
    }
    void Stop(VoiceId v) override { log_.push_back("stop " + std::to_string(v)); }
    void Release(VoiceId v) override { log_.push_back("release " + std::to_string(v)); }
    void SetAllPaused(bool p) override { log_.push_back(std::string("all paused ") + (p ? "1" : "0")); }

  private:
    std::vector<std::string>& log_;
    VoiceId next_ = 100;
};

AudioClip Clip(const char* name) {
    return AudioClip(name, 22050, 1, std::vector<std::int16_t>(2205, 0));
}

TEST(DeferredAudioBackend, WhatIsAskedBeforeTheDeviceOpensPlaysOnceItIs) {
    std::vector<std::string> log;
    std::promise<void> gate;
    auto gateOpen = gate.get_future().share();
    DeferredAudioBackend b([&log, gateOpen]() -> std::unique_ptr<AudioBackend> {
        gateOpen.wait();
        return std::make_unique<LoggingBackend>(log);
    });
    AudioClip music = Clip("music"), click = Clip("click"), gone = Clip("gone");
    const VoiceId m = b.Start(music, 0.5f, 1, true);
    const VoiceId c = b.Start(click, 1, 1, false);
    const VoiceId g = b.Start(gone, 1, 1, false);
    EXPECT_NE(m, 0u);
    EXPECT_NE(m, c);
    b.SetVolume(m, 0.8f);
    b.SetPaused(c, true);
    b.Stop(g);  // stopped before it could sound: never reaches the device
    b.SetAllPaused(true);
    b.Update();
    EXPECT_FALSE(b.Open());
    EXPECT_FALSE(b.Audible());
    EXPECT_EQ(b.Name(), "opening");
    EXPECT_TRUE(log.empty());

    gate.set_value();
    b.WaitOpen();
    ASSERT_TRUE(b.Open());
    EXPECT_EQ(b.Name(), "logging");
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0], "all paused 1");
    // The map's order is not the start order; both voices start, with their last settings.
    EXPECT_TRUE((log[1] == "start music 8 loop -> 100" && log[2] == "start click 10 -> 101" &&
                 log[3] == "pause 101 1") ||
                (log[1] == "start click 10 -> 100" && log[2] == "pause 100 1" &&
                 log[3] == "start music 8 loop -> 101"))
        << log[1] << " / " << log[2] << " / " << log[3];

    // From now on the stand-in's ids lead to the device's.
    log.clear();
    b.SetLoop(m, false);
    b.Release(m);
    b.SetVolume(m, 0.1f);  // released: no longer known
    const VoiceId later = b.Start(click, 0.3f, 1, false);
    b.Stop(later);
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].substr(0, 5), "loop ");
    EXPECT_EQ(log[1].substr(0, 8), "release ");
    EXPECT_EQ(log[0].substr(5, 3), log[1].substr(8, 3)) << "the same device voice";
    EXPECT_EQ(log[2], "start click 3 -> 102");
    EXPECT_EQ(log[3], "stop 102");
}

// A game closed while the device is still opening waits for it and closes it on its own thread.
TEST(DeferredAudioBackend, ClosingBeforeTheDeviceOpensWaitsForIt) {
    std::vector<std::string> log;
    bool closed = false;
    struct Closing : LoggingBackend {
        Closing(std::vector<std::string>& l, bool& c) : LoggingBackend(l), closed(c) {}
        ~Closing() override { closed = true; }
        bool& closed;
    };
    {
        DeferredAudioBackend b([&]() -> std::unique_ptr<AudioBackend> {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            return std::make_unique<Closing>(log, closed);
        });
        AudioClip clip = Clip("click");
        b.Start(clip, 1, 1, false);
    }
    EXPECT_TRUE(closed);
    EXPECT_TRUE(log.empty());
}

}  // namespace
