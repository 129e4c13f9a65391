/*
 * Maps voice ids onto SDL mixer channels. Start picks a prepared chunk and a channel, then records
 * the voice in voices_ and writes its id into owner_ at the channel's index; Stop and Release undo
 * both, so the two tables must change together. Calls naming an id that voices_ does not hold do
 * nothing. Update has to be called regularly, because it is what restarts voices told to loop
 * after they started once.
 */
#include "platform/audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "platform/audio/AudioClip.h"
#include "platform/audio/WavFile.h"
#include "platform/core/Log.h"

namespace eng {

namespace {
constexpr int kFirstChannels = 32;
constexpr int kMaxChannels = 256;
// The mixer counts volume in 0..128: 0.5 becomes 64, and 1.7 is clamped to 128.
int MixVolume(float v) {
    return int(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME));
}
}  // namespace

// A clip read at a rate that may change while it sounds. The mixer's thread fills the
// channel's buffer from it; the main thread only writes the rate.
struct SdlMixerBackend::Stream {
    std::vector<std::int16_t> samples;  // the clip's, copied: the clip may go first
    int channels = 1;
    double step = 1;  // clip frames per device frame at pitch 1
    // In clip frames, with a fraction. Once the effect is registered only the mixer's thread
    // touches it.
    double position = 0;
    bool loop = true;
    std::atomic<float> pitch{1.f};

    // Overwrites the silence in the buffer with interleaved 16-bit pairs: 4096 bytes are 1024
    // frames.
    static void Fill(int, void* buffer, int bytes, void* self) {
        auto& s = *static_cast<Stream*>(self);
        auto* out = static_cast<std::int16_t*>(buffer);
        const size_t frames = s.channels > 0 ? s.samples.size() / size_t(s.channels) : 0;
        const int outChannels = 2;
        const int count = bytes / int(sizeof(std::int16_t)) / outChannels;
        // Read once per buffer, so a new pitch is heard from the next buffer on. Relaxed order is
        // enough because no other data hangs on it.
        const double step = s.step * double(s.pitch.load(std::memory_order_relaxed));
        for (int i = 0; i < count; ++i) {
            float l = 0, r = 0;
            if (frames > 0 && s.position < double(frames)) {
                // Blends two neighbouring frames: position 10.25 takes three quarters of frame 10
                // and one quarter of frame 11. The last frame blends into frame 0 when looping,
                // which keeps the seam smooth.
                const size_t a = size_t(s.position), b = a + 1 < frames ? a + 1 : (s.loop ? 0 : a);
                const float t = float(s.position - double(a));
                auto at = [&](size_t f, int c) {
                    return float(s.samples[f * size_t(s.channels) + size_t(c)]);
                };
                l = at(a, 0) + (at(b, 0) - at(a, 0)) * t;
                const int rc = s.channels > 1 ? 1 : 0;
                r = at(a, rc) + (at(b, rc) - at(a, rc)) * t;
                s.position += step;
                if (s.position >= double(frames) && s.loop)
                    s.position = std::fmod(s.position, double(frames));
            }
            out[i * 2] = std::int16_t(std::clamp(l, -32768.f, 32767.f));
            out[i * 2 + 1] = std::int16_t(std::clamp(r, -32768.f, 32767.f));
        }
    }
    // The mixer calls this when the effect leaves the channel, halting included; after
    // registration nothing else may delete the stream.
    static void Done(int, void* self) { delete static_cast<Stream*>(self); }
};

// If the dummy driver fails too, the object is still returned, with open_ false: Start then
// answers 0.
std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open() {
    std::unique_ptr<SdlMixerBackend> b(new SdlMixerBackend());
    std::string error;
    if (b->TryOpen(error)) return b;
    // No sound card (these build machines, a phone with its audio taken): silent but running.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    std::string dummyError;
    bool dummy = b->TryOpen(dummyError);
    // Taken back so that a later audio start in this process can choose a real driver again.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    Log::Warning("audio: the sound device could not open (" + error + "); going on silent" +
                 (dummy ? "" : " without a mixer (" + dummyError + ")"));
    return b;
}

// A failed try leaves the audio subsystem as it was, so Open can try again with another driver.
bool SdlMixerBackend::TryOpen(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    // A buffer of 1024 frames is about 23 ms at 44100 Hz.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    driver_ = driver ? driver : "unknown";
    owner_.assign(size_t(Mix_AllocateChannels(kFirstChannels)), 0);
    Uint16 format = 0;
    // The device may run at another rate than the one asked for, and SetPitch needs the real one.
    Mix_QuerySpec(&deviceRate_, &format, &deviceChannels_);
    // A quarter second of silence for streaming channels, in the device's own format.
    silenceBytes_.assign(size_t(deviceRate_ / 4) * size_t(deviceChannels_) * 2, 0);
    // The chunk points into silenceBytes_ without copying, so that vector must not change while
    // the chunk is in use.
    silence_ = Mix_QuickLoad_RAW(silenceBytes_.data(), Uint32(silenceBytes_.size()));
    open_ = true;
    return true;
}

SdlMixerBackend::~SdlMixerBackend() {
    if (!open_) return;
    // Halting comes first: it frees the streams through Done and ends the mixer's reading of the
    // chunks freed next.
    Mix_HaltChannel(-1);
    for (auto& [key, chunk] : chunks_) Mix_FreeChunk(chunk);
    if (silence_) Mix_FreeChunk(silence_);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlMixerBackend::PlayingChannels() const {
    if (!open_) return 0;
    return Mix_Playing(-1);
}

// Pitch is rounded to hundredths so that near-equal pitches share a chunk: 1.004 and 1 both give
// 100. A 22050 Hz clip at pitch 1.5 is declared as 33075 Hz. Chunks stay until the destructor; a
// failure is not remembered, so the next Start tries again.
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

// A channel must be both unowned and quiet, since a released voice may still be sounding its tail.
// When none is left the pool grows by 16 up to 256; past that the answer is -1 and the sound is
// not started.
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
    // Set before playing, so the first buffer does not sound at the channel's previous volume.
    Mix_Volume(channel, MixVolume(volume));
    Mix_SetPanning(channel, 255, 255);  // a used channel keeps its last place otherwise
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return 0;
    // Its own paused flag stays false, so SetAllPaused(false) will set it going.
    if (allPaused_) Mix_Pause(channel);
    VoiceId id = ++last_;
    // 0 means "no voice" to callers and "free" in owner_, so a wrapped counter skips it.
    if (id == 0) id = ++last_;
    Voice v;
    v.channel = channel;
    v.chunk = chunk;
    v.clip = &clip;
    v.pitch = pitch;
    v.startedMs = SDL_GetTicks();
    v.loopStarted = v.wantLoop = loop;
    voices_[id] = v;
    owner_[size_t(channel)] = id;
    return id;
}

void SdlMixerBackend::SetVolume(VoiceId voice, float volume) {
    if (auto it = voices_.find(voice); it != voices_.end()) Mix_Volume(it->second.channel, MixVolume(volume));
}

// Only notes the wish; for a voice started once, Update acts on it when the channel ends.
void SdlMixerBackend::SetLoop(VoiceId voice, bool loop) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.wantLoop = loop;
}

void SdlMixerBackend::SetPaused(VoiceId voice, bool paused) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    // Noted even while everything is paused, so that SetAllPaused(false) knows whether to resume
    // this voice.
    it->second.paused = paused;
    if (paused)
        Mix_Pause(it->second.channel);
    else if (!allPaused_)
        Mix_Resume(it->second.channel);
}

// The first change on a looping voice swaps its fixed chunk for a Stream on the same channel;
// later changes only store the new rate.
void SdlMixerBackend::SetPitch(VoiceId voice, float pitch) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || !silence_) return;
    Voice& v = it->second;
    if (v.stream) {
        v.stream->pitch.store(pitch, std::memory_order_relaxed);
        v.pitch = pitch;
        return;
    }
    // Only looping voices glide; a one-shot keeps the pitch it started with.
    if (!v.wantLoop || !v.clip || v.clip->Frames() == 0 || v.clip->SampleRate() <= 0) return;
    // Owned here until Mix_RegisterEffect succeeds, hence the deletes on the failure paths.
    auto* s = new Stream();
    s->samples = v.clip->Samples();
    s->channels = std::max(1, v.clip->Channels());
    // A 22050 Hz clip on a 44100 Hz device advances half a frame per output frame.
    s->step = double(v.clip->SampleRate()) / double(deviceRate_);
    // Go on about where the resampled chunk had got to.
    const double played = double(SDL_GetTicks() - v.startedMs) / 1000.0 * double(v.pitch);
    s->position = std::fmod(played * double(v.clip->SampleRate()), double(v.clip->Frames()));
    s->pitch.store(pitch, std::memory_order_relaxed);
    const int channel = v.channel;
    Mix_HaltChannel(channel);
    owner_[size_t(channel)] = voice;  // halting freed it; the voice keeps its channel
    if (Mix_PlayChannel(channel, silence_, -1) < 0) {
        delete s;
        return;
    }
    if (!Mix_RegisterEffect(channel, &Stream::Fill, &Stream::Done, s)) {
        delete s;
        Mix_HaltChannel(channel);
        return;
    }
    // Starting the channel again cleared its pause.
    if (allPaused_ || v.paused) Mix_Pause(channel);
    v.stream = s;
    v.chunk = silence_;
    // The silence loops forever, so Release must halt this channel and Update must leave it alone.
    v.loopStarted = true;
    v.pitch = pitch;
}

void SdlMixerBackend::SetPan(VoiceId voice, float pan) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    pan = std::clamp(pan, -1.f, 1.f);
    // The far ear keeps some of the sound, as a head's would.
    const auto ear = [](float x) { return Uint8(std::lround(255 * std::clamp(1.f + 0.7f * x, 0.3f, 1.f))); };
    // Pan 0.5 gives left 166 and right 255; the nearer ear stays at full.
    Mix_SetPanning(it->second.channel, ear(-pan), ear(pan));
}

void SdlMixerBackend::Stop(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    Mix_HaltChannel(it->second.channel);
    owner_[size_t(it->second.channel)] = 0;
    voices_.erase(it);
}

// Forgets the voice but lets a sound started once play out; FreeChannel passes the channel over
// until it is quiet.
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
    // Goes voice by voice so that those paused on their own stay paused.
    for (auto& [id, v] : voices_)
        if (!v.paused) Mix_Resume(v.channel);
}

void SdlMixerBackend::Update() {
    if (!open_) return;
    // A voice asked to loop after it started once: go round again when the channel ends.
    for (auto& [id, v] : voices_)
        if (v.wantLoop && !v.loopStarted && !Mix_Playing(v.channel)) {
            // Starts again from the beginning with the same chunk, so the pitch is kept.
            Mix_PlayChannel(v.channel, v.chunk, -1);
            v.loopStarted = true;
        }
}

}  // namespace eng
