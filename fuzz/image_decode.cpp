// Fuzz target: downloaded pictures (the cross-promotion's icons and loading pictures). Any bytes are
// decoded or refused with an error naming the source; a decoded picture has the size its header states,
// inside the limits, and one RGBA pixel per place.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "platform/image_decoder.h"
#include "platform/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    rt::ImageLimits limits;
    limits.maxSide = 512;  // a picture bigger than this is refused from its header, as a larger one is
    std::string error;
    auto header = rt::checkImage(bytes, limits, error);
    rt::Log log;
    auto texture = rt::decodeImage(bytes, "fuzz.png", log, limits);
    if (!header) FUZZ_CHECK(!texture);
    if (!texture) {
        FUZZ_CHECK(log.contains(rt::LogLevel::Error, "fuzz.png"));
        return 0;
    }
    FUZZ_CHECK(texture->width == header->width && texture->height == header->height);
    FUZZ_CHECK(texture->width > 0 && texture->width <= limits.maxSide);
    FUZZ_CHECK(texture->height > 0 && texture->height <= limits.maxSide);
    FUZZ_CHECK(texture->rgba.size() == size_t(texture->width) * size_t(texture->height) * 4);
    return 0;
}
