// Video decoding and the looping player, headless: every frame is decoded at the video's own rate, the
// player loops, and a file that is no video is an error, not a crash.
#include <gtest/gtest.h>

#include <string>

#include "platform/data_files.h"
#include "platform/driver.h"
#include "platform/video_player.h"
#include "platform/world.h"
#include "support/repository_paths.h"
#include "support/temp_folder.h"

namespace {

// Runs the decoder and the player on one short sample video and checks frame counts, timestamps,
// pixels and events. The decoder tests call open, next and copyFrame by hand. The player tests
// share a fixture in which a driver advances the world and callbacks count the events raised. The
// expected numbers, such as 75 frames of 480 by 270 pixels, belong to the sample and have to
// change with it.
const std::string kVideo = test_support::assetDir() + "/promo/media/video0.mp4";

TEST(VideoDecoder, DecodesEveryFrameOfTheSample) {
    rt::VideoDecoder decoder;
    std::string error;
    ASSERT_TRUE(decoder.open(kVideo, {}, error)) << error;
    EXPECT_EQ(decoder.width(), 480);
    EXPECT_EQ(decoder.height(), 270);
    EXPECT_DOUBLE_EQ(decoder.frameRate(), 25.0);
    int frames = 0;
    // Both start below zero, so the first frame, at 0 s, passes the strictly-greater check.
    double seconds = -1, last = -1;
    rt::Texture texture;
    // Any result but Frame ends the loop, so the count after it is what shows that the decoding
    // ran to the end.
    while (decoder.next(seconds, error) == rt::VideoDecoder::Next::Frame) {
        EXPECT_GT(seconds, last);
        last = seconds;
        if (frames++ == 0) decoder.copyFrame(texture);
    }
    EXPECT_EQ(frames, 75);
    // Frames count from 0, so the 75th starts at 74 / 25 = 2.96 s.
    EXPECT_NEAR(last, 74.0 / 25.0, 1e-6);
    EXPECT_EQ(texture.width, 480);
    ASSERT_EQ(texture.rgba.size(), 480u * 270u * 4u);
    EXPECT_EQ(texture.rgba[3], 255);
    // After the end there is no frame to show, and the texture keeps the last one.
    uint64_t version = texture.version;
    decoder.copyFrame(texture);
    EXPECT_EQ(texture.version, version);
}

// The sample with its first box's name damaged: FFmpeg would still find the movie behind it.
std::string sampleWithDamagedFirstBox() {
    std::string error;
    std::string bytes = rt::readCappedFile(kVideo, 8 << 20, error).value_or("");
    // The first four bytes of an MP4 box are its size and the next four its type, so index 5
    // spoils the type and leaves the size intact.
    if (bytes.size() > 8) bytes[5] = '\x05';
    return bytes;
}

TEST(VideoDecoder, AFileThatIsNoVideoIsRefused) {
    test_support::TempFolder folder;
    struct Case {
        std::string bytes;
        const char* error;
    };
    const Case cases[] = {
        {"\x00\x00\x00\x18"
         "ftypisom garbage after a good start",
         "not a video file"},
        {std::string(4000, '\x5a'), "not a video file"},
        {"#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:1,\nfile:///etc/passwd\n", "not a video file"},
        {"", "not a video file"},
        {sampleWithDamagedFirstBox(), "not a video file (neither an MP4 nor a WebM video)"},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::string path = folder.write("bad" + std::to_string(n++) + ".mp4", c.bytes);
        rt::VideoDecoder decoder;
        std::string error;
        EXPECT_FALSE(decoder.open(path, {}, error)) << path;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    rt::VideoLimits small;
    // Both sides of the sample are over 256, and the message has to give the size that was found.
    small.maxSide = 256;
    rt::VideoDecoder decoder;
    std::string error;
    EXPECT_FALSE(decoder.open(kVideo, small, error));
    EXPECT_NE(error.find("480x270 pixels"), std::string::npos) << error;
}

class VideoPlayerTest : public ::testing::Test {
protected:
    VideoPlayerTest() : player(world.createObject("Screen").addComponent<rt::VideoPlayer>()) {
        player.prepareCompleted.push_back([this](rt::VideoPlayer&) { ++prepared; });
        player.loopPointReached.push_back([this](rt::VideoPlayer&) { ++ended; });
        player.errorReceived.push_back([this](rt::VideoPlayer&) { ++errors; });
    }
    // The world comes first because the driver and the player refer to it: members are built in
    // this order and destroyed in reverse.
    rt::World world;
    rt::Driver driver{world};
    rt::VideoPlayer& player;
    int prepared = 0, ended = 0, errors = 0;
};

TEST_F(VideoPlayerTest, PlaysAtTheVideosOwnRateIntoItsTexture) {
    player.url = kVideo;
    player.Play();
    driver.tick();
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(player.frame(), 1);
    EXPECT_EQ(player.targetTexture->width, 480);
    uint64_t version = player.targetTexture->version;
    driver.run(1.0);
    // 25 frames a second: the first at 0, then one every 0.04 s.
    EXPECT_NEAR(player.frame(), 26, 1);
    EXPECT_GT(player.targetTexture->version, version);
    // One second of the sample's three has been played, so 3 more leave slack.
    EXPECT_TRUE(driver.runUntil([&] { return ended == 1; }, 3));
    EXPECT_EQ(player.frame(), 75);
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(VideoPlayerTest, ALoopingPlayerStartsAgainAtTheEnd) {
    player.url = kVideo;
    player.isLooping = true;
    player.Play();
    // One pass takes 3 s; the remaining 0.5 s is 12.5 frame times, so frame() stands near 13. It
    // starts over with each pass instead of growing to 88.
    driver.run(3.5);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(player.loops(), 1);
    EXPECT_NEAR(player.frame(), 13, 2);
    EXPECT_EQ(ended, 0);
}

TEST_F(VideoPlayerTest, AClipPlaysFromTheAssetsAndABadFileIsAnError) {
    player.source = rt::VideoSource::Clip;
    player.clip = rt::VideoClip{"account_promo"};
    player.Play();
    driver.run(0.5);
    EXPECT_TRUE(player.isPlaying());
    EXPECT_GT(player.frame(), 10);

    test_support::TempFolder folder;
    // The clip has raised no error by now, so the single error counted below comes from the
    // garbage file.
    player.Stop();
    player.source = rt::VideoSource::Url;
    player.url = folder.write("garbage.mp4", "garbage bytes");
    player.Play();
    driver.tick();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(world.log().contains(rt::LogLevel::Error, "garbage.mp4: not a video file"));
}

}  // namespace
