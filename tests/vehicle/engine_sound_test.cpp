// The engine loop is heard on a phone: a phone's small speaker plays little below 150 Hz, and the game
// pitches the loop down to 0.8 at idle, so most of the loop's energy must lie above 190 Hz. Driven, the
// engine's voice rises in pitch and loudness with the revolutions, and the loop as the mixer reads it
// rises with them.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/audio.h"
#include "platform/audio_resampler.h"
#include "platform/drive/vehicle_sounds.h"
#include "platform/world.h"
#include "vehicle_fixture.h"

namespace {

struct Pcm {
    int rate = 0;
    std::vector<float> samples;
};

// A 16-bit mono WAV as the sound script writes them.
Pcm readWav(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    Pcm pcm;
    auto u32 = [&](size_t at) {
        uint32_t v;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    for (size_t at = 12; at + 8 <= bytes.size();) {
        uint32_t size = u32(at + 4);
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0) pcm.rate = static_cast<int>(u32(at + 12));
        if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            for (size_t i = 0; i + 1 < size && at + 8 + i + 1 < bytes.size(); i += 2) {
                int16_t s;
                std::memcpy(&s, bytes.data() + at + 8 + i, 2);
                pcm.samples.push_back(s / 32768.0f);
            }
        }
        at += 8 + size + (size & 1);
    }
    return pcm;
}

// The share of the energy above `cutoff` hertz: through a second-order high-pass filter, run twice over
// the loop so that it has settled.
double shareAbove(const Pcm& pcm, double cutoff) {
    double k = std::tan(M_PI * cutoff / pcm.rate), q = std::sqrt(0.5);
    double norm = 1 / (1 + k / q + k * k);
    double b0 = norm, b1 = -2 * norm, b2 = norm, a1 = 2 * (k * k - 1) * norm, a2 = (1 - k / q + k * k) * norm;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0, high = 0, all = 0;
    for (int pass = 0; pass < 2; ++pass) {
        high = all = 0;
        for (float x : pcm.samples) {
            double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
            x2 = x1, x1 = x, y2 = y1, y1 = y;
            high += y * y;
            all += static_cast<double>(x) * x;
        }
    }
    return all > 0 ? high / all : 0;
}

TEST(EngineSound, MostOfItsEnergyIsWhereAPhoneSpeakerPlays) {
    rt::World world;
    rt::VehicleSounds sounds;
    Pcm engine = readWav(world.assetDir() + "/sounds/engine.wav");
    ASSERT_GT(engine.rate, 0);
    ASSERT_NEAR(engine.samples.size(), engine.rate, 2) << "a loop of one second";
    double idle = 150 / sounds.idlePitch;  // 150 Hz out of the speaker at the idle pitch
    EXPECT_GT(shareAbove(engine, idle), 0.8);
}

// Sign changes in one second of the loop as the mixer reads it at `pitch`.
int crossingsAt(const Pcm& pcm, float pitch) {
    std::vector<int16_t> sound;
    for (float s : pcm.samples) sound.push_back(static_cast<int16_t>(std::lround(s * 32767)));
    rt::Resampler reader;
    std::vector<int16_t> out(static_cast<size_t>(pcm.rate));
    reader.render(rt::PcmView{sound.data(), sound.size(), 1}, pitch, true, out.data(), out.size());
    int n = 0;
    for (size_t i = 1; i < out.size(); ++i) n += (out[i - 1] < 0) != (out[i] < 0) ? 1 : 0;
    return n;
}

class EngineVoice : public vehicle_test::VehicleWorld {};

TEST_F(EngineVoice, PitchAndLoudnessFollowTheRevsAndTheLoopIsReadFasterWithThem) {
    auto* sounds = world.find(rt::VehicleSounds::kObjectName)->getComponent<rt::VehicleSounds>();
    ASSERT_NE(sounds, nullptr);
    rt::AudioSource& engine = *sounds->engine;
    run(1);  // standing at idle
    float idlePitch = engine.voicePitch(), idleVolume = engine.volume;
    EXPECT_NEAR(idlePitch, sounds->idlePitch, 0.01f);
    world.input().press(rt::Key::Up);
    run(1.2f);
    float revvedPitch = engine.voicePitch(), revvedVolume = engine.volume;
    EXPECT_FLOAT_EQ(revvedPitch, engine.pitch) << "the voice plays at the source's pitch";
    EXPECT_GT(revvedPitch, idlePitch * 1.5f);
    EXPECT_GT(revvedVolume, idleVolume + 0.4f);
    world.input().release(rt::Key::Up);
    run(0.1f);
    EXPECT_LT(engine.volume, revvedVolume) << "off the throttle it coasts, quieter at the same revs";

    Pcm loop = readWav(world.assetDir() + "/sounds/engine.wav");
    double idle = crossingsAt(loop, idlePitch), revved = crossingsAt(loop, revvedPitch);
    EXPECT_NEAR(revved / idle, revvedPitch / idlePitch, 0.05 * revvedPitch / idlePitch);
}

}  // namespace
