/*
 * Turns PNG or JPEG bytes into a tightly packed RGBA texture in stages, stopping at the first
 * failure. loadImageFile reads a file under the byte cap and hands it to decodeImage, where
 * checkImage parses the header by hand and holds it to the limits before SDL_image sees the data.
 * The parsers share no state: they take the bytes and an error string, which is filled when they
 * return none and ends up in the log. The format found in the header picks the decoder, and the
 * size found there must match what the decoder delivers.
 */
#include "platform/image_decoder.h"

#include <SDL_image.h>

#include <cstdint>
#include <cstring>

#include "platform/data_files.h"
#include "platform/log.h"

namespace rt {

namespace {

constexpr unsigned char kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// The caller makes sure four bytes are there. Each is widened before its shift, since a top byte
// of 0x80 or more shifted by 24 would not fit an int.
uint32_t bigEndian32(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}
int bigEndian16(const unsigned char* p) {
    return int(p[0]) << 8 | int(p[1]);
}

std::optional<ImageHeader> pngHeader(const unsigned char* p, size_t n, std::string& error) {
    // The first chunk must be IHDR: length 13, then width and height.
    if (n < 24 || bigEndian32(p + 8) != 13 || std::memcmp(p + 12, "IHDR", 4) != 0) {
        error = "a PNG without its header chunk";
        return std::nullopt;
    }
    uint32_t w = bigEndian32(p + 16), h = bigEndian32(p + 20);
    // The upper bound keeps the casts to int below from turning negative.
    if (w == 0 || h == 0 || w > 0x7fffffff || h > 0x7fffffff) {
        error = "a PNG of " + std::to_string(w) + "x" + std::to_string(h) + " pixels";
        return std::nullopt;
    }
    // libpng reads a chunk's whole stated length before it checks anything, and SDL's memory stream
    // hands it nothing past the end without failing: a chunk claiming gigabytes costs minutes of CRC.
    for (size_t at = 8; at < n;) {
        // A chunk takes at least 12 bytes even without data: length, type and CRC, four each.
        if (n - at < 12) {
            error = "a PNG cut short inside a chunk";
            return std::nullopt;
        }
        uint32_t length = bigEndian32(p + at);
        // Compared by subtraction so that no sum can wrap. With n = 100 and at = 33, 55 bytes of
        // data still fit and a length of 56 is refused.
        if (length > 0x7fffffff || length > n - at - 12) {
            error = "a PNG chunk of " + std::to_string(length) + " bytes, past the end of the file";
            return std::nullopt;
        }
        if (std::memcmp(p + at + 4, "IEND", 4) == 0) break;
        // The length counts the data alone: the header chunk at 8 with its 13 bytes puts the next
        // one at 33.
        at += 12 + size_t(length);
    }
    return ImageHeader{ImageFormat::Png, int(w), int(h)};
}

bool isStartOfFrame(unsigned char marker) {
    // SOF0 to SOF15, except DHT (C4), JPG (C8) and DAC (CC), which share the range.
    return marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
}

// Hops from marker to marker until a frame header gives the size. Every break, and running out of
// bytes, ends in the error at the bottom.
std::optional<ImageHeader> jpegHeader(const unsigned char* p, size_t n, std::string& error) {
    size_t i = 2;
    while (i + 4 <= n) {
        if (p[i] != 0xff) break;
        unsigned char marker = p[i + 1];
        if (marker == 0xff) {  // fill byte
            ++i;
            continue;
        }
        // These markers stand alone, with no length field after them to skip by.
        if (marker == 0xd8 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {
            i += 2;
            continue;
        }
        if (marker == 0xd9 || marker == 0xda) break;  // the image ends, or its data starts, before a frame
        int length = bigEndian16(p + i + 2);
        // The length includes its own two bytes, so a smaller one is malformed.
        if (length < 2) break;
        if (isStartOfFrame(marker)) {
            // The width ends at i + 8, and 7 is the least length that covers the length field,
            // precision, height and width.
            if (i + 9 > n || length < 7) break;
            int h = bigEndian16(p + i + 5), w = bigEndian16(p + i + 7);
            if (w == 0 || h == 0) {
                error = "a JPEG of " + std::to_string(w) + "x" + std::to_string(h) + " pixels";
                return std::nullopt;
            }
            return ImageHeader{ImageFormat::Jpeg, w, h};
        }
        // The marker's two bytes are not in the length: a segment at 2 with length 16 leads to 20.
        i += 2 + static_cast<size_t>(length);
    }
    error = "a JPEG without a frame header";
    return std::nullopt;
}

}  // namespace

std::optional<ImageHeader> readImageHeader(std::string_view bytes, std::string& error) {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    size_t n = bytes.size();
    if (n >= sizeof kPngSignature && std::memcmp(p, kPngSignature, sizeof kPngSignature) == 0)
        return pngHeader(p, n, error);
    if (n >= 3 && p[0] == 0xff && p[1] == 0xd8 && p[2] == 0xff) return jpegHeader(p, n, error);
    error = "neither a PNG nor a JPEG";
    return std::nullopt;
}

std::optional<ImageHeader> checkImage(std::string_view bytes, const ImageLimits& limits, std::string& error) {
    if (bytes.size() > limits.maxFileBytes) {
        error = std::to_string(bytes.size()) + " bytes, more than the limit of " +
                std::to_string(limits.maxFileBytes);
        return std::nullopt;
    }
    std::optional<ImageHeader> header = readImageHeader(bytes, error);
    // When no header was read, both limit tests are skipped and the parser's own error stands.
    if (header && (header->width > limits.maxSide || header->height > limits.maxSide)) {
        error = std::to_string(header->width) + "x" + std::to_string(header->height) +
                " pixels, larger than " + std::to_string(limits.maxSide) + " on a side";
        return std::nullopt;
    }
    // Widened first, because the product of two sides can overflow an int. With the default limits
    // 4096x4096 passes the side test but is refused here: 16777216 pixels against 4194304.
    if (header && (long long)header->width * header->height > limits.maxPixels) {
        error = std::to_string(header->width) + "x" + std::to_string(header->height) + " pixels, more than " +
                std::to_string(limits.maxPixels) + " pixels in all";
        return std::nullopt;
    }
    return header;
}

std::shared_ptr<Texture> decodeImage(std::string_view bytes, const std::string& source, Log& log,
                                     const ImageLimits& limits) {
    std::string error;
    std::optional<ImageHeader> header = checkImage(bytes, limits, error);
    if (!header) {
        log.error("Image " + source + " is not decoded: " + error);
        return nullptr;
    }
    // The stream reads the caller's bytes in place, so they must stay alive until it is closed.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The decoder the header names, and no other: SDL_image's every-format loader is never reached.
    SDL_Surface* decoded = header->format == ImageFormat::Png ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
    SDL_RWclose(rw);
    SDL_Surface* rgba = decoded ? SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    // Reached when either the decoding or the conversion failed; only in the second case is there
    // a surface to free.
    if (!rgba) {
        log.error("Image " + source + " does not decode: " + SDL_GetError());
        if (decoded) SDL_FreeSurface(decoded);
        return nullptr;
    }
    SDL_FreeSurface(decoded);
    // The limits were checked against the header's size, so they vouch for nothing if the decoder
    // produced another.
    if (rgba->w != header->width || rgba->h != header->height) {
        log.error("Image " + source + " decodes to another size than its header states");
        SDL_FreeSurface(rgba);
        return nullptr;
    }
    auto texture = std::make_shared<Texture>();
    texture->width = rgba->w;
    texture->height = rgba->h;
    texture->source = source;
    texture->rgba.resize(size_t(rgba->w) * size_t(rgba->h) * 4);
    // Copied row by row because a surface's pitch may be wider than its pixels, while the texture
    // has no padding.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(texture->rgba.data() + size_t(y) * size_t(rgba->w) * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch),
                    size_t(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return texture;
}

std::shared_ptr<Texture> loadImageFile(const std::string& path, Log& log, const ImageLimits& limits) {
    std::string error;
    std::optional<std::string> bytes = readCappedFile(path, limits.maxFileBytes, error);
    if (!bytes) {
        log.error("Image " + path + " is not read: " + error);
        return nullptr;
    }
    return decodeImage(*bytes, path, log, limits);
}

}  // namespace rt
