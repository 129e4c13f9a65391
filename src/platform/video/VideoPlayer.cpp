/*
 * Plays a clip by driving a decoder from the engine's unscaled clock and offering its current
 * picture through the VideoScreen service. Play resolves the name, opens the decoder and registers
 * with the screen; Update then either cancels on input or advances the decoder until the clip is
 * over. Both endings pass through End, which stops first and then raises the matching event and
 * bindings. A direct Stop, a disable or a new Play ends the running clip without raising anything.
 */
#include "platform/video/VideoPlayer.h"
#include "platform/core/AssetRoot.h"
#include "platform/core/Reflection.h"

#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/video/VideoScreen.h"

namespace eng {

namespace {
// Built on first use, so the default folder is worked out only when the directory is first read or
// set.
std::string& DirectoryRef() {
    static std::string dir = AssetRoot() + "/video";
    return dir;
}
}  // namespace

SR_REGISTER_COMPONENT(VideoPlayer)

void VideoPlayer::Describe(Schema<VideoPlayer>& s) {
    SR_FIELDS(s, VideoPlayer, clip, playOnAwake, cancelOnInput, onFinished, onCancelled);
    // The cast picks the overload without arguments; the bare name would be ambiguous.
    s.Operation("Play", static_cast<void (VideoPlayer::*)()>(&VideoPlayer::Play));
    SR_OPERATIONS(s, VideoPlayer, Stop);
}

VideoPlayer::VideoPlayer() : decoder_(std::make_unique<VideoDecoder>()) {}

// The copy gets a closed decoder of its own, and subscribers of finished and cancelled are not
// carried over.
VideoPlayer::VideoPlayer(const VideoPlayer& o)
    : Behaviour(o),
      clip(o.clip),
      playOnAwake(o.playOnAwake),
      cancelOnInput(o.cancelOnInput),
      onFinished(o.onFinished),
      onCancelled(o.onCancelled),
      decoder_(std::make_unique<VideoDecoder>()) {}

VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::SetDirectory(std::string dir) {
    DirectoryRef() = std::move(dir);
}
const std::string& VideoPlayer::Directory() {
    return DirectoryRef();
}

std::string VideoPlayer::ResolveName(const std::string& name, std::string& error) {
    // "Ardent.mp4" passes; "../a.mp4" fails on its leading dot and "sub/a.mp4" on the slash.
    bool plain =
        !name.empty() && name.size() <= 128 && name[0] != '.' && name.find("..") == std::string::npos;
    for (char c : name)
        plain = plain && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          c == '_' || c == '-' || c == '.' || c == ' ');
    if (!plain) {
        error = "not a plain file name";
        return {};
    }
    std::filesystem::path path = std::filesystem::path(Directory()) / name;
    // With an error code, a path that cannot be examined counts as missing instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "no such file in " + Directory();
        return {};
    }
    return path.string();
}

void VideoPlayer::Start() {
    // Play sets startedPlaying_ too, so a clip started by code before Start is not restarted here.
    if (playOnAwake && !startedPlaying_) Play();
    startedPlaying_ = true;
}

void VideoPlayer::Play(const std::string& clipName) {
    clip = clipName;
    Play();
}

void VideoPlayer::Play() {
    Stop();
    startedPlaying_ = true;
    std::string error;
    std::string path = ResolveName(clip, error);
    if (path.empty() || !decoder_->Open(path, error)) {
        Log::Warning("VideoPlayer: cannot play '" + clip + "' (" + error + "); skipping it");
        // playing_ is still false here, so the Stop inside End does nothing and only the finished
        // side is told.
        End(false);
        return;
    }
    playing_ = true;
    elapsed_ = 0;
    startFrame_ = gameObject().GetEngine().Clock().frameCount;
    gameObject().GetEngine().Get<VideoScreen>().Show(*this);
}

void VideoPlayer::Stop() {
    if (!playing_) return;
    playing_ = false;
    decoder_->Close();
    gameObject().GetEngine().Get<VideoScreen>().Hide(*this);
}

const VideoFrame* VideoPlayer::CurrentFrame() const {
    return playing_ && decoder_->IsOpen() ? &decoder_->CurrentFrame() : nullptr;
}

bool VideoPlayer::CancelPressed() {
    for (int k = 1; k < int(Key::Count); ++k)
        if (Input::GetKeyDown(Key(k))) return true;
    for (int b = 0; b < int(PadButton::Count); ++b)
        if (Input::GetPadButtonDown(PadButton(b))) return true;
    for (const Pointer& p : Input::Pointers())
        if (p.pressed) return true;
    return false;
}

void VideoPlayer::Update() {
    if (!playing_) return;
    const std::int64_t frame = gameObject().GetEngine().Clock().frameCount;
    if (frame == startFrame_) return;  // the frame Play ran in: nothing shown yet, no input for it
    if (cancelOnInput && CancelPressed()) {
        End(true);
        return;
    }
    // Unscaled time keeps the clip at its own rate when the game's time scale is changed or zero.
    elapsed_ += gameObject().GetEngine().Clock().unscaledDeltaTime;
    decoder_->AdvanceTo(elapsed_);
    // Both tests are needed: decoding runs out as soon as the last picture is taken, yet that
    // picture still has its time on screen, 0.04 s at 25 pictures a second.
    if (decoder_->AtEnd() && elapsed_ >= decoder_->EndTime()) End(false);
}

void VideoPlayer::OnDisable() {
    Stop();
}

void VideoPlayer::End(bool wasCancelled) {
    // Stopping before the handlers run lets one of them call Play for another clip without this
    // ending closing it.
    Stop();
    // Handlers may hide or destroy this object, or load the next scene.
    if (wasCancelled) {
        cancelled.Raise();
        InvokeAll(onCancelled);
    } else {
        finished.Raise();
        InvokeAll(onFinished);
    }
}

}  // namespace eng
