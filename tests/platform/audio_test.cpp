// The silent back end of headless runs keeps the voices a sound card would play, at their sources'
// pitches, and a clip that does not loop plays for its length at its pitch.
#include <gtest/gtest.h>

#include "platform/audio.h"
#include "platform/audio_resampler.h"
#include "platform/scene_object.h"
#include "platform/world.h"
#include "support/quiet_source.h"

namespace {

// Checks the voices of the silent back end by stepping a world frame by frame and asking each
// source for its voice's pitch, where 0 stands for no voice. One test changes the pitch of a
// playing loop, the other times clips that end by themselves.
constexpr float kFrame = 1.0f / 60.0f;

class SilentAudio : public ::testing::Test {
protected:
    rt::World world;
    rt::AudioSource& source(const char* clip, bool loop) {
        return test_support::quietSource(world, clip, loop);
    }
    void run(float seconds) {
        // Adding 0.5 rounds to the nearest whole frame: 0.2 s gives 12 ticks, and kFrame gives one
        // even if the product falls just under 1.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) world.tick(kFrame);
    }
};

TEST_F(SilentAudio, AVoiceFollowsItsSourcesPitchUntilItStops) {
    auto& engine = source("engine", true);
    EXPECT_EQ(engine.voicePitch(), 0) << "not playing";
    engine.pitch = 0.8f;
    engine.play();
    EXPECT_FLOAT_EQ(engine.voicePitch(), 0.8f);
    struct Case {
        float pitch, heard;
    };
    for (Case c : {Case{1.7f, 1.7f}, Case{0, rt::Resampler::kSlowest}, Case{9, rt::Resampler::kFastest}}) {
        engine.pitch = c.pitch;
        run(kFrame);
        EXPECT_FLOAT_EQ(engine.voicePitch(), c.heard) << c.pitch;
    }
    engine.stop();
    EXPECT_EQ(engine.voicePitch(), 0);
    engine.play();
    engine.object().setActive(false);
    EXPECT_EQ(engine.voicePitch(), 0) << "a source switched off stops";
}

TEST_F(SilentAudio, AClipThatDoesNotLoopPlaysForItsLengthAtItsPitch) {
    for (float pitch : {1.0f, 2.0f, 0.5f}) {
        auto& crash = source("crash", false);
        float lasts = crash.clip->length / pitch;
        crash.pitch = pitch;
        crash.play();
        // Stops 0.1 s short of the end, and the next run passes it by 0.1 s, which leaves room for
        // the rounding to whole frames.
        run(lasts - 0.1f);
        EXPECT_TRUE(crash.isPlaying()) << pitch;
        EXPECT_FLOAT_EQ(crash.voicePitch(), pitch);
        run(0.2f);
        EXPECT_FALSE(crash.isPlaying()) << pitch;
        EXPECT_EQ(crash.voicePitch(), 0) << pitch;
        world.destroy(crash.object());
    }
}

}  // namespace
