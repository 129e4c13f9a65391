#pragma once
// Decodes a video file's pictures to RGBA at the video's own rate. Its sound is ignored.
// Decoding happens on the caller's thread, a picture at a time, as AdvanceTo asks for them.
// The codecs (FFmpeg) are in a library of their own, opened on the first Open: a missing
// library makes Open fail with a reason, like a file that cannot be played.
#include <memory>
#include <string>

#include "platform/video/VideoFrame.h"

namespace eng {

class VideoDecoder {
  public:
    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Opens the file and decodes its first picture; false with a reason when it has none.
    bool Open(const std::string& path, std::string& error);
    void Close();
    bool IsOpen() const;

    int Width() const;
    int Height() const;
    double FrameRate() const;  // pictures a second
    double Duration() const;   // seconds; 0 when the file does not say
    // Seconds after which the clip is over: the duration, or the last picture's end once known.
    double EndTime() const;

    // Makes the current frame the last picture due at `seconds` into the clip, decoding (and
    // converting only that one) as needed. Times never go backwards.
    void AdvanceTo(double seconds);
    bool AtEnd() const;  // no pictures left to decode
    const VideoFrame& CurrentFrame() const;

    // Opens the codec library if it is not open yet (once a run; logs where it was found);
    // false with the reason when there is none.
    static bool LibraryAvailable(std::string* error = nullptr);

    // Largest picture accepted, so a hostile file cannot ask for gigabytes.
    static constexpr int kMaxSide = 4096;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
