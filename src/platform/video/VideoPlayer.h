#pragma once
// Plays a video file full-screen (the splash's brand clip). It runs in real time at the
// video's own rate; a touch, click or key cancels it. When it cannot play (no such file, a
// broken file, no decoder) it logs one line and finishes at once, so start-up never waits on it.
//
//   player->finished.Subscribe([&] { ShowConsent(); });   // subscribe before Play:
//   player->Play("Ardent.mp4");                           // a failed Play finishes inside it
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Binding.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/TypeInfo.h"
#include "platform/video/VideoDecoder.h"

namespace eng {

class VideoPlayer : public Behaviour {
  public:
    VideoPlayer();
    VideoPlayer(const VideoPlayer& o);  // designer state only
    ~VideoPlayer() override;

    std::string clip;                  // file name in the video folder, e.g. "Ardent.mp4"
    bool playOnAwake = false;          // Play when first enabled
    bool cancelOnInput = true;         // a touch, click or key ends it early
    std::vector<Binding> onFinished;   // called with `finished`
    std::vector<Binding> onCancelled;  // called with `cancelled`

    Event<> finished;   // played to its end, or could not play
    Event<> cancelled;  // ended early by the player's touch, click or key

    void Play();
    void Play(const std::string& clipName);
    // Ends it without either event (the caller knows).
    void Stop();
    bool IsPlaying() const { return playing_; }
    float Time() const { return float(elapsed_); }
    // The picture to show while playing; null otherwise.
    const VideoFrame* CurrentFrame() const;
    const VideoDecoder& Decoder() const { return *decoder_; }

    // Where clip names are looked up. Default: the source tree's assets/video.
    static void SetDirectory(std::string dir);
    static const std::string& Directory();
    // The file a clip name stands for, or empty (with a reason) when it is not a plain file
    // name in the folder: names come from scene data and never leave it.
    static std::string ResolveName(const std::string& name, std::string& error);

    static void Describe(Schema<VideoPlayer>& s);
    void Start() override;
    void Update() override;
    void OnDisable() override;

  private:
    void End(bool wasCancelled);
    static bool CancelPressed();

    std::unique_ptr<VideoDecoder> decoder_;
    bool playing_ = false;
    bool startedPlaying_ = false;  // playOnAwake done
    double elapsed_ = 0;
    std::int64_t startFrame_ = -1;
};

}  // namespace eng
