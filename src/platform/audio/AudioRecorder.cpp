/*
 * Stores sound events in a fixed-size ring and answers questions about them by scanning it. The
 * named counters fill in an AudioQuery and leave the work to Count, which tests each event with
 * Matches. dropped_ counts the events that have left the ring, so dropped_ plus the ring's size
 * numbers events continuously and a mark stays usable after overwriting or Clear.
 */
#include "platform/audio/AudioRecorder.h"

#include "platform/audio/AudioService.h"

namespace eng {

const char* AudioEventKindName(AudioEventKind k) {
    switch (k) {
        case AudioEventKind::Play:
            return "play";
        case AudioEventKind::OneShot:
            return "one-shot";
        case AudioEventKind::Stop:
            return "stop";
        case AudioEventKind::Pause:
            return "pause";
        case AudioEventKind::UnPause:
            return "unpause";
        case AudioEventKind::Pitch:
            return "pitch";
    }
    return "?";
}

AudioRecorder& AudioRecorder::Current() {
    return AudioService::Current().Recorder();
}

// While the ring fills, first_ stays 0 and slots are in time order. Event 20001 overwrites slot 0,
// moves first_ to 1 and makes dropped_ 1.
void AudioRecorder::Add(AudioEvent e) {
    std::vector<AudioEvent>& slots = events_.slots_;
    if (slots.size() < kCapacity) {
        if (slots.capacity() < kCapacity) slots.reserve(kCapacity);
        slots.push_back(std::move(e));
        return;
    }
    // Full: the oldest slot takes the new event, its strings' memory reused.
    AudioEvent& slot = slots[events_.first_];
    // Copied field by field, so a field added to AudioEvent must be added here too, or a reused
    // slot keeps the old event's value.
    slot.kind = e.kind;
    slot.time = e.time;
    slot.gameTime = e.gameTime;
    slot.clip.assign(e.clip);
    slot.object.assign(e.object);
    slot.volume = e.volume;
    slot.pitch = e.pitch;
    slot.loop = e.loop;
    slot.audible = e.audible;
    slot.wasPlaying = e.wasPlaying;
    events_.first_ = (events_.first_ + 1) % kCapacity;
    ++dropped_;
}

void AudioRecorder::Clear() {
    // Must come before the slots are cleared, while size() still tells how many are leaving.
    dropped_ += events_.size();
    events_.slots_.clear();  // keeps the reserved slots
    events_.first_ = 0;
}

bool AudioRecorder::Matches(const AudioEvent& e, const AudioQuery& q) const {
    // playsOnly overrides both kind and anyKind.
    if (q.playsOnly) {
        if (e.kind != AudioEventKind::Play && e.kind != AudioEventKind::OneShot) return false;
    } else if (!q.anyKind && e.kind != q.kind) {
        return false;
    }
    if (!q.clip.empty() && e.clip != q.clip) return false;
    if (!q.object.empty() && e.object != q.object) return false;
    if (e.time < q.since) return false;
    if (q.audibleOnly && !e.audible) return false;
    return true;
}

int AudioRecorder::Count(const AudioQuery& q) const {
    int n = 0;
    for (const AudioEvent& e : events_) n += Matches(e, q) ? 1 : 0;
    return n;
}

// Searches from the newest event back. The pointer refers to a ring slot, so a later Add can
// overwrite what it shows, and Clear ends its life.
const AudioEvent* AudioRecorder::Last(const AudioQuery& q) const {
    for (size_t i = events_.size(); i-- > 0;)
        if (Matches(events_[i], q)) return &events_[i];
    return nullptr;
}

int AudioRecorder::PlayCount(const std::string& clip) const {
    AudioQuery q;
    q.playsOnly = true;
    q.clip = clip;
    return Count(q);
}

bool AudioRecorder::PlayedSince(const std::string& clip, double since) const {
    AudioQuery q;
    q.playsOnly = true;
    q.clip = clip;
    q.since = since;
    return Count(q) > 0;
}

bool AudioRecorder::Heard(const std::string& clip, double since) const {
    AudioQuery q;
    q.playsOnly = true;
    q.clip = clip;
    q.since = since;
    q.audibleOnly = true;
    return Count(q) > 0;
}

int AudioRecorder::PlayCountOn(const std::string& object) const {
    AudioQuery q;
    q.playsOnly = true;
    q.object = object;
    return Count(q);
}

// Counts requests, not sounds ended: AudioSource::Stop records an event even when nothing was
// playing, with wasPlaying false.
int AudioRecorder::StopCountOn(const std::string& object) const {
    AudioQuery q;
    q.kind = AudioEventKind::Stop;
    q.object = object;
    return Count(q);
}

int AudioRecorder::StopCount(const std::string& clip) const {
    AudioQuery q;
    q.kind = AudioEventKind::Stop;
    q.clip = clip;
    return Count(q);
}

std::deque<AudioEvent> AudioRecorder::Since(size_t mark) const {
    // With 5 dropped and 10 held, mark 12 skips 7 and returns the last 3. A mark older than the
    // oldest held event returns all that is left.
    size_t skip = mark <= dropped_ ? 0 : mark - dropped_;
    std::deque<AudioEvent> out;
    for (size_t i = skip; i < events_.size(); ++i) out.push_back(events_[i]);
    return out;
}

}  // namespace eng
