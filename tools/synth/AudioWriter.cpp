/*
 * Saves a clip of float samples either as a WAV file, whose header and samples are written byte by
 * byte, or as an Ogg Vorbis file through libavcodec. The Ogg path cuts the samples into chunks,
 * sends each to the encoder and moves finished packets to the file before sending the next, then
 * flushes and writes the trailer. Both functions return false and fill error when they report a
 * failure.
 */
#include "AudioWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

#include "Dsp.h"

namespace synth {

namespace {
// Writes the low byte first, as WAV requires, whatever the machine's own byte order: 0x1234 in 2
// bytes becomes 34 12.
void Put(std::FILE* f, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) std::fputc(int((v >> (8 * i)) & 0xFF), f);
}
std::string AvError(int code) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, buf, sizeof buf);
    return buf;
}
}  // namespace

bool WriteWavFile(const std::string& path, const std::vector<float>& samples, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = "cannot write " + path;
        return false;
    }
    const std::uint32_t bytes = std::uint32_t(samples.size() * 2);
    std::fputs("RIFF", f);
    // The RIFF size counts everything after its own 8 bytes: the other 36 bytes of the 44-byte
    // header, plus the samples.
    Put(f, 36 + bytes, 4);
    std::fputs("WAVEfmt ", f);
    Put(f, 16, 4);
    Put(f, 1, 2);  // PCM
    Put(f, 1, 2);  // mono
    Put(f, kRate, 4);
    // Bytes per second, then bytes per sample frame, then bits per sample; all three must change
    // together if the format does.
    Put(f, kRate * 2, 4);
    Put(f, 2, 2);
    Put(f, 16, 2);
    std::fputs("data", f);
    Put(f, bytes, 4);
    // Clamping keeps loud samples from wrapping round. The step through int16 gives two's
    // complement: -1.0 becomes -32767, stored as 0x8001.
    for (float v : samples)
        Put(f, std::uint16_t(std::int16_t(std::lround(std::clamp(v, -1.f, 1.f) * 32767))), 2);
    // Buffered data may reach the disk only now, so closing can fail as well.
    bool ok = std::fclose(f) == 0;
    if (!ok) error = "cannot finish " + path;
    return ok;
}

bool WriteOggFile(const std::string& path, const std::vector<float>& samples, std::string& error) {
    const AVCodec* codec = avcodec_find_encoder_by_name("libvorbis");
    if (!codec) {
        error = "libavcodec has no libvorbis encoder";
        return false;
    }
    AVFormatContext* fmt = nullptr;
    if (int r = avformat_alloc_output_context2(&fmt, nullptr, "ogg", path.c_str()); r < 0) {
        error = AvError(r);
        return false;
    }
    // The guards free the contexts on every return; the encoder's, declared later, runs first.
    std::unique_ptr<AVFormatContext, void (*)(AVFormatContext*)> fmtGuard(fmt, [](AVFormatContext* f) {
        if (f->pb) avio_closep(&f->pb);
        avformat_free_context(f);
    });
    fmt->flags |= AVFMT_FLAG_BITEXACT;  // fixed stream serial: the same bytes every run
    AVStream* stream = avformat_new_stream(fmt, nullptr);
    AVCodecContext* enc = avcodec_alloc_context3(codec);
    std::unique_ptr<AVCodecContext, void (*)(AVCodecContext*)> encGuard(
        enc, [](AVCodecContext* c) { avcodec_free_context(&c); });
    enc->sample_rate = kRate;
    enc->sample_fmt = AV_SAMPLE_FMT_FLTP;
    av_channel_layout_default(&enc->ch_layout, 1);
    enc->bit_rate = 40000;
    enc->flags |= AV_CODEC_FLAG_BITEXACT;
    // One tick is one sample, so a chunk's timestamp is its position in samples.
    enc->time_base = AVRational{1, kRate};
    if (fmt->oformat->flags & AVFMT_GLOBALHEADER) enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    if (int r = avcodec_open2(enc, codec, nullptr); r < 0) {
        error = "cannot open the Vorbis encoder: " + AvError(r);
        return false;
    }
    avcodec_parameters_from_context(stream->codecpar, enc);
    stream->time_base = enc->time_base;
    if (int r = avio_open(&fmt->pb, path.c_str(), AVIO_FLAG_WRITE); r < 0) {
        error = "cannot write " + path + ": " + AvError(r);
        return false;
    }
    if (int r = avformat_write_header(fmt, nullptr); r < 0) {
        error = AvError(r);
        return false;
    }
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    // A frame size of 0 means that the encoder sets no fixed chunk length.
    const int chunk = enc->frame_size > 0 ? enc->frame_size : 1024;
    auto drain = [&] {
        while (avcodec_receive_packet(enc, packet) == 0) {
            av_packet_rescale_ts(packet, enc->time_base, stream->time_base);
            packet->stream_index = stream->index;
            av_interleaved_write_frame(fmt, packet);
        }
    };
    bool ok = true;
    for (size_t at = 0; at < samples.size() && ok; at += size_t(chunk)) {
        int n = int(std::min(samples.size() - at, size_t(chunk)));
        // Set again for each chunk because av_frame_unref below clears these fields, and
        // av_frame_get_buffer needs them to size the buffer.
        frame->nb_samples = n;
        frame->format = AV_SAMPLE_FMT_FLTP;
        frame->sample_rate = kRate;
        av_channel_layout_default(&frame->ch_layout, 1);
        frame->pts = std::int64_t(at);
        if (av_frame_get_buffer(frame, 0) < 0) {
            ok = false;
            break;
        }
        // Mono planar audio has a single plane, data[0].
        std::copy(samples.begin() + long(at), samples.begin() + long(at) + n,
                  reinterpret_cast<float*>(frame->data[0]));
        ok = avcodec_send_frame(enc, frame) >= 0;
        av_frame_unref(frame);
        drain();
    }
    // A null frame tells the encoder that no more is coming, so the drain after it gets the
    // packets still held back.
    avcodec_send_frame(enc, nullptr);
    drain();
    av_write_trailer(fmt);
    av_frame_free(&frame);
    av_packet_free(&packet);
    if (!ok) error = "encoding failed";
    return ok;
}

}  // namespace synth
