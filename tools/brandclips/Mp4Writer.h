/*
 * Open comes first, then AddFrame for each picture in order, then one Finish.
 */
#pragma once
// Encodes RGBA frames into an MP4 file (MPEG-4 part 2 video, no sound) with libavcodec.
#include <cstdint>
#include <string>
#include <vector>

// Forward declarations keep the libav headers out of the files that include this one.
struct AVFormatContext;
struct AVCodecContext;
struct AVStream;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace brand {

class Mp4Writer {
  public:
    Mp4Writer() = default;
    ~Mp4Writer();
    // A copy would free the same contexts twice.
    Mp4Writer(const Mp4Writer&) = delete;

    bool Open(const std::string& path, int width, int height, int fps, int bitRate, std::string& error);
    bool AddFrame(const std::vector<std::uint8_t>& rgba, std::string& error);
    bool Finish(std::string& error);

  private:
    bool Drain(bool flushing, std::string& error);
    void Close();
    AVFormatContext* fmt_ = nullptr;
    AVCodecContext* enc_ = nullptr;
    AVStream* stream_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVPacket* packet_ = nullptr;
    SwsContext* sws_ = nullptr;
    // Timestamp of the next frame, counted in frames from 0.
    std::int64_t next_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace brand
