#include "platform/audio/CompressedAudio.h"

#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace eng {

namespace {
std::string AvError(int code) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buf, sizeof buf);
    return buf;
}
struct FormatCloser {
    void operator()(AVFormatContext* f) const { avformat_close_input(&f); }
};
struct CodecFreer {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct SwrFreer {
    void operator()(SwrContext* s) const { swr_free(&s); }
};
struct FrameFreer {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFreer {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
// A long clip would be a mistake in this game (and a hostile file could claim hours).
constexpr size_t kMaxFrames = size_t(10) * 60 * 48000;
}  // namespace

bool DecodeCompressedAudio(const std::string& path, int& sampleRate, int& channels,
                           std::vector<std::int16_t>& samples, std::string& error) {
    av_log_set_level(AV_LOG_FATAL);  // failures come back as our own messages
    AVFormatContext* raw = nullptr;
    if (int r = avformat_open_input(&raw, path.c_str(), nullptr, nullptr); r < 0) {
        error = "cannot open: " + AvError(r);
        return false;
    }
    std::unique_ptr<AVFormatContext, FormatCloser> fmt(raw);
    if (int r = avformat_find_stream_info(fmt.get(), nullptr); r < 0) {
        error = "no stream information: " + AvError(r);
        return false;
    }
    const AVCodec* codec = nullptr;
    int stream = av_find_best_stream(fmt.get(), AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (stream < 0 || !codec) {
        error = "no audio stream";
        return false;
    }
    std::unique_ptr<AVCodecContext, CodecFreer> dec(avcodec_alloc_context3(codec));
    avcodec_parameters_to_context(dec.get(), fmt->streams[stream]->codecpar);
    if (int r = avcodec_open2(dec.get(), codec, nullptr); r < 0) {
        error = "cannot open decoder: " + AvError(r);
        return false;
    }
    sampleRate = dec->sample_rate;
    channels = dec->ch_layout.nb_channels >= 2 ? 2 : 1;
    if (sampleRate < 1000 || sampleRate > 192000 || dec->ch_layout.nb_channels < 1) {
        error = "unsupported sample rate or channel count";
        return false;
    }
    AVChannelLayout outLayout;
    av_channel_layout_default(&outLayout, channels);
    SwrContext* swrRaw = nullptr;
    if (swr_alloc_set_opts2(&swrRaw, &outLayout, AV_SAMPLE_FMT_S16, sampleRate, &dec->ch_layout,
                            dec->sample_fmt, dec->sample_rate, 0, nullptr) < 0 ||
        swr_init(swrRaw) < 0) {
        swr_free(&swrRaw);
        error = "cannot convert its samples";
        return false;
    }
    std::unique_ptr<SwrContext, SwrFreer> swr(swrRaw);
    std::unique_ptr<AVFrame, FrameFreer> frame(av_frame_alloc());
    std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
    samples.clear();

    auto drain = [&]() -> bool {
        while (avcodec_receive_frame(dec.get(), frame.get()) == 0) {
            int room = swr_get_out_samples(swr.get(), frame->nb_samples);
            if (room <= 0) continue;
            size_t at = samples.size();
            samples.resize(at + size_t(room) * channels);
            std::uint8_t* out = reinterpret_cast<std::uint8_t*>(samples.data() + at);
            int got = swr_convert(swr.get(), &out, room,
                                  const_cast<const std::uint8_t**>(frame->extended_data), frame->nb_samples);
            samples.resize(at + size_t(got > 0 ? got : 0) * channels);
            av_frame_unref(frame.get());
            if (samples.size() / channels > kMaxFrames) {
                error = "longer than 10 minutes";
                return false;
            }
        }
        return true;
    };
    while (av_read_frame(fmt.get(), packet.get()) >= 0) {
        if (packet->stream_index == stream) avcodec_send_packet(dec.get(), packet.get());
        av_packet_unref(packet.get());
        if (!drain()) return false;
    }
    avcodec_send_packet(dec.get(), nullptr);
    if (!drain()) return false;
    if (samples.empty()) {
        error = "no audio decoded";
        return false;
    }
    return true;
}

}  // namespace eng
