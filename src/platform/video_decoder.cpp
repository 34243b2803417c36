/*
 * Opens a local video file with FFmpeg and decodes its video stream one frame at a time. Opening
 * builds a complete State and hands it to the decoder only at the end, so a decoder is either
 * fully open or closed. After that, next() alternates between asking the codec for a frame and
 * feeding it packets, and copyFrame() converts the frame next() left in the State to RGBA. The
 * caller therefore calls next() before each copyFrame().
 */
#include "platform/video_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <array>
#include <mutex>

namespace rt {

namespace {
// Containers and codecs of the videos a promotion ships; nothing that points at other files or addresses.
constexpr const char* kFormats = "mov,mp4,m4a,3gp,3g2,mj2,matroska,webm";
// A second gate behind the container list: a permitted container can still carry a stream in some
// other codec, which open() turns down by name.
constexpr std::array kCodecs{AV_CODEC_ID_H264, AV_CODEC_ID_HEVC, AV_CODEC_ID_VP8,
                             AV_CODEC_ID_VP9,  AV_CODEC_ID_AV1,  AV_CODEC_ID_MPEG4};

std::string avError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}
}  // namespace

// Owns the FFmpeg objects of one open file. The pointers start null, so a State abandoned halfway
// through open() can be destroyed like a complete one.
struct VideoDecoder::State {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    // Mutable because copyFrame() is const yet creates this converter on first use and keeps it
    // for later frames.
    mutable SwsContext* scaler = nullptr;
    int stream = -1;
    double timeBase = 0;
    int64_t startPts = 0;
    double frameRate = 0;
    bool flushed = false;
    VideoLimits limits;

    // FFmpeg's free functions accept null here, which is what lets open() return early at any step
    // without its own clean-up.
    ~State() {
        sws_freeContext(scaler);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }
};

VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::open(const std::string& path, const VideoLimits& limits, std::string& error) {
    // Closing first means a failed open leaves the decoder closed, not still on the previous file.
    close();
    // FFmpeg's probe accepts more than the download check lets in (a damaged first box, say); the file
    // on disk must pass the same check, so the cache holds nothing the player could not have downloaded.
    if (!isVideoFileOnDisk(path, error)) return false;
    static std::once_flag quiet;
    // FFmpeg's own messages would go to stderr; the reason for a failure comes back here instead.
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });

    auto s = std::make_unique<State>();
    s->limits = limits;
    AVDictionary* options = nullptr;
    // The whitelists must be set before the input is opened, since opening it already picks a
    // demuxer and may read through a protocol.
    av_dict_set(&options, "format_whitelist", kFormats, 0);
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    int rc = avformat_open_input(&s->format, path.c_str(), nullptr, &options);
    // FFmpeg leaves the entries it did not use in the dictionary, so it is freed on success as
    // well as on failure.
    av_dict_free(&options);
    if (rc < 0) {
        error = "not a video file (" + avError(rc) + ")";
        return false;
    }
    if ((rc = avformat_find_stream_info(s->format, nullptr)) < 0) {
        error = "the video cannot be read (" + avError(rc) + ")";
        return false;
    }
    const AVCodec* decoder = nullptr;
    s->stream = av_find_best_stream(s->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (s->stream < 0 || !decoder) {
        error = "the file has no video stream";
        return false;
    }
    AVStream* stream = s->format->streams[s->stream];
    AVCodecParameters* par = stream->codecpar;
    bool known = false;
    for (AVCodecID id : kCodecs) known = known || par->codec_id == id;
    if (!known) {
        error = std::string("the video's codec ") + avcodec_get_name(par->codec_id) + " is not played";
        return false;
    }
    // Checks the size the container declares before a codec is set up for it. A side equal to
    // maxSide still passes.
    if (par->width <= 0 || par->height <= 0 || par->width > limits.maxSide || par->height > limits.maxSide) {
        error = "a video of " + std::to_string(par->width) + "x" + std::to_string(par->height) +
                " pixels (at most " + std::to_string(limits.maxSide) + " on a side)";
        return false;
    }
    s->codec = avcodec_alloc_context3(decoder);
    avcodec_parameters_to_context(s->codec, par);
    // With one thread the codec does not hold frames back to decode several in parallel.
    s->codec->thread_count = 1;
    if ((rc = avcodec_open2(s->codec, decoder, nullptr)) < 0) {
        error = "the video's decoder does not open (" + avError(rc) + ")";
        return false;
    }
    s->frame = av_frame_alloc();
    s->packet = av_packet_alloc();
    s->timeBase = av_q2d(stream->time_base);
    // Some files start at a timestamp other than zero; next() subtracts this so that times count
    // from the first moment of the stream.
    s->startPts = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
    AVRational rate = av_guess_frame_rate(s->format, stream, nullptr);
    // A file without a usable rate is taken as 25 frames a second, which also avoids a zero
    // denominator.
    s->frameRate = rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 25.0;
    state_ = std::move(s);
    return true;
}

void VideoDecoder::close() {
    state_.reset();
}

bool VideoDecoder::isOpen() const {
    return state_ != nullptr;
}

int VideoDecoder::width() const {
    return state_ ? state_->codec->width : 0;
}

int VideoDecoder::height() const {
    return state_ ? state_->codec->height : 0;
}

double VideoDecoder::frameRate() const {
    return state_ ? state_->frameRate : 0;
}

// Loops until the codec yields a frame, fails or is drained. One call may read several packets,
// because codecs can need more than one before the first frame comes out.
VideoDecoder::Next VideoDecoder::next(double& frameSeconds, std::string& error) {
    if (!state_) return Next::End;
    State& s = *state_;
    for (;;) {
        int rc = avcodec_receive_frame(s.codec, s.frame);
        if (rc == 0) {
            // Checked again for each frame, because a stream can change its size after the header
            // that open() looked at.
            if (s.frame->width <= 0 || s.frame->height <= 0 || s.frame->width > s.limits.maxSide ||
                s.frame->height > s.limits.maxSide) {
                error = "a frame of " + std::to_string(s.frame->width) + "x" +
                        std::to_string(s.frame->height) + " pixels";
                return Next::Error;
            }
            int64_t pts = s.frame->best_effort_timestamp;
            // With a time base of 1/12800, a start of 1024 and a timestamp of 1536, the frame is
            // at 512 / 12800 = 0.04 seconds. A frame without a timestamp reports 0.
            frameSeconds = pts == AV_NOPTS_VALUE ? 0 : double(pts - s.startPts) * s.timeBase;
            return Next::Frame;
        }
        if (rc == AVERROR_EOF) return Next::End;
        if (rc != AVERROR(EAGAIN)) {
            error = "a frame does not decode (" + avError(rc) + ")";
            return Next::Error;
        }
        // Once the codec has been told that no more packets follow, a request for more input can
        // only mean the end.
        if (s.flushed) return Next::End;
        rc = av_read_frame(s.format, s.packet);
        if (rc < 0) {
            // The end of the file: what the decoder still holds comes out now.
            avcodec_send_packet(s.codec, nullptr);
            s.flushed = true;
            continue;
        }
        // Packets of other streams, such as sound, are skipped; rc then still holds the successful
        // read, so the check below passes.
        if (s.packet->stream_index == s.stream) rc = avcodec_send_packet(s.codec, s.packet);
        av_packet_unref(s.packet);
        if (rc < 0 && rc != AVERROR(EAGAIN)) {
            error = "the video's data does not decode (" + avError(rc) + ")";
            return Next::Error;
        }
    }
}

void VideoDecoder::copyFrame(Texture& target) const {
    if (!state_) return;
    const State& s = *state_;
    const AVFrame* f = s.frame;
    // Nothing decoded (or the end was reached since): nothing to show.
    if (!f->data[0] || f->width <= 0 || f->height <= 0 || f->format < 0) return;
    // Reuses the converter while size and pixel format stay the same and replaces it when either
    // changes. Source and target sizes are equal, so only the format is converted.
    s.scaler = sws_getCachedContext(s.scaler, f->width, f->height, AVPixelFormat(f->format), f->width,
                                    f->height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!s.scaler) return;
    target.width = f->width;
    target.height = f->height;
    // Four bytes a pixel with no padding between rows: 1920x1080 takes 8294400 bytes, in rows of
    // 7680.
    target.rgba.resize(size_t(f->width) * size_t(f->height) * 4);
    uint8_t* planes[4] = {target.rgba.data(), nullptr, nullptr, nullptr};
    int strides[4] = {f->width * 4, 0, 0, 0};
    sws_scale(s.scaler, f->data, f->linesize, 0, f->height, planes, strides);
    // Raised after the pixels are written; the early returns above leave both pixels and version
    // as they were.
    ++target.version;
}

}  // namespace rt
