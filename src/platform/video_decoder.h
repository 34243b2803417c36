// Frames of a video file, decoded one after another into RGBA pixels (FFmpeg). Only MP4/QuickTime and
// Matroska/WebM files in the common video codecs are opened, and only as local files: a downloaded
// file can make the demuxer open nothing else. Sound is not decoded; promotion videos play muted.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/ui.h"

namespace rt {

struct VideoLimits {
    int maxSide = 4096;
};

// Whether the bytes start like an MP4/QuickTime or a Matroska/WebM file; the reason when they do not.
bool looksLikeVideoFile(std::string_view bytes, std::string& error);
// The same check of a file on disk; false with "not a video file (why)".
bool isVideoFileOnDisk(const std::string& path, std::string& error);

class VideoDecoder {
public:
    VideoDecoder();
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // False, with the reason, for a file that is not a video this decoder plays.
    bool open(const std::string& path, const VideoLimits& limits, std::string& error);
    void close();
    bool isOpen() const;

    int width() const;
    int height() const;
    // Frames a second, as the file states them (or guesses them).
    double frameRate() const;

    enum class Next { Frame, End, Error };
    // Decodes the next frame; `frameSeconds` is its time from the start of the video.
    Next next(double& frameSeconds, std::string& error);
    // The frame `next` decoded last, as pixels.
    void copyFrame(Texture& target) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace rt
