#pragma once
// What a video decoding library offers the engine. The decoder behind it lives in a library of
// its own (libsupplyrun_video.so), opened the first time a video plays, so that a start of the
// game never pays for loading and linking the codecs.
#include <string>

#include "platform/video/VideoFrame.h"

namespace eng {

class VideoCodec {
  public:
    virtual ~VideoCodec() = default;
    // Opens the file and decodes its first picture; false with a reason when it has none.
    virtual bool Open(const std::string& path, std::string& error) = 0;
    virtual double FrameRate() const = 0;
    virtual double Duration() const = 0;
    virtual double EndTime() const = 0;
    virtual void AdvanceTo(double seconds) = 0;
    virtual bool AtEnd() const = 0;
    virtual const VideoFrame& CurrentFrame() const = 0;
};

// The library's one entry point: a new codec, owned by the caller.
using CreateVideoCodecFn = VideoCodec* (*)(int maxSide);
inline constexpr const char* kCreateVideoCodecSymbol = "sr_create_video_codec";
inline constexpr const char* kVideoLibraryName = "libsupplyrun_video.so";

}  // namespace eng
