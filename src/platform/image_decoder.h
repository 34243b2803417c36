// PNG and JPEG decoding of files the game did not make (downloaded icons and pictures) into a texture
// of RGBA pixels. Only those two decoders are reached; the size is read from the header first, so a
// picture that claims to be huge, or that would take more pixels than its budget, is refused before
// any memory is spent on it: a small file can state a large picture.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui.h"

namespace rt {

class Log;

enum class ImageFormat { Png, Jpeg };

struct ImageHeader {
    ImageFormat format;
    int width = 0, height = 0;
};

struct ImageLimits {
    int maxSide = 4096;
    // 2048 x 2048: 16 MiB of RGBA pixels at most for one picture.
    long long maxPixels = 4ll << 20;
    size_t maxFileBytes = 8u << 20;
};

// The format and size a PNG or JPEG header states; none, with the reason, for anything else.
std::optional<ImageHeader> readImageHeader(std::string_view bytes, std::string& error);
// Checks the header against the limits.
std::optional<ImageHeader> checkImage(std::string_view bytes, const ImageLimits& limits, std::string& error);

// The decoded pixels; none, with an error in the log naming `source`, when they cannot be had.
std::shared_ptr<Texture> decodeImage(std::string_view bytes, const std::string& source, Log& log,
                                     const ImageLimits& limits = {});
// The same for a file; a missing file is an error too.
std::shared_ptr<Texture> loadImageFile(const std::string& path, Log& log, const ImageLimits& limits = {});

}  // namespace rt
