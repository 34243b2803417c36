// Sound through SDL2_mixer (the dummy audio driver in tests): the game's clips are real files, sources
// play, loop, mute and follow the listener's volume, and a missing clip is reported by its file name.
#include <SDL_mixer.h>

#include <filesystem>

#include "platform/audio.h"
#include "platform/window/sdl_audio.h"
#include "window_fixture.h"

namespace windowtest {
namespace {

// Plays clips through the mixer and checks the volume and number of its voices. SetUp requires an
// open sound device, and source() builds a silent source that a test starts itself. Changes to
// volume, mute or the listener are checked after a tick, while stopping and disabling are checked
// at once. A voice volume of -1 means that the source has no voice, which differs from a muted
// voice at 0.
class SoundTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (!window) return;
        ASSERT_TRUE(window->sound()) << "the sound card opened (SDL_AUDIODRIVER=dummy in tests)";
    }
    rt::AudioSource& source(const char* clip, bool loop) {
        auto& s = world.createObject(clip).addComponent<rt::AudioSource>();
        // Switched off so that the sound starts at the test's own play() and not before.
        s.playOnAwake = false;
        s.loop = loop;
        s.clip = world.audio().clip(clip);
        return s;
    }
};

TEST_F(SoundTest, TheGamesSoundsAreRealFiles) {
    for (const char* name : {"engine", "siren", "click", "crash", "door", "typing"}) {
        rt::AudioClip clip = world.audio().clip(name);
        ASSERT_FALSE(clip->path.empty()) << name;
        // Decoded by the mixer itself, which shows that the file is readable and not merely
        // present. The chunk belongs to the caller and is freed below.
        Mix_Chunk* chunk = Mix_LoadWAV(clip->path.c_str());
        ASSERT_TRUE(chunk) << name << ": " << Mix_GetError();
        EXPECT_GT(chunk->alen, 1000u) << name;
        Mix_FreeChunk(chunk);
        EXPECT_GT(clip->length, 0.02f) << name;
        EXPECT_LT(clip->length, 3.0f) << name;
    }
}

TEST_F(SoundTest, ALoopPlaysUntilStoppedAtItsVolumeMutedAndScaledByTheListener) {
    rt::SdlAudio& card = *window->sound();
    auto& siren = source("siren", true);
    siren.volume = 0.5f;
    siren.play();
    tick();
    // SDL_mixer's full volume is 128, so a source at 0.5 gives 64. With the listener at 0.5 as
    // well it is 128 * 0.5 * 0.5 = 32.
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
    EXPECT_EQ(card.voiceVolume(siren), -1);
    siren.play();
    siren.object().setActive(false);  // a disabled source stops
    EXPECT_EQ(card.voiceVolume(siren), -1);
}

TEST_F(SoundTest, OneShotsPlayOverTheSourcesOwnSound) {
    rt::SdlAudio& card = *window->sound();
    auto& engine = source("engine", true);
    engine.play();
    // Counted once the engine is running, so the difference afterwards is the two one-shots alone.
    int before = card.playingVoices();
    engine.playOneShot(world.audio().clip("crash"));
    engine.playOneShot(world.audio().clip("door"), 0.5f);
    EXPECT_EQ(card.playingVoices(), before + 2);
    EXPECT_GE(card.voiceVolume(engine), 100) << "the engine goes on";
}

TEST_F(SoundTest, AMissingClipIsReportedByItsFileAndStaysSilent) {
    auto& s = source("no-such-sound", false);
    s.play();
    // play() on a clip without a file logs the error and takes no voice, yet the source still
    // counts as playing.
    EXPECT_TRUE(world.log().contains(rt::LogLevel::Error, "sounds/no-such-sound.wav"));
    EXPECT_EQ(window->sound()->voiceVolume(s), -1);
    EXPECT_TRUE(s.isPlaying()) << "its state still runs, as in a headless run";
}

}  // namespace
}  // namespace windowtest
