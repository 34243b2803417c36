// PNG and JPEG decoding of files from outside: real pictures decode to their pixels; anything else,
// and a header that claims too much, is an error in the log and no texture.
#include <gtest/gtest.h>

#include <string>

#include "platform/data_files.h"
#include "platform/image_decoder.h"
#include "platform/log.h"
#include "support/repository_paths.h"

namespace {

std::string asset(const std::string& name) {
    std::string error;
    return rt::readCappedFile(test_support::assetDir() + "/" + name, 8 << 20, error).value_or("");
}

// A PNG signature and an IHDR chunk for the size (its CRC left zero), and nothing after it.
std::string pngHeader(uint32_t w, uint32_t h) {
    std::string out("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xff);
    return out + std::string("\x08\x06\0\0\0\0\0\0\0", 9);
}

TEST(ImageDecoder, APngAndAJpegDecodeToTheirPixels) {
    rt::Log log;
    std::shared_ptr<rt::Texture> icon = rt::decodeImage(asset("promo/media/icon0.png"), "icon0.png", log);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->width, 256);
    EXPECT_EQ(icon->height, 256);
    ASSERT_EQ(icon->rgba.size(), 256u * 256u * 4u);
    // The icon's red background (0xc0392b), opaque.
    EXPECT_NEAR(icon->rgba[0], 0xc0, 2);
    EXPECT_NEAR(icon->rgba[1], 0x39, 2);
    EXPECT_NEAR(icon->rgba[2], 0x2b, 2);
    EXPECT_EQ(icon->rgba[3], 255);

    std::shared_ptr<rt::Texture> picture =
        rt::loadImageFile(test_support::assetDir() + "/promo/media/loading0.jpg", log);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 960);
    EXPECT_EQ(picture->height, 540);
    EXPECT_FALSE(log.contains(rt::LogLevel::Error, ""));
}

TEST(ImageDecoder, WhatIsNoPictureOrTooLargeIsRefusedWithAReason) {
    std::string png = asset("promo/media/icon0.png");
    std::string jpeg = asset("promo/media/loading0.jpg");
    struct Case {
        const char* what;
        std::string bytes;
        const char* error;
    };
    const Case cases[] = {
        {"garbage", "\x01\x02 not a picture at all", "neither a PNG nor a JPEG"},
        {"empty", "", "neither a PNG nor a JPEG"},
        {"a GIF", "GIF89a\x01\x00\x01\x00", "neither a PNG nor a JPEG"},
        {"a PNG claiming 100000x100000", pngHeader(100000, 100000), "100000x100000 pixels, larger than 4096"},
        {"a PNG claiming 5000x10", pngHeader(5000, 10), "larger than 4096"},
        {"a PNG of no pixels", pngHeader(0, 10), "a PNG of 0x10 pixels"},
        // A few kilobytes can state a picture of 64 MiB of pixels: refused from the header, undecoded.
        {"a PNG claiming 4096x4096", pngHeader(4096, 4096),
         "4096x4096 pixels, more than 4194304 pixels in all"},
        {"a PNG claiming 2049x2048", pngHeader(2049, 2048), "more than 4194304 pixels in all"},
        {"a truncated PNG", png.substr(0, png.size() / 2), "past the end of the file"},
        {"a PNG cut inside a chunk's length", pngHeader(16, 16) + std::string("\0\0", 2),
         "a PNG cut short inside a chunk"},
        // A chunk claiming almost 2 GB in a file of a few bytes: refused before the decoder reads it.
        {"a PNG chunk longer than the file", pngHeader(16, 16) + std::string("\x73\0\0\x09pHYs\0\0\0\0", 12),
         "a PNG chunk of 1929379849 bytes, past the end of the file"},
        {"a PNG header and no data", pngHeader(16, 16), "does not decode"},
        {"a JPEG without its frame", jpeg.substr(0, 20), "a JPEG without a frame header"},
    };
    for (const Case& c : cases) {
        rt::Log log;
        EXPECT_FALSE(rt::decodeImage(c.bytes, c.what, log)) << c.what;
        EXPECT_TRUE(log.contains(rt::LogLevel::Error, c.error))
            << c.what << ": " << (log.lines().empty() ? "" : log.lines().back().text);
    }
    rt::Log log;
    EXPECT_FALSE(rt::loadImageFile("/nowhere/icon.png", log));
    EXPECT_TRUE(log.contains(rt::LogLevel::Error, "Image /nowhere/icon.png is not read"));
}

TEST(ImageDecoder, TheHeaderTellsTheSizeBeforeAnyDecoding) {
    std::string error;
    auto png = rt::readImageHeader(pngHeader(640, 360), error);
    ASSERT_TRUE(png);
    EXPECT_EQ(png->format, rt::ImageFormat::Png);
    EXPECT_EQ(png->width, 640);
    // The largest picture within the budget passes the header's check.
    EXPECT_TRUE(rt::checkImage(pngHeader(2048, 2048), {}, error)) << error;
    auto jpeg = rt::readImageHeader(asset("promo/media/loading1.jpg"), error);
    ASSERT_TRUE(jpeg) << error;
    EXPECT_EQ(jpeg->format, rt::ImageFormat::Jpeg);
    EXPECT_EQ(jpeg->width, 960);
    EXPECT_EQ(jpeg->height, 540);
}

}  // namespace
