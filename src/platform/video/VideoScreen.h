#pragma once
// Which video covers the screen now. The renderer asks each frame and, when one plays, draws
// its current frame full-screen over black instead of the scene.
//
//   if (const VideoFrame* f = engine.Get<VideoScreen>().Frame()) DrawFullScreen(*f);
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/video/VideoFrame.h"

namespace eng {

class VideoPlayer;

class VideoScreen : public Service {
  public:
    static VideoScreen& Current() { return Engine::Current().Get<VideoScreen>(); }
    VideoPlayer* Playing() const { return playing_.Get(); }
    // The picture to show, or null when no video plays.
    const VideoFrame* Frame() const;

    // Called by VideoPlayer.
    void Show(VideoPlayer& p) { playing_ = &p; }
    void Hide(VideoPlayer& p);

  private:
    Ref<VideoPlayer> playing_;
};

}  // namespace eng
