#pragma once
// Per-engine sound: the playing sources and one-shots, the listener, the backend that makes
// the sound and the recorder of what was asked. Runs once per frame after the game's updates
// (also while the engine is suspended, when all sound holds).
//
//   engine.Get<AudioService>().SetBackend(SdlMixerBackend::Open());  // the app, at start
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioRecorder.h"
#include "platform/core/Engine.h"

namespace eng {

class AudioSource;
class AudioListener;

class AudioService : public Service {
  public:
    AudioService();
    ~AudioService() override;

    static AudioService& Current() { return Engine::Current().Get<AudioService>(); }

    // Playing sources move to the new backend from the start of their clips.
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& Backend() { return *backend_; }
    AudioRecorder& Recorder() { return recorder_; }

    // The enabled listener that hears (the first enabled), or null.
    AudioListener* Listener() const { return listeners_.empty() ? nullptr : listeners_.front(); }
    // What the listener hears of the source now, 0..1 (scale: a one-shot's volume scale).
    float HeardVolume(const AudioSource& source, float scale = 1.f) const;
    // Where the listener hears a 3D source: -1 left .. 1 right (0 for 2D sources).
    float Pan(const AudioSource& source) const;
    // Enabled sources.
    const std::vector<AudioSource*>& Sources() const { return sources_; }
    size_t OneShotCount() const { return oneShots_.size(); }

    void Update() override;
    bool RunsWhileSuspended() const override { return true; }
    int Order() const override { return 100; }

  private:
    friend class AudioSource;
    friend class AudioListener;
    struct OneShot {
        VoiceId voice = 0;
        AudioSource* source = nullptr;
        double left = 0;  // clip seconds still to play
        float scale = 1;
        float pushedVolume = -1;
        std::int64_t startFrame = 0;
        bool paused = false;
    };

    void Add(AudioSource& s);
    void Remove(AudioSource& s);
    void AddListener(AudioListener& l);
    void RemoveListener(AudioListener& l);
    void Record(AudioEventKind kind, const AudioSource& s, const std::string& clip, float volume,
                bool audible, bool wasPlaying);
    void StartOneShot(AudioSource& s, const AudioClip& clip, float scale);
    // Ends (or pauses) the one-shots of a source; returns how many there were.
    int StopOneShots(const AudioSource& s);
    void PauseOneShots(const AudioSource& s, bool paused);
    int OneShotsOf(const AudioSource& s) const;
    static float Pitch(const AudioSource& s);

    std::unique_ptr<AudioBackend> backend_;
    AudioRecorder recorder_;
    std::vector<AudioSource*> sources_;
    std::vector<AudioListener*> listeners_;
    std::vector<OneShot> oneShots_;
    bool suspended_ = false;
    Engine* engine_ = nullptr;  // the engine this service belongs to, known once a source joins
};

}  // namespace eng
