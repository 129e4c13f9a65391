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
#include <iterator>
#include <limits>
#include <string>
#include <vector>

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

// The recorded events, oldest first: a ring of slots reserved once and reused, so that a
// frame that records (an engine's pitch changes nearly every frame) allocates nothing.
class AudioEventRing {
  public:
    class const_iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = AudioEvent;
        using difference_type = std::ptrdiff_t;
        using pointer = const AudioEvent*;
        using reference = const AudioEvent&;
        const_iterator(const AudioEventRing* r, size_t i) : ring_(r), i_(i) {}
        reference operator*() const { return (*ring_)[i_]; }
        pointer operator->() const { return &(*ring_)[i_]; }
        const_iterator& operator++() {
            ++i_;
            return *this;
        }
        bool operator==(const const_iterator& o) const { return i_ == o.i_; }
        bool operator!=(const const_iterator& o) const { return i_ != o.i_; }

      private:
        const AudioEventRing* ring_;
        size_t i_;
    };
    size_t size() const { return slots_.size(); }
    bool empty() const { return slots_.empty(); }
    const AudioEvent& operator[](size_t i) const { return slots_[(first_ + i) % slots_.size()]; }
    const AudioEvent& back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

  private:
    friend class AudioRecorder;
    std::vector<AudioEvent> slots_;
    size_t first_ = 0;  // the oldest slot once the ring is full
};

class AudioRecorder {
  public:
    // The recorder of the current engine's audio service.
    static AudioRecorder& Current();

    void Add(AudioEvent e);
    const AudioEventRing& Events() const { return events_; }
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
    AudioEventRing events_;
    size_t dropped_ = 0;
};

}  // namespace eng
