// Fuzz target: downloaded promotion videos. Any bytes, saved as the file the loading screen plays, are
// opened or refused with a reason; an opened video states a size inside the limits, and its first frames
// decode, end or fail with a reason, each into a picture of that size.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "platform/video_decoder.h"

namespace {

// One file for the whole run, written over for each input (the decoder opens local files only), and
// removed when the run ends.
struct VideoFile {
    std::string path = "/tmp/gh-fuzz-video-" + std::to_string(getpid()) + ".mp4";
    ~VideoFile() { std::remove(path.c_str()); }
};

const std::string& videoPath() {
    static const VideoFile file;
    return file.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string why;
    const bool looksLike = rt::looksLikeVideoFile(bytes, why);
    FUZZ_CHECK(looksLike || !why.empty());
    {
        std::FILE* file = std::fopen(videoPath().c_str(), "wb");
        FUZZ_CHECK(file);
        FUZZ_CHECK(std::fwrite(data, 1, size, file) == size);
        std::fclose(file);
    }
    rt::VideoLimits limits;
    limits.maxSide = 640;  // the sample videos are 320 wide; a larger one is refused from its header
    rt::VideoDecoder video;
    std::string error;
    if (!video.open(videoPath(), limits, error)) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    FUZZ_CHECK(looksLike);
    FUZZ_CHECK(video.width() > 0 && video.width() <= limits.maxSide);
    FUZZ_CHECK(video.height() > 0 && video.height() <= limits.maxSide);
    rt::Texture picture;
    for (int i = 0; i < 3; ++i) {
        double at = 0;
        rt::VideoDecoder::Next next = video.next(at, error);
        if (next == rt::VideoDecoder::Next::Error) FUZZ_CHECK(!error.empty());
        if (next != rt::VideoDecoder::Next::Frame) break;
        video.copyFrame(picture);
        FUZZ_CHECK(picture.width == video.width() && picture.height == video.height());
        FUZZ_CHECK(picture.rgba.size() == size_t(picture.width) * size_t(picture.height) * 4);
    }
    return 0;
}
