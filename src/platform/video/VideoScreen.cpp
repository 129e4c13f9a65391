/*
 * Passes on the current picture of the player on screen; Hide ignores other players, so a late
 * Stop cannot blank a newer video.
 */
#include "platform/video/VideoScreen.h"

#include "platform/video/VideoPlayer.h"

namespace eng {

const VideoFrame* VideoScreen::Frame() const {
    VideoPlayer* p = Playing();
    return p ? p->CurrentFrame() : nullptr;
}

void VideoScreen::Hide(VideoPlayer& p) {
    if (playing_.Get() == &p) playing_ = nullptr;
}

}  // namespace eng
