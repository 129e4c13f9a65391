/*
 * Carries out a scene object's sound requests: each one updates the source's own playback state,
 * is recorded, and is passed to the backend through the AudioService. OnEnable joins the service
 * and must run before Play or PlayOneShot will act; OnDisable stops the sound and leaves it. The
 * main sound is a single voice held in voice_, while one-shots belong to the service and are only
 * reached through it. The pushed values remember what the backend was last told.
 */
#include "platform/audio/AudioSource.h"

#include <cmath>

#include "platform/audio/AudioService.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"

namespace eng {

namespace {
float Clamp01(float v) {
    // NaN is tested first because it fails both comparisons and would otherwise pass through.
    return std::isnan(v) ? 0.f : (v < 0 ? 0.f : (v > 1 ? 1.f : v));
}
}  // namespace

SR_REGISTER_COMPONENT(AudioSource)

void AudioSource::Describe(Schema<AudioSource>& s) {
    SR_FIELDS(s, AudioSource, clip);
    // By hand: the stored keys are the private members' names without their underscore.
    s.Field("volume", &AudioSource::volume_);
    SR_FIELDS(s, AudioSource, pitch, loop, playOnAwake, mute, spatialBlend, minDistance, maxDistance);
    SR_OPERATIONS(s, AudioSource, Play, Stop, Pause, UnPause);
}

// Playback members keep their defaults, so the copy has no voice and is not registered. A new
// designer field has to be added to this list to be copied.
AudioSource::AudioSource(const AudioSource& o)
    : Behaviour(o),
      clip(o.clip),
      pitch(o.pitch),
      loop(o.loop),
      playOnAwake(o.playOnAwake),
      mute(o.mute),
      spatialBlend(o.spatialBlend),
      minDistance(o.minDistance),
      maxDistance(o.maxDistance),
      volume_(o.volume_) {}

AudioSource::~AudioSource() {
    // Normally OnDisable has already let go.
    if (registered_ && service_) service_->Remove(*this);
}

AudioService* AudioSource::Service() const {
    // Before the first enable service_ is null, so the service is looked up through the object's
    // engine.
    if (service_) return service_;
    return &gameObject().GetEngine().Get<AudioService>();
}

void AudioSource::SetVolume(float v) {
    volume_ = Clamp01(v);
}

void AudioSource::SetClip(const std::string& name) {
    if (name == clip.name) return;
    // Also true for a paused source. This path records no Stop event and leaves one-shots running.
    if (playing_) {
        EndVoice(true);
        playing_ = paused_ = false;
        time_ = 0;
    }
    clip.name = name;
}

void AudioSource::Awake() {
    // The schema field refers to volume_ directly, so a stored value has not passed through
    // SetVolume.
    volume_ = Clamp01(volume_);
}

void AudioSource::OnEnable() {
    service_ = &gameObject().GetEngine().Get<AudioService>();
    service_->Add(*this);
    // Has to be set before Play, which CanPlay refuses for an unregistered source.
    registered_ = true;
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    AudioService* s = Service();
    // Stop runs while the source is still in the service, and only if something is playing or
    // paused, so disabling an idle source adds no event.
    if (playing_ || s->OneShotsOf(*this) > 0) Stop();
    s->Remove(*this);
    registered_ = false;
}

void AudioSource::OnDestroy() {
    if (playing_) EndVoice(true);
    playing_ = false;
}

bool AudioSource::CanPlay(const char* what) const {
    if (IsActiveAndEnabled() && registered_) return true;
    Log::Warning(std::string("AudioSource on '") + gameObject().Name() + "': cannot " + what +
                 " while the source is disabled or its object is inactive");
    return false;
}

// With now set the voice is cut off; otherwise the backend may let a non-looping voice finish.
// Clearing voice_ makes a second call do nothing.
void AudioSource::EndVoice(bool now) {
    AudioService* s = Service();
    if (voice_ && s) {
        if (now)
            s->Backend().Stop(voice_);
        else
            s->Backend().Release(voice_);
    }
    voice_ = 0;
}

void AudioSource::Play() {
    if (!CanPlay("play")) return;
    AudioService& s = *Service();
    volume_ = Clamp01(volume_);
    AudioClip* c = clip.Get();
    if (playing_) EndVoice(true);
    const float heard = c ? s.HeardVolume(*this) : 0.f;
    // Recorded before the null check, so a Play without a clip still leaves an event. Replacing a
    // running sound records this Play but no Stop.
    s.Record(AudioEventKind::Play, *this, clip.name, volume_, heard > 0, false);
    playing_ = paused_ = false;
    time_ = 0;
    if (!c) return;  // nothing to play: recorded as unheard, not playing
    playing_ = true;
    length_ = c->Length();
    // Kept so that later Stop and Pause events name the clip that was started, even if the clip
    // field has been changed since.
    playingClip_ = c->Name();
    startFrame_ = gameObject().GetEngine().Clock().frameCount;
    voice_ = s.Backend().Start(*c, heard, AudioService::Pitch(*this), loop);
    pushedVolume_ = heard;
    // Rounded to hundredths, the step in which pitch changes are recorded: 1.234 is kept as 1.23.
    pushedPitch_ = std::round(AudioService::Pitch(*this) * 100.f) / 100.f;
    pushedPan_ = 0;
    pushedLoop_ = loop;
}

void AudioSource::Stop() {
    AudioService* s = Service();
    if (!s) return;
    // The one-shot count and playing_ are both needed for the event, so the state is reset only
    // after recording.
    int shots = s->StopOneShots(*this);
    const bool was = playing_ || shots > 0;
    s->Record(AudioEventKind::Stop, *this, playing_ ? playingClip_ : clip.name, volume_, false, was);
    EndVoice(true);
    playing_ = paused_ = false;
    time_ = 0;
}

void AudioSource::Pause() {
    AudioService* s = Service();
    if (!s) return;
    // A second Pause in a row is recorded with wasPlaying false. One-shots are paused even when
    // the source itself is idle.
    const bool was = playing_ && !paused_;
    s->Record(AudioEventKind::Pause, *this, playing_ ? playingClip_ : clip.name, volume_, false, was);
    s->PauseOneShots(*this, true);
    if (!was) return;
    paused_ = true;
    if (voice_) s->Backend().SetPaused(voice_, true);
}

void AudioSource::UnPause() {
    AudioService* s = Service();
    if (!s) return;
    s->PauseOneShots(*this, false);
    // One-shots have resumed by now; a source that was not paused records no event.
    if (!playing_ || !paused_) return;
    paused_ = false;
    s->Record(AudioEventKind::UnPause, *this, playingClip_, volume_, s->HeardVolume(*this) > 0, true);
    if (voice_) s->Backend().SetPaused(voice_, false);
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (!CanPlay("play a one-shot")) return;
    AudioService& s = *Service();
    // NaN and negative scales become 0, but a scale above 1 is kept to lift a quiet source: volume
    // 0.5 with scale 1.5 is recorded as 0.75, and with scale 3 as 1.
    volumeScale = std::isnan(volumeScale) || volumeScale < 0 ? 0.f : volumeScale;
    const float heard = oneShot ? s.HeardVolume(*this, volumeScale) : 0.f;
    s.Record(AudioEventKind::OneShot, *this, oneShot ? oneShot->Name() : std::string(),
             Clamp01(volume_ * volumeScale), heard > 0, false);
    if (!oneShot) {
        Log::Warning("AudioSource on '" + gameObject().Name() + "': PlayOneShot without a clip");
        return;
    }
    s.StartOneShot(*this, *oneShot, volumeScale);
}

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
    AudioClip* c = Assets<AudioClip>::Find(clipName);
    if (!c && !clipName.empty())
        Log::Warning("AudioSource: no audio clip '" + clipName + "' (" + Assets<AudioClip>::Error(clipName) +
                     ")");
    // A clip that was not found goes on as null, so the attempt is still recorded, with an empty
    // clip name.
    PlayOneShot(c, volumeScale);
}

}  // namespace eng
