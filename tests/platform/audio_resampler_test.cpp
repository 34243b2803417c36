// The resampler on a known tone: at a rate r a tone's pitch is r times its own (its zero crossings in a
// second scale by r), a loop runs on across its seam, a sound that does not loop ends in silence after
// 1/r of its length, and the small buffers a sound card asks for join into the same signal.
#include "platform/audio_resampler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kTone = 441;  // whole cycles in one second: the loop's seam is seamless

std::vector<int16_t> tone(int channels) {
    std::vector<int16_t> samples;
    for (int i = 0; i < kRate; ++i) {
        auto s = static_cast<int16_t>(std::lround(20000 * std::sin(2 * M_PI * kTone * i / kRate)));
        for (int c = 0; c < channels; ++c) samples.push_back(c == 0 ? s : static_cast<int16_t>(-s / 2));
    }
    return samples;
}

// Sign changes along one channel of interleaved frames.
int zeroCrossings(const std::vector<int16_t>& samples, int channels, int channel = 0) {
    int crossings = 0;
    for (size_t i = static_cast<size_t>(channels + channel); i < samples.size();
         i += static_cast<size_t>(channels)) {
        int16_t before = samples[i - static_cast<size_t>(channels)], now = samples[i];
        if ((before < 0 && now >= 0) || (before >= 0 && now < 0)) ++crossings;
    }
    return crossings;
}

TEST(Resampler, ATonesPitchFollowsTheRate) {
    std::vector<int16_t> sound = tone(1);
    rt::PcmView view{sound.data(), static_cast<size_t>(kRate), 1};
    for (float rate : {0.5f, 0.8f, 1.0f, 1.37f, 2.0f, 3.0f}) {
        rt::Resampler resampler;
        std::vector<int16_t> out(static_cast<size_t>(kRate));
        EXPECT_EQ(resampler.render(view, rate, true, out.data(), out.size()), out.size()) << rate;
        double expected = 2 * kTone * rate;  // two crossings a cycle, for one second out
        EXPECT_NEAR(zeroCrossings(out, 1), expected, 2) << "rate " << rate;
        EXPECT_FALSE(resampler.finished());
    }
}

TEST(Resampler, ASoundThatDoesNotLoopEndsInSilenceSoonerWhenFaster) {
    std::vector<int16_t> sound = tone(1);
    rt::PcmView view{sound.data(), static_cast<size_t>(kRate), 1};
    struct Case {
        float rate;
        size_t heard;
    };
    for (Case c : {Case{2.0f, kRate / 2}, Case{0.5f, kRate * 2}, Case{1.0f, kRate}}) {
        rt::Resampler resampler;
        std::vector<int16_t> out(static_cast<size_t>(kRate) * 3, 123);
        EXPECT_NEAR(static_cast<double>(resampler.render(view, c.rate, false, out.data(), out.size())),
                    static_cast<double>(c.heard), 1)
            << c.rate;
        EXPECT_TRUE(resampler.finished());
        for (size_t i = c.heard + 1; i < out.size(); ++i)
            ASSERT_EQ(out[i], 0) << "rate " << c.rate << " at " << i;
        std::vector<int16_t> after(64, 5);
        EXPECT_EQ(resampler.render(view, c.rate, false, after.data(), after.size()), 0u);
        EXPECT_EQ(after, std::vector<int16_t>(64, 0));
    }
}

TEST(Resampler, SmallBuffersJoinIntoOneSignalAndEachChannelKeepsItsOwn) {
    std::vector<int16_t> sound = tone(2);
    rt::PcmView view{sound.data(), static_cast<size_t>(kRate), 2};
    rt::Resampler whole, pieces;
    std::vector<int16_t> once(static_cast<size_t>(kRate) * 2 * 2), joined;
    whole.render(view, 1.5f, true, once.data(), once.size() / 2);
    for (size_t done = 0; done < once.size() / 2; done += 512) {
        std::vector<int16_t> piece(512 * 2);
        pieces.render(view, 1.5f, true, piece.data(), 512);
        joined.insert(joined.end(), piece.begin(), piece.end());
    }
    joined.resize(once.size());
    EXPECT_EQ(joined, once);
    // Two seconds out of a one-second loop at 1.5: three seconds of the tone on each channel.
    EXPECT_NEAR(zeroCrossings(once, 2, 0), 2 * kTone * 3, 3);
    EXPECT_NEAR(zeroCrossings(once, 2, 1), 2 * kTone * 3, 3);
    EXPECT_NEAR(whole.position(), static_cast<double>(kRate), 2) << "three seconds in, wrapped twice";
}

TEST(Resampler, RatesOutOfRangeAreHeldAtItsEnds) {
    EXPECT_FLOAT_EQ(rt::Resampler::clampRate(0), rt::Resampler::kSlowest);
    EXPECT_FLOAT_EQ(rt::Resampler::clampRate(-2), rt::Resampler::kSlowest);
    EXPECT_FLOAT_EQ(rt::Resampler::clampRate(std::nanf("")), rt::Resampler::kSlowest);
    EXPECT_FLOAT_EQ(rt::Resampler::clampRate(50), rt::Resampler::kFastest);
    EXPECT_FLOAT_EQ(rt::Resampler::clampRate(1.25f), 1.25f);
}

TEST(Resampler, AnEmptySoundIsSilence) {
    rt::Resampler resampler;
    std::vector<int16_t> out(32, 9);
    EXPECT_EQ(resampler.render(rt::PcmView{}, 1, true, out.data(), out.size()), 0u);
    EXPECT_EQ(out, std::vector<int16_t>(32, 0));
    EXPECT_TRUE(resampler.finished()) << "a voice of nothing is over at once, even as a loop";
}

}  // namespace
