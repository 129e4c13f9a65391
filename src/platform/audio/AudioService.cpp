/*
 * Models what each source and one-shot is doing and sends the backend only what changed. Sources
 * and listeners join on enable and leave on disable; Update then advances play times by real time,
 * ends finished sounds, and compares volume, pan and the like with the values last pushed. The
 * lists hold plain pointers, so a source or listener must leave before it is destroyed. A voice of
 * 0 means there is none, and also marks a one-shot for removal. Play times come from the clock and
 * clip lengths, not from the backend, so a silent backend behaves the same.
 */
#include "platform/audio/AudioService.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Transform.h"

namespace eng {

AudioService::AudioService() : backend_(std::make_unique<NullAudioBackend>()) {}

AudioService::~AudioService() {
    for (AudioSource* s : sources_)
        if (s->voice_) backend_->Stop(s->voice_);
    for (OneShot& o : oneShots_) backend_->Stop(o.voice);
}

void AudioService::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) backend = std::make_unique<NullAudioBackend>();
    // Voice ids belong to the backend that issued them, so the old voices must end before it is
    // replaced. One-shots are dropped, not carried over.
    for (OneShot& o : oneShots_) backend_->Stop(o.voice);
    oneShots_.clear();
    for (AudioSource* s : sources_)
        if (s->voice_) backend_->Stop(s->voice_);
    backend_ = std::move(backend);
    // Update reports suspension only when it changes, so a backend that arrives during one has to
    // be told here.
    if (suspended_) backend_->SetAllPaused(true);
    for (AudioSource* s : sources_) {
        s->voice_ = 0;
        if (!s->playing_) continue;
        AudioClip* c = Assets<AudioClip>::Find(s->playingClip_);
        if (!c) continue;
        s->time_ = 0;
        s->pushedVolume_ = HeardVolume(*s);
        s->voice_ = backend_->Start(*c, s->pushedVolume_, Pitch(*s), s->loop);
        if (s->paused_) backend_->SetPaused(s->voice_, true);
    }
}

// The rate used for both playback and timing. Limits keep time moving forward: a pitch of 0 or
// below becomes 0.05, so a 1 s clip takes 20 s. NaN is tested first because clamp would let it
// through.
float AudioService::Pitch(const AudioSource& s) {
    float p = s.pitch;
    return std::isnan(p) ? 1.f : std::clamp(p, 0.05f, 4.f);
}

float AudioService::Pan(const AudioSource& s) const {
    AudioListener* l = Listener();
    if (!l || s.spatialBlend <= 0) return 0.f;
    const Vector3 to = s.transform().Position() - l->transform().Position();
    const float d = glm::length(to);
    // Very close to the listener the direction swings wildly, so the sound stays centred. Written
    // as a negation so that a NaN distance also ends here.
    if (!(d > 0.5f)) return 0.f;
    // The sideways part of the direction: a source 3 to the right and 4 ahead gives 3 / 5 = 0.6,
    // and a spatialBlend of 0.5 halves that to 0.3.
    const float side = glm::dot(to / d, l->transform().Right());
    const float pan = std::clamp(side, -1.f, 1.f) * std::clamp(s.spatialBlend, 0.f, 1.f);
    return std::isnan(pan) ? 0.f : pan;
}

float AudioService::HeardVolume(const AudioSource& s, float scale) const {
    AudioListener* l = Listener();
    if (!l || s.mute) return 0.f;
    float v = s.volume_ * scale;
    if (s.spatialBlend > 0) {
        float d = glm::length(l->transform().Position() - s.transform().Position());
        // Raising the far limit to at least the near one avoids a division by zero: when they are
        // equal, one of the two comparisons below always decides first.
        float lo = std::max(0.f, s.minDistance), hi = std::max(lo, s.maxDistance);
        float fade = d <= lo ? 1.f : (d >= hi ? 0.f : 1.f - (d - lo) / (hi - lo));
        float blend = std::clamp(s.spatialBlend, 0.f, 1.f);
        // Mixes the unfaded and faded levels. With limits 2 and 10 and distance 4, fade is 1 - 2/8
        // = 0.75; at blend 0.5 the factor is 0.875, so volume 0.8 is heard as 0.7.
        v *= (1.f - blend) + blend * fade;
    }
    return std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f);
}

void AudioService::Add(AudioSource& s) {
    engine_ = &s.gameObject().GetEngine();
    if (std::find(sources_.begin(), sources_.end(), &s) == sources_.end()) sources_.push_back(&s);
}

void AudioService::Remove(AudioSource& s) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), &s), sources_.end());
    // One-shots point at their source and Update reads it each frame, so they must end with it.
    for (OneShot& o : oneShots_)
        if (o.source == &s) {
            backend_->Stop(o.voice);
            o.voice = 0;
        }
    oneShots_.erase(
        std::remove_if(oneShots_.begin(), oneShots_.end(), [](const OneShot& o) { return o.voice == 0; }),
        oneShots_.end());
}

void AudioService::AddListener(AudioListener& l) {
    engine_ = &l.gameObject().GetEngine();
    if (std::find(listeners_.begin(), listeners_.end(), &l) == listeners_.end()) listeners_.push_back(&l);
}

void AudioService::RemoveListener(AudioListener& l) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &l), listeners_.end());
}

// Clip and volume come from the caller because they can differ from the source's fields: the clip
// playing may not be the one now assigned, and a one-shot's volume is scaled.
void AudioService::Record(AudioEventKind kind, const AudioSource& s, const std::string& clip, float volume,
                          bool audible, bool wasPlaying) {
    AudioEvent e;
    e.kind = kind;
    const TimeState& t = s.gameObject().GetEngine().Clock();
    e.time = t.realTime;
    e.gameTime = t.gameTime;
    e.clip = clip;
    e.object = s.gameObject().Name();
    e.volume = volume;
    e.pitch = Pitch(s);
    e.loop = s.loop;
    e.audible = audible;
    e.wasPlaying = wasPlaying;
    recorder_.Add(std::move(e));
}

void AudioService::StartOneShot(AudioSource& s, const AudioClip& clip, float scale) {
    OneShot o;
    o.source = &s;
    o.scale = scale;
    o.left = clip.Length();
    o.pushedVolume = HeardVolume(s, scale);
    o.startFrame = s.gameObject().GetEngine().Clock().frameCount;
    o.voice = backend_->Start(clip, o.pushedVolume, Pitch(s), false);
    // A backend that returns 0 started nothing, so there is no voice to follow.
    if (o.voice) oneShots_.push_back(o);
}

int AudioService::StopOneShots(const AudioSource& s) {
    int n = 0;
    for (OneShot& o : oneShots_)
        if (o.source == &s) {
            backend_->Stop(o.voice);
            o.voice = 0;
            ++n;
        }
    if (n)
        oneShots_.erase(
            std::remove_if(oneShots_.begin(), oneShots_.end(), [](const OneShot& o) { return o.voice == 0; }),
            oneShots_.end());
    return n;
}

int AudioService::OneShotsOf(const AudioSource& s) const {
    return int(
        std::count_if(oneShots_.begin(), oneShots_.end(), [&](const OneShot& o) { return o.source == &s; }));
}

void AudioService::PauseOneShots(const AudioSource& s, bool paused) {
    // Only one-shots whose state changes reach the backend, so repeated calls are harmless.
    for (OneShot& o : oneShots_)
        if (o.source == &s && o.paused != paused) {
            o.paused = paused;
            backend_->SetPaused(o.voice, paused);
        }
}

void AudioService::Update() {
    if (!engine_) return;  // nothing has ever played here
    Engine& engine = *engine_;
    const bool suspended = engine.Suspended();
    if (suspended != suspended_) {
        suspended_ = suspended;
        backend_->SetAllPaused(suspended);
    }
    // Returning before the clock is read keeps time_ and left where they were, so the model
    // resumes together with the voices.
    if (suspended) {  // the game is covered: its sounds hold where they are
        backend_->Update();
        return;
    }
    const TimeState& clock = engine.Clock();
    const double dt = clock.unscaledDeltaTime;
    const std::int64_t frame = clock.frameCount;

    for (AudioSource* s : sources_) {
        if (!s->playing_ || s->paused_) continue;
        // A sound started this frame has not played for dt yet, so it begins to advance on the
        // next frame.
        if (s->startFrame_ != frame) s->time_ += dt * Pitch(*s);
        if (s->time_ >= s->length_) {
            // Wrapping keeps the overshoot: 2.012 s into a 2 s clip continues at 0.012. An empty
            // clip ends even when looping, since fmod by zero gives NaN.
            if (s->loop && s->length_ > 0) {
                s->time_ = std::fmod(s->time_, s->length_);
            } else {
                s->EndVoice(false);
                s->playing_ = false;
                s->time_ = 0;
                continue;
            }
        }
        if (s->loop != s->pushedLoop_) {
            backend_->SetLoop(s->voice_, s->loop);
            s->pushedLoop_ = s->loop;
        }
        float v = HeardVolume(*s);
        if (v != s->pushedVolume_) {
            backend_->SetVolume(s->voice_, v);
            s->pushedVolume_ = v;
        }
        // Pitch in hundredths: finer steps are not heard, and each one is recorded.
        const float pitch = std::round(Pitch(*s) * 100.f) / 100.f;
        if (pitch != s->pushedPitch_) {
            backend_->SetPitch(s->voice_, pitch);
            s->pushedPitch_ = pitch;
            Record(AudioEventKind::Pitch, *s, s->playingClip_, s->volume_, v > 0, true);
        }
        const float pan = Pan(*s);
        // Pan moves in steps of at least 0.02, so tiny movements do not call the backend every
        // frame.
        if (std::fabs(pan - s->pushedPan_) >= 0.02f) {
            backend_->SetPan(s->voice_, pan);
            s->pushedPan_ = pan;
        }
    }

    for (OneShot& o : oneShots_) {
        if (o.paused) continue;
        // left counts clip seconds, not real ones: at pitch 2 a 1 s clip is over in half a second.
        if (o.startFrame != frame) o.left -= dt * Pitch(*o.source);
        if (o.left <= 0) {
            backend_->Release(o.voice);
            // Only marked here; erasing inside the loop would invalidate the iteration.
            o.voice = 0;
            continue;
        }
        float v = HeardVolume(*o.source, o.scale);
        if (v != o.pushedVolume) {
            backend_->SetVolume(o.voice, v);
            o.pushedVolume = v;
        }
    }
    oneShots_.erase(
        std::remove_if(oneShots_.begin(), oneShots_.end(), [](const OneShot& o) { return o.voice == 0; }),
        oneShots_.end());
    backend_->Update();
}

}  // namespace eng
