/*
 * Turns a series of RGBA pictures into an MP4 file. Open sets up the container, encoder and colour
 * converter; AddFrame converts one picture to YUV and hands it to the encoder; Drain moves
 * finished packets into the file. Finish flushes the encoder, writes the trailer and releases
 * everything through Close. AddFrame and Finish need an Open that returned true.
 */
#include "Mp4Writer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace brand {

namespace {
std::string AvError(int code) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buf, sizeof buf);
    return buf;
}
}  // namespace

Mp4Writer::~Mp4Writer() {
    // Covers a failed Open and a caller that gives up before Finish; no trailer is written on this
    // path.
    Close();
}

void Mp4Writer::Close() {
    if (sws_) sws_freeContext(sws_);
    sws_ = nullptr;
    // These free calls accept null and reset the pointer, so Close may run after a partial Open
    // and again from the destructor.
    av_frame_free(&frame_);
    av_packet_free(&packet_);
    avcodec_free_context(&enc_);
    if (fmt_) {
        // The output has to be closed while fmt_ still exists, since its handle lives there;
        // stream_ is freed along with fmt_.
        if (fmt_->pb) avio_closep(&fmt_->pb);
        avformat_free_context(fmt_);
        fmt_ = nullptr;
    }
}

bool Mp4Writer::Open(const std::string& path, int width, int height, int fps, int bitRate,
                     std::string& error) {
    width_ = width;
    height_ = height;
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!codec) {
        error = "libavcodec has no MPEG-4 encoder";
        return false;
    }
    if (int r = avformat_alloc_output_context2(&fmt_, nullptr, "mp4", path.c_str()); r < 0) {
        error = AvError(r);
        return false;
    }
    fmt_->flags |= AVFMT_FLAG_BITEXACT;  // no version strings or times: the same bytes every run
    stream_ = avformat_new_stream(fmt_, nullptr);
    enc_ = avcodec_alloc_context3(codec);
    enc_->width = width;
    enc_->height = height;
    enc_->pix_fmt = AV_PIX_FMT_YUV420P;
    // One tick is one frame, so timestamps are plain frame numbers.
    enc_->time_base = AVRational{1, fps};
    enc_->framerate = AVRational{fps, 1};
    enc_->bit_rate = bitRate;
    enc_->gop_size = fps;
    enc_->max_b_frames = 0;
    enc_->flags |= AV_CODEC_FLAG_BITEXACT;
    // Must be set before the encoder is opened: MP4 keeps the codec headers in the file header,
    // not in the packets.
    if (fmt_->oformat->flags & AVFMT_GLOBALHEADER) enc_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (int r = avcodec_open2(enc_, codec, nullptr); r < 0) {
        error = "cannot open the encoder: " + AvError(r);
        return false;
    }
    // Copied after opening, when the encoder has filled in its headers.
    avcodec_parameters_from_context(stream_->codecpar, enc_);
    stream_->time_base = enc_->time_base;
    stream_->avg_frame_rate = enc_->framerate;
    if (int r = avio_open(&fmt_->pb, path.c_str(), AVIO_FLAG_WRITE); r < 0) {
        error = "cannot write " + path + ": " + AvError(r);
        return false;
    }
    if (int r = avformat_write_header(fmt_, nullptr); r < 0) {
        error = AvError(r);
        return false;
    }
    frame_ = av_frame_alloc();
    frame_->format = enc_->pix_fmt;
    frame_->width = width;
    frame_->height = height;
    av_frame_get_buffer(frame_, 0);
    packet_ = av_packet_alloc();
    sws_ = sws_getContext(width, height, AV_PIX_FMT_RGBA, width, height, AV_PIX_FMT_YUV420P, SWS_BICUBIC,
                          nullptr, nullptr, nullptr);
    return sws_ != nullptr;
}

bool Mp4Writer::Drain(bool flushing, std::string& error) {
    for (;;) {
        int r = avcodec_receive_packet(enc_, packet_);
        // EAGAIN means the encoder wants another picture; end of stream is the expected finish
        // only while flushing.
        if (r == AVERROR(EAGAIN) || (flushing && r == AVERROR_EOF)) return true;
        if (r < 0) {
            error = AvError(r);
            return false;
        }
        // Writing the header may change the stream's time base, so encoder ticks are converted
        // first.
        av_packet_rescale_ts(packet_, enc_->time_base, stream_->time_base);
        packet_->stream_index = stream_->index;
        if (int w = av_interleaved_write_frame(fmt_, packet_); w < 0) {
            error = AvError(w);
            return false;
        }
    }
}

bool Mp4Writer::AddFrame(const std::vector<std::uint8_t>& rgba, std::string& error) {
    // The encoder may still hold the previous picture's buffer, and writing into it would alter
    // that picture.
    av_frame_make_writable(frame_);
    const std::uint8_t* src[1] = {rgba.data()};
    int stride[1] = {width_ * 4};
    sws_scale(sws_, src, stride, 0, height_, frame_->data, frame_->linesize);
    frame_->pts = next_++;
    if (int r = avcodec_send_frame(enc_, frame_); r < 0) {
        error = AvError(r);
        return false;
    }
    return Drain(false, error);
}

bool Mp4Writer::Finish(std::string& error) {
    avcodec_send_frame(enc_, nullptr);
    bool ok = Drain(true, error);
    // The trailer is written even after a failed flush, but the first error message is the one
    // kept.
    if (int r = av_write_trailer(fmt_); r < 0 && ok) {
        error = AvError(r);
        ok = false;
    }
    Close();
    return ok;
}

}  // namespace brand
