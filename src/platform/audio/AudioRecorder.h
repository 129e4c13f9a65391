#pragma once
// What the game asked its sounds to do, in order, for tests and diagnostics: every play,
// one-shot, stop, pause and resume, with the time, the clip, the source's object and volume,
// and whether the listener could hear it. Times are real seconds since start (sound runs in
// real time: the game's pause at time scale 0.01 does not slow it); gameTime is kept as well.
//
//   auto& rec = AudioRecorder::Current();
//   EXPECT_TRUE(rec.PlayedSince("warning", t));
//   EXPECT_EQ(rec.PlayCount("click"), 1);
//   EXPECT_FALSE(rec.Heard("coins"));   // played, but no listener was on
#include <cstddef>
#include <deque>
#include <limits>
#include <string>

namespace eng {

// Pitch: a playing source's rate changed (recorded in steps of a hundredth).
enum class AudioEventKind { Play, OneShot, Stop, Pause, UnPause, Pitch };
const char* AudioEventKindName(AudioEventKind k);

struct AudioEvent {
    AudioEventKind kind = AudioEventKind::Play;
    double time = 0;      // real seconds since start
    double gameTime = 0;  // scaled seconds since start
    std::string clip;     // clip name; empty when the source had none
    std::string object;   // name of the source's object
    float volume = 0;     // source volume (times the scale for a one-shot)
    float pitch = 1;      // the source's rate then
    bool loop = false;
    // Could the listener hear it when it started: a clip, an enabled listener, not muted,
    // volume above 0. Only meaningful for Play and OneShot.
    bool audible = false;
    // For Stop and Pause: something was playing on the source.
    bool wasPlaying = false;
};

// Which events a query counts; empty strings match anything.
struct AudioQuery {
    AudioQuery() = default;
    explicit AudioQuery(AudioEventKind k, std::string clipName = {}) : kind(k), clip(std::move(clipName)) {}
    AudioEventKind kind = AudioEventKind::Play;
    bool anyKind = false;
    bool playsOnly = false;  // Play and OneShot
    std::string clip;
    std::string object;
    double since = -std::numeric_limits<double>::infinity();  // real seconds, inclusive
    bool audibleOnly = false;
};

class AudioRecorder {
  public:
    // The recorder of the current engine's audio service.
    static AudioRecorder& Current();

    void Add(AudioEvent e);
    const std::deque<AudioEvent>& Events() const { return events_; }
    void Clear();

    int Count(const AudioQuery& q) const;
    const AudioEvent* Last(const AudioQuery& q) const;

    // Plays and one-shots of the clip, heard or not.
    int PlayCount(const std::string& clip) const;
    bool PlayedSince(const std::string& clip, double since) const;
    bool Played(const std::string& clip) const { return PlayCount(clip) > 0; }
    // Plays and one-shots of the clip that the listener could hear.
    bool Heard(const std::string& clip, double since = -std::numeric_limits<double>::infinity()) const;
    // Plays and one-shots on sources of this object.
    int PlayCountOn(const std::string& object) const;
    int StopCountOn(const std::string& object) const;
    int StopCount(const std::string& clip) const;
    // Events recorded so far: pass to Since to see only what came after.
    size_t Mark() const { return dropped_ + events_.size(); }
    std::deque<AudioEvent> Since(size_t mark) const;

    // Old events are dropped past this many, so a long run does not grow without end.
    static constexpr size_t kCapacity = 20000;

  private:
    bool Matches(const AudioEvent& e, const AudioQuery& q) const;
    std::deque<AudioEvent> events_;
    size_t dropped_ = 0;
};

}  // namespace eng
