// The browser's VideoDecoder: the page's own <video> element plays the file (muted, as promotion
// videos play everywhere) and each frame the player asks for is drawn from it into the spot's texture.
// The element keeps its own time; a frame is offered once the element has moved on, at the frame rate
// below, so a slow page copies no more pictures than it can show.
#include <emscripten.h>

#include <algorithm>

#include "platform/video_decoder.h"

namespace rt {

namespace {

constexpr double kFrameRate = 30;

// Elements by handle, made from the file's bytes in the page's file system.
// clang-format off
EM_JS(int, gh_video_open, (const char* path), {
    var bytes;
    try {
        bytes = FS.readFile(UTF8ToString(path));
    } catch (e) {
        return 0;
    }
    var videos = Module.goldenHourVideos || (Module.goldenHourVideos = {next : 1, open : {}});
    var video = document.createElement('video');
    var entry = {video : video, url : URL.createObjectURL(new Blob([bytes])), failed : false, canvas : null};
    video.muted = true;
    video.playsInline = true;
    video.preload = 'auto';
    video.addEventListener(
        'error', function() { entry.failed = true; });
    video.src = entry.url;
    video.play().catch(function(){});
    var handle = videos.next++;
    videos.open[handle] = entry;
    return handle;
});
// clang-format on

// clang-format off
EM_JS(void, gh_video_close, (int handle), {
    var entry = Module.goldenHourVideos.open[handle];
    if (!entry) return;
    entry.video.pause();
    entry.video.removeAttribute('src');
    entry.video.load();
    URL.revokeObjectURL(entry.url);
    delete Module.goldenHourVideos.open[handle];
});
// clang-format on

// 0: playing, 1: ended, 2: failed. Size and time go to out[0..2].
// clang-format off
EM_JS(int, gh_video_state, (int handle, double* out), {
    var entry = Module.goldenHourVideos.open[handle];
    if (!entry || entry.failed) return 2;
    var video = entry.video;
    HEAPF64[(out >> 3) + 0] = video.videoWidth;
    HEAPF64[(out >> 3) + 1] = video.videoHeight;
    HEAPF64[(out >> 3) + 2] = video.currentTime;
    return video.ended ? 1 : 0;
});
// clang-format on

// Draws the element's picture at width × height into the RGBA pixels at `into`; false before it has one.
// clang-format off
EM_JS(int, gh_video_copy, (int handle, int width, int height, unsigned char* into), {
    var entry = Module.goldenHourVideos.open[handle];
    if (!entry || entry.video.readyState < 2) return 0;
    if (!entry.canvas) entry.canvas = document.createElement('canvas');
    var canvas = entry.canvas;
    if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
    }
    var context = canvas.getContext('2d', {willReadFrequently : true});
    context.drawImage(entry.video, 0, 0, width, height);
    HEAPU8.set(context.getImageData(0, 0, width, height).data, into);
    return 1;
});
// clang-format on

}  // namespace

struct VideoDecoder::State {
    int handle = 0;
    VideoLimits limits;
    double offered = -1;  // the time of the last frame offered
    ~State() { gh_video_close(handle); }
};

VideoDecoder::VideoDecoder() = default;
VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::open(const std::string& path, const VideoLimits& limits, std::string& error) {
    close();
    // The cache holds nothing the player could not have downloaded, checked as the download was.
    if (!isVideoFileOnDisk(path, error)) return false;
    int handle = gh_video_open(path.c_str());
    if (!handle) {
        error = "the video cannot be read";
        return false;
    }
    state_ = std::make_unique<State>();
    state_->handle = handle;
    state_->limits = limits;
    return true;
}

void VideoDecoder::close() {
    state_.reset();
}

bool VideoDecoder::isOpen() const {
    return state_ != nullptr;
}

namespace {

struct ElementState {
    int code = 2;
    double width = 0, height = 0, time = 0;
};

ElementState readElement(int handle) {
    double out[3] = {};
    ElementState s;
    s.code = gh_video_state(handle, out);
    s.width = out[0];
    s.height = out[1];
    s.time = out[2];
    return s;
}

}  // namespace

int VideoDecoder::width() const {
    return state_ ? static_cast<int>(readElement(state_->handle).width) : 0;
}

int VideoDecoder::height() const {
    return state_ ? static_cast<int>(readElement(state_->handle).height) : 0;
}

double VideoDecoder::frameRate() const {
    return kFrameRate;
}

VideoDecoder::Next VideoDecoder::next(double& frameSeconds, std::string& error) {
    if (!state_) return Next::End;
    ElementState s = readElement(state_->handle);
    if (s.code == 2) {
        error = "the browser cannot play this video";
        return Next::Error;
    }
    if (s.code == 1) return Next::End;
    if (s.width > state_->limits.maxSide || s.height > state_->limits.maxSide) {
        error = "the video is larger than " + std::to_string(state_->limits.maxSide) + " pixels a side";
        return Next::Error;
    }
    // The element's time when it has moved on, else one frame after the last: the player waits for it.
    double step = 1.0 / kFrameRate;
    state_->offered = s.time >= state_->offered + step ? s.time : state_->offered + step;
    frameSeconds = state_->offered;
    return Next::Frame;
}

void VideoDecoder::copyFrame(Texture& target) const {
    if (!state_) return;
    ElementState s = readElement(state_->handle);
    int w = static_cast<int>(s.width), h = static_cast<int>(s.height);
    if (w <= 0 || h <= 0) return;
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    if (!gh_video_copy(state_->handle, w, h, pixels.data())) return;
    target.width = w;
    target.height = h;
    target.rgba = std::move(pixels);
    ++target.version;
}

}  // namespace rt
