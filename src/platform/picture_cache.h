// Decoded pictures kept by file for the run, so that a picture every loading screen shows is decoded
// once, not at each screen. A file whose size or time on disk has changed since is decoded again.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace rt {

class Log;
struct Texture;

class PictureCache {
public:
    explicit PictureCache(Log& log) : log_(log) {}
    // The picture in the PNG or JPEG file at `path`; none, with an error in the log, when it cannot be
    // had (a failure is not kept: the next call tries the file again).
    std::shared_ptr<const Texture> get(const std::string& path);

private:
    struct Kept {
        uintmax_t size = 0;
        int64_t time = 0;
        std::shared_ptr<const Texture> picture;
    };
    Log& log_;
    std::unordered_map<std::string, Kept> kept_;
};

}  // namespace rt
