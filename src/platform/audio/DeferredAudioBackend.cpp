/*
 * Keeps a table of voices under its own ids and passes calls on to a backend that a worker thread
 * opens. Until TakeOver, called by Update and WaitOpen, has collected that backend, calls change
 * only the table. TakeOver then starts the recorded voices on it, and later calls reach both, so
 * the handover depends on Update being called.
 */
#include "platform/audio/DeferredAudioBackend.h"

#include <chrono>
#include <utility>

namespace eng {

// launch::async runs the opener on its own thread at once; a deferred launch would never look
// ready to the zero wait in TakeOver.
DeferredAudioBackend::DeferredAudioBackend(Opener open)
    : opening_(std::async(std::launch::async, std::move(open))) {}

DeferredAudioBackend::~DeferredAudioBackend() {
    // The backend is closed here, on the thread that used it, never on the worker.
    if (opening_.valid()) opening_.get().reset();
    // real_ is set only after a takeover; a backend closed just above was never given voices.
    for (auto& [id, v] : voices_)
        if (real_ && v.real) real_->Stop(v.real);
}

std::string DeferredAudioBackend::Name() const {
    return real_ ? real_->Name() : "opening";
}

bool DeferredAudioBackend::Audible() const {
    return real_ && real_->Audible();
}

void DeferredAudioBackend::WaitOpen() {
    if (opening_.valid()) opening_.wait();
    TakeOver();
}

void DeferredAudioBackend::TakeOver() {
    if (real_ || !opening_.valid()) return;
    if (opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    // get() empties the future, so this happens once; if the opener gave null, voices stay mere
    // table entries.
    real_ = opening_.get();
    if (!real_) return;
    if (allPaused_) real_->SetAllPaused(true);
    for (auto& [id, v] : voices_) {
        v.real = real_->Start(*v.clip, v.volume, v.pitch, v.loop);
        // Start takes neither pause nor pan, so both follow it.
        if (v.paused) real_->SetPaused(v.real, true);
        if (v.pan != 0) real_->SetPan(v.real, v.pan);
    }
}

DeferredAudioBackend::Voice* DeferredAudioBackend::Find(VoiceId voice) {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

VoiceId DeferredAudioBackend::Start(const AudioClip& clip, float volume, float pitch, bool loop) {
    Voice v;
    // Only the address is kept and TakeOver reads through it, so the clip must outlive a voice
    // that is still waiting.
    v.clip = &clip;
    v.volume = volume;
    v.pitch = pitch;
    v.loop = loop;
    if (real_) {
        v.real = real_->Start(clip, volume, pitch, loop);
        if (!v.real) return 0;
    }
    // Steps over 0 if the counter wraps, since 0 is what a failed Start returns.
    const VoiceId id = ++last_ ? last_ : ++last_;
    voices_[id] = v;
    return id;
}

// Kept for the voice (a device that opens later starts it so), and passed on once it plays.
template <class T>
void DeferredAudioBackend::Set(VoiceId voice, T Voice::*field, T value,
                               void (AudioBackend::*pass)(VoiceId, T)) {
    if (Voice* v = Find(voice)) {
        v->*field = value;
        if (v->real) (real_.get()->*pass)(v->real, value);
    }
}

void DeferredAudioBackend::SetVolume(VoiceId voice, float volume) {
    Set(voice, &Voice::volume, volume, &AudioBackend::SetVolume);
}

void DeferredAudioBackend::SetLoop(VoiceId voice, bool loop) {
    Set(voice, &Voice::loop, loop, &AudioBackend::SetLoop);
}

void DeferredAudioBackend::SetPaused(VoiceId voice, bool paused) {
    Set(voice, &Voice::paused, paused, &AudioBackend::SetPaused);
}

void DeferredAudioBackend::SetPitch(VoiceId voice, float pitch) {
    Set(voice, &Voice::pitch, pitch, &AudioBackend::SetPitch);
}

void DeferredAudioBackend::SetPan(VoiceId voice, float pan) {
    Set(voice, &Voice::pan, pan, &AudioBackend::SetPan);
}

void DeferredAudioBackend::Stop(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    if (it->second.real) real_->Stop(it->second.real);
    voices_.erase(it);
}

void DeferredAudioBackend::Release(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    if (it->second.real) real_->Release(it->second.real);
    voices_.erase(it);  // a clip played out before the device opened is not played late
}

void DeferredAudioBackend::SetAllPaused(bool paused) {
    allPaused_ = paused;
    if (real_) real_->SetAllPaused(paused);
}

void DeferredAudioBackend::Update() {
    // Taking over first lets a backend that has just opened get its Update in the same call.
    TakeOver();
    if (real_) real_->Update();
}

}  // namespace eng
