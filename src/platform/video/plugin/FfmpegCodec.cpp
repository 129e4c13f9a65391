// The video library: FFmpeg behind the engine's VideoCodec. Built as a module of its own and
// opened at run time by VideoDecoder; it shares nothing with the engine but the two headers.
#include <string>

#include "platform/video/VideoCodec.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace eng {

namespace {

std::string AvError(int code) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buf, sizeof buf);
    return buf;
}

class FfmpegCodec final : public VideoCodec {
  public:
    explicit FfmpegCodec(int maxSide) : kMaxSide(maxSide) {}
    bool Open(const std::string& path, std::string& error) override;
    double FrameRate() const override { return frameRate; }
    double Duration() const override { return duration; }
    double EndTime() const override;
    void AdvanceTo(double seconds) override;
    bool AtEnd() const override { return eof && !haveNext; }
    const VideoFrame& CurrentFrame() const override { return frame; }

    const int kMaxSide;
    AVFormatContext* fmt = nullptr;
    AVCodecContext* dec = nullptr;
    SwsContext* sws = nullptr;
    AVFrame* next = nullptr;  // decoded, not yet due
    AVFrame* due = nullptr;   // due, not yet converted
    AVPacket* packet = nullptr;
    int stream = -1;
    double timeBase = 0, startTime = 0, frameRate = 25, duration = 0, lastTime = 0;
    bool haveNext = false, eof = false, flushed = false;
    VideoFrame frame;

    // Also cleans up after an Open that returned halfway: members not yet allocated are null,
    // which these free functions accept.
    ~FfmpegCodec() override {
        sws_freeContext(sws);
        av_frame_free(&next);
        av_frame_free(&due);
        av_packet_free(&packet);
        avcodec_free_context(&dec);
        if (fmt) avformat_close_input(&fmt);
    }

    double TimeOf(const AVFrame* f) const {
        std::int64_t ts = f->best_effort_timestamp;
        // A picture without a timestamp is taken to follow the last one by one frame: after 2.00 s
        // at 25 a second it is due at 2.04 s.
        if (ts == AV_NOPTS_VALUE) return lastTime + 1 / frameRate;
        // Taking off the stream's start time makes the clip begin at 0. With a time base of
        // 1/90000 and a start of 1 s, timestamp 135000 becomes 1.5 - 1 = 0.5 s.
        return double(ts) * timeBase - startTime;
    }

    // Decodes the next picture into `next`; false at the end of the file.
    bool DecodeNext() {
        // Asks the decoder for a picture first and feeds it one packet only when it wants more
        // input (EAGAIN), so it has room for each packet sent. Several packets may go in before a
        // picture comes out.
        for (;;) {
            int r = avcodec_receive_frame(dec, next);
            if (r == 0) return true;
            if (r == AVERROR_EOF) return false;
            if (r != AVERROR(EAGAIN)) return false;  // a broken stream ends the clip here
            if (flushed) return false;
            if (av_read_frame(fmt, packet) < 0) {
                // A null packet tells the decoder that no more input follows, so it gives out the
                // pictures it still holds. Without this the last few would be lost. flushed makes
                // sure it is sent once.
                avcodec_send_packet(dec, nullptr);
                flushed = true;
                continue;
            }
            // Packets of other streams, such as sound, are dropped. Each packet read must be
            // released, whichever stream it belongs to.
            if (packet->stream_index == stream) avcodec_send_packet(dec, packet);
            av_packet_unref(packet);
        }
    }

    // Turns a decoded picture into RGBA at the same size. On failure the former picture and its
    // version stay as they were, so the viewer keeps seeing the last good one.
    bool Convert(const AVFrame* f) {
        // The size is checked for each picture because it can change within a stream, while Open
        // saw only the size stated in the file.
        if (f->width <= 0 || f->height <= 0 || f->width > kMaxSide || f->height > kMaxSide) return false;
        // Returns the same context while size and format are unchanged and replaces it when they
        // differ, so the result must be stored back into sws.
        sws = sws_getCachedContext(sws, f->width, f->height, AVPixelFormat(f->format), f->width, f->height,
                                   AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!sws) return false;
        frame.width = f->width;
        frame.height = f->height;
        // Widening the first factor makes the whole product size_t. A 1920 × 1080 picture takes
        // 8,294,400 bytes.
        frame.pixels.resize(size_t(f->width) * f->height * 4);
        std::uint8_t* dst[1] = {frame.pixels.data()};
        int stride[1] = {f->width * 4};
        sws_scale(sws, f->data, f->linesize, 0, f->height, dst, stride);
        frame.time = TimeOf(f);
        ++frame.version;
        return true;
    }
};

}  // namespace

bool FfmpegCodec::Open(const std::string& path, std::string& error) {
    av_log_set_level(AV_LOG_FATAL);  // failures come back as our own messages
    FfmpegCodec* d = this;
    if (int r = avformat_open_input(&d->fmt, path.c_str(), nullptr, nullptr); r < 0) {
        error = "cannot open " + path + ": " + AvError(r);
        return false;
    }
    if (int r = avformat_find_stream_info(d->fmt, nullptr); r < 0) {
        error = "no stream information in " + path + ": " + AvError(r);
        return false;
    }
    const AVCodec* codec = nullptr;
    d->stream = av_find_best_stream(d->fmt, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (d->stream < 0 || !codec) {
        error = "no video stream that this build can decode in " + path;
        return false;
    }
    AVStream* st = d->fmt->streams[d->stream];
    d->dec = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(d->dec, st->codecpar);
    d->dec->thread_count = 2;
    if (d->dec->width > kMaxSide || d->dec->height > kMaxSide) {
        error = "picture too large in " + path;
        return false;
    }
    if (int r = avcodec_open2(d->dec, codec, nullptr); r < 0) {
        error = "cannot open the decoder for " + path + ": " + AvError(r);
        return false;
    }
    d->timeBase = av_q2d(st->time_base);
    d->startTime = st->start_time != AV_NOPTS_VALUE ? double(st->start_time) * d->timeBase : 0;
    AVRational rate = av_guess_frame_rate(d->fmt, st, nullptr);
    if (rate.num > 0 && rate.den > 0) d->frameRate = av_q2d(rate);
    // Later code divides by the rate, so a missing or absurd one falls back to 25.
    if (d->frameRate < 1 || d->frameRate > 240) d->frameRate = 25;
    // The stream's duration counts in its own time base, the container's in millionths of a
    // second: 12,500,000 is 12.5 s. With neither, duration stays 0.
    if (st->duration != AV_NOPTS_VALUE)
        d->duration = double(st->duration) * d->timeBase;
    else if (d->fmt->duration != AV_NOPTS_VALUE)
        d->duration = double(d->fmt->duration) / AV_TIME_BASE;
    d->next = av_frame_alloc();
    d->due = av_frame_alloc();
    d->packet = av_packet_alloc();
    // Converting the first picture now gives CurrentFrame something to show before any AdvanceTo.
    if (!d->DecodeNext() || !d->Convert(d->next)) {
        error = "no picture could be decoded from " + path;
        return false;
    }
    d->lastTime = d->frame.time;
    // haveNext is still false, so the first AdvanceTo goes on to decode the second picture.
    av_frame_unref(d->next);
    return true;
}

double FfmpegCodec::EndTime() const {
    double lastEnd = lastTime + 1 / frameRate;
    // Until the end of the file is found, an unknown duration is answered with an hour past the
    // last due picture, so the clip does not look finished.
    if (!eof) return duration > 0 ? duration : lastEnd + 3600;
    // The later end wins: with a stated 10.00 s and a last picture at 10.02 s lasting 0.04 s, the
    // clip ends at 10.06 s.
    return duration > lastEnd ? duration : lastEnd;
}

// Decodes until a picture lies in the future and shows the last one before it. At 25 a second,
// going from 0 to 0.10 s passes 0.04 and 0.08, converts only 0.08 and keeps 0.12 in next for a
// later call. An earlier time than before changes nothing.
void FfmpegCodec::AdvanceTo(double seconds) {
    FfmpegCodec& d = *this;
    bool haveDue = false;
    for (;;) {
        if (!d.haveNext) {
            if (d.eof) break;
            if (!d.DecodeNext()) {
                d.eof = true;
                break;
            }
            d.haveNext = true;
        }
        double t = d.TimeOf(d.next);
        // The small margin keeps rounding in the summed time from delaying a picture that is due
        // exactly now.
        if (t > seconds + 1e-6) break;
        // Pictures passed over without being shown are never converted.
        av_frame_unref(d.due);
        // Moves the picture data without copying and leaves next empty for the following decode.
        av_frame_move_ref(d.due, d.next);
        d.haveNext = false;
        d.lastTime = t;
        haveDue = true;
    }
    if (haveDue) {
        d.Convert(d.due);
        av_frame_unref(d.due);
    }
}

}  // namespace eng

// C linkage keeps the name unmangled, so that dlsym finds it by the string in VideoCodec.h; the
// visibility attribute keeps it exported even if the library hides its symbols by default.
extern "C" __attribute__((visibility("default"))) eng::VideoCodec* sr_create_video_codec(int maxSide) {
    return new eng::FfmpegCodec(maxSide);
}
