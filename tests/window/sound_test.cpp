// Sound through SDL2_mixer (the dummy audio driver in tests): the game's clips are real files, sources
// play, loop, mute, follow the listener's volume and are read at their pitch, and a missing clip is
// reported by its file name.
#include <SDL_mixer.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/audio.h"
#include "platform/window/pitched_voice.h"
#include "platform/window/sdl_audio.h"
#include "support/quiet_source.h"
#include "window_fixture.h"

namespace windowtest {
namespace {

// Plays clips through the window's sound card and checks what the card reports of each voice: its
// volume, its pitch and how many are playing. Other tests decode the clip files with SDL_mixer
// directly, or run a PitchedVoice by hand on a tone made in memory. Changes to a playing source's
// volume, mute or pitch are checked after a tick(), while starting and stopping are expected to
// show at once. SetUp fails the test when the window has no sound card.
class SoundTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (!window) return;
        ASSERT_TRUE(window->sound()) << "the sound card opened (SDL_AUDIODRIVER=dummy in tests)";
    }
    rt::AudioSource& source(const char* clip, bool loop) {
        return test_support::quietSource(world, clip, loop);
    }
};

TEST_F(SoundTest, TheGamesSoundsAreRealFiles) {
    for (const char* name : {"engine", "siren", "click", "crash", "door", "typing"}) {
        rt::AudioClip clip = world.audio().clip(name);
        ASSERT_FALSE(clip->path.empty()) << name;
        Mix_Chunk* chunk = Mix_LoadWAV(clip->path.c_str());
        ASSERT_TRUE(chunk) << name << ": " << Mix_GetError();
        EXPECT_GT(chunk->alen, 1000u) << name;
        Mix_FreeChunk(chunk);
        EXPECT_GT(clip->length, 0.02f) << name;
        EXPECT_LT(clip->length, 3.0f) << name;
    }
}

TEST_F(SoundTest, TheMusicIsOggVorbisThatTheMixerDecodesInFull) {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_TRUE(Mix_QuerySpec(&rate, &format, &channels));
    for (const char* name : {"menu_music", "level_music"}) {
        rt::AudioClip clip = world.audio().clip(name);
        ASSERT_TRUE(clip->path.ends_with(".ogg")) << clip->path;
        Mix_Chunk* chunk = Mix_LoadWAV(clip->path.c_str());
        ASSERT_TRUE(chunk) << name << ": " << Mix_GetError();
        // The chunk is decoded into the card's format, so its length in bytes is divided by 2
        // bytes a sample, the channels and the rate. At 44100 Hz in stereo that is 176400 bytes a
        // second, and 60 s take 10584000 bytes.
        double seconds = chunk->alen / (2.0 * channels * rate);
        Mix_FreeChunk(chunk);
        EXPECT_GE(seconds, 60) << name;
        EXPECT_NEAR(seconds, clip->length, 0.05) << name;
    }
}

TEST_F(SoundTest, ALoopPlaysUntilStoppedAtItsVolumeMutedAndScaledByTheListener) {
    rt::SdlAudio& card = *window->sound();
    auto& siren = source("siren", true);
    siren.volume = 0.5f;
    siren.play();
    tick();
    // The mixer's full volume is 128, so a source at 0.5 gives 64, and a listener at 0.5 halves
    // that to 32.
    EXPECT_NEAR(card.voiceVolume(siren), 64, 1);
    world.audio().setListenerVolume(0.5f);
    tick();
    EXPECT_NEAR(card.voiceVolume(siren), 32, 1);
    siren.mute = true;
    tick();
    EXPECT_EQ(card.voiceVolume(siren), 0);
    siren.mute = false;
    world.audio().setListenerVolume(1);
    tick(90);  // longer than the clip: a loop goes on
    EXPECT_NEAR(card.voiceVolume(siren), 64, 1);
    siren.stop();
    // -1 means that the source has no voice, whereas a muted source keeps its voice and reports 0.
    EXPECT_EQ(card.voiceVolume(siren), -1);
    siren.play();
    siren.object().setActive(false);  // a disabled source stops
    EXPECT_EQ(card.voiceVolume(siren), -1);
}

TEST_F(SoundTest, OneShotsPlayOverTheSourcesOwnSound) {
    rt::SdlAudio& card = *window->sound();
    auto& engine = source("engine", true);
    engine.play();
    // Counted after the engine starts, so the difference below is the two one-shots alone.
    int before = card.playingVoices();
    engine.playOneShot(world.audio().clip("crash"));
    engine.playOneShot(world.audio().clip("door"), 0.5f);
    EXPECT_EQ(card.playingVoices(), before + 2);
    EXPECT_GE(card.voiceVolume(engine), 100) << "the engine goes on";
}

TEST_F(SoundTest, ASourcesVoiceIsReadAtItsPitchAsItChanges) {
    rt::SdlAudio& card = *window->sound();
    auto& engine = source("engine", true);
    engine.pitch = 1.5f;
    engine.play();
    EXPECT_FLOAT_EQ(card.voicePitch(engine), 1.5f);
    for (float pitch : {0.8f, 2.0f, 1.0f}) {
        engine.pitch = pitch;
        tick();
        EXPECT_FLOAT_EQ(card.voicePitch(engine), pitch);
    }
    engine.pitch = 40;
    tick();
    EXPECT_FLOAT_EQ(card.voicePitch(engine), rt::Resampler::kFastest) << "held in the range it plays";
    engine.stop();
    // Without a voice the pitch reads 0, not the -1 that the volume gives.
    EXPECT_EQ(card.voicePitch(engine), 0);
}

// What the sound card hears of a voice: a known tone in the mixer's own format, read at two rates.
TEST_F(SoundTest, AVoiceWritesItsSoundAtItsRate) {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_TRUE(Mix_QuerySpec(&rate, &format, &channels));
    ASSERT_EQ(format, AUDIO_S16SYS);
    const double tone = rate / 100.0;  // a hundred frames a cycle: one second holds whole cycles
    std::vector<int16_t> samples;
    // A cycle takes 100 frames, so at 44100 Hz this second holds 441 whole cycles and the loop
    // joins without a jump. Each frame repeats the value for every channel.
    for (int i = 0; i < rate; ++i)
        for (int c = 0; c < channels; ++c)
            samples.push_back(static_cast<int16_t>(std::lround(16000 * std::sin(2 * M_PI * i / 100.0))));
    // The leading 0 marks the buffer as not owned by the chunk, so samples must outlive every
    // voice that reads it. The length is in bytes, two for each sample.
    Mix_Chunk chunk{0, reinterpret_cast<Uint8*>(samples.data()), static_cast<Uint32>(samples.size() * 2),
                    128};
    // Counts sign changes in the first channel only. A sine has two in each cycle, so 441 cycles
    // give about 882, and at pitch 0.75 about 661.
    auto crossings = [&](const std::vector<int16_t>& out) {
        int n = 0;
        for (size_t i = static_cast<size_t>(channels); i < out.size(); i += static_cast<size_t>(channels))
            n += (out[i - static_cast<size_t>(channels)] < 0) != (out[i] < 0) ? 1 : 0;
        return n;
    };
    for (float pitch : {1.0f, 2.0f, 0.75f}) {
        rt::PitchedVoice voice(chunk, channels, true, pitch);
        std::vector<int16_t> out(samples.size());
        // The card asks for small buffers; a second of them.
        for (size_t at = 0; at < out.size(); at += 1024 * static_cast<size_t>(channels))
            voice.fill(out.data() + at,
                       static_cast<int>(
                           std::min<size_t>(1024 * static_cast<size_t>(channels), out.size() - at) * 2));
        EXPECT_NEAR(crossings(out), 2 * tone * pitch, 3) << "pitch " << pitch;
        EXPECT_FALSE(voice.finished());
    }
    rt::PitchedVoice once(chunk, channels, false, 2);
    // The buffer holds a full second, though the voice runs out halfway. The silence after it adds
    // no crossings, so the count is still that of the whole tone.
    std::vector<int16_t> out(samples.size());
    once.fill(out.data(), static_cast<int>(out.size() * 2));
    EXPECT_TRUE(once.finished()) << "at twice the rate, a second of sound is over in half a second";
    EXPECT_NEAR(crossings(out), 2 * tone, 2) << "all of its cycles, at twice their pitch";
}

TEST_F(SoundTest, AMissingClipIsReportedByItsFileAndStaysSilent) {
    auto& s = source("no-such-sound", false);
    s.play();
    EXPECT_TRUE(world.log().contains(rt::LogLevel::Error, "sounds/no-such-sound.wav"));
    EXPECT_EQ(window->sound()->voiceVolume(s), -1);
    EXPECT_TRUE(s.isPlaying()) << "its state still runs, as in a headless run";
}

}  // namespace
}  // namespace windowtest
