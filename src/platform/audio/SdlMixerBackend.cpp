#include "platform/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/WavFile.h"
#include "platform/core/Log.h"

namespace eng {

namespace {
constexpr int kFirstChannels = 32;
constexpr int kMaxChannels = 256;
int MixVolume(float v) {
    return int(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME));
}
}  // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open() {
    std::unique_ptr<SdlMixerBackend> b(new SdlMixerBackend());
    std::string error;
    if (b->TryOpen(error)) return b;
    // No sound card (these build machines, a phone with its audio taken): silent but running.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    std::string dummyError;
    bool dummy = b->TryOpen(dummyError);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    Log::Warning("audio: the sound device could not open (" + error + "); going on silent" +
                 (dummy ? "" : " without a mixer (" + dummyError + ")"));
    return b;
}

bool SdlMixerBackend::TryOpen(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    driver_ = driver ? driver : "unknown";
    owner_.assign(size_t(Mix_AllocateChannels(kFirstChannels)), 0);
    open_ = true;
    return true;
}

SdlMixerBackend::~SdlMixerBackend() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [key, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlMixerBackend::PlayingChannels() const {
    if (!open_) return 0;
    return Mix_Playing(-1);
}

Mix_Chunk* SdlMixerBackend::ChunkFor(const AudioClip& clip, float pitch) {
    const int hundredths = int(std::lround(pitch * 100));
    auto key = std::make_pair(clip.Serial(), hundredths);
    if (auto it = chunks_.find(key); it != chunks_.end()) return it->second;
    // Declaring the rate higher than it is makes the mixer's resampler play it faster.
    int rate = std::max(1000, int(std::lround(double(clip.SampleRate()) * hundredths / 100.0)));
    std::vector<std::uint8_t> wav = WriteWav(rate, clip.Channels(), clip.Samples());
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), int(wav.size())), 1);
    if (!chunk) {
        Log::Warning("audio: cannot prepare clip '" + clip.Name() + "': " + Mix_GetError());
        return nullptr;
    }
    chunks_[key] = chunk;
    return chunk;
}

int SdlMixerBackend::FreeChannel() {
    for (size_t i = 0; i < owner_.size(); ++i)
        if (owner_[i] == 0 && !Mix_Playing(int(i))) return int(i);
    if (owner_.size() >= size_t(kMaxChannels)) return -1;
    size_t first = owner_.size();
    owner_.resize(size_t(Mix_AllocateChannels(int(first) + 16)), 0);
    return owner_.size() > first ? int(first) : -1;
}

VoiceId SdlMixerBackend::Start(const AudioClip& clip, float volume, float pitch, bool loop) {
    if (!open_ || clip.Frames() == 0) return 0;
    Mix_Chunk* chunk = ChunkFor(clip, pitch);
    int channel = chunk ? FreeChannel() : -1;
    if (channel < 0) return 0;
    Mix_Volume(channel, MixVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return 0;
    if (allPaused_) Mix_Pause(channel);
    VoiceId id = ++last_;
    if (id == 0) id = ++last_;
    voices_[id] = Voice{channel, chunk, loop, loop, false};
    owner_[size_t(channel)] = id;
    return id;
}

void SdlMixerBackend::SetVolume(VoiceId voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) Mix_Volume(it->second.channel, MixVolume(volume));
}

void SdlMixerBackend::SetLoop(VoiceId voice, bool loop) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.wantLoop = loop;
}

void SdlMixerBackend::SetPaused(VoiceId voice, bool paused) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    it->second.paused = paused;
    if (paused)
        Mix_Pause(it->second.channel);
    else if (!allPaused_)
        Mix_Resume(it->second.channel);
}

void SdlMixerBackend::Stop(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Mix_HaltChannel(it->second.channel);
    owner_[size_t(it->second.channel)] = 0;
    voices_.erase(it);
}

void SdlMixerBackend::Release(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    // A channel started to loop forever would never end by itself.
    if (it->second.loopStarted) Mix_HaltChannel(it->second.channel);
    owner_[size_t(it->second.channel)] = 0;
    voices_.erase(it);
}

void SdlMixerBackend::SetAllPaused(bool paused) {
    if (!open_ || paused == allPaused_) return;
    allPaused_ = paused;
    if (paused) {
        Mix_Pause(-1);
        return;
    }
    for (auto& [id, v] : voices_)
        if (!v.paused) Mix_Resume(v.channel);
}

void SdlMixerBackend::Update() {
    if (!open_) return;
    // A voice asked to loop after it started once: go round again when the channel ends.
    for (auto& [id, v] : voices_)
        if (v.wantLoop && !v.loopStarted && !Mix_Playing(v.channel)) {
            Mix_PlayChannel(v.channel, v.chunk, -1);
            v.loopStarted = true;
        }
}

}  // namespace eng
