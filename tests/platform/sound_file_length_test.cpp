// Sound lengths from the files' headers: the game's effects are short WAVs, its music Ogg Vorbis
// tracks of a minute and more (small enough for the browser's download); a file of neither kind or a
// missing one has no length, and a cut-off one lasts as far as its pages go.
#include "platform/sound_file_length.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/audio.h"
#include "platform/world.h"
#include "support/repository_paths.h"
#include "support/temp_folder.h"

namespace {

std::string sounds() {
    return test_support::assetDir() + "/sounds/";
}

std::string head(const std::string& path, size_t bytes) {
    std::ifstream file(path, std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return all.substr(0, bytes);
}

TEST(SoundFileLength, TheEffectsAreShortWavs) {
    struct Case {
        const char* name;
        float seconds;
    };
    for (Case c : {Case{"engine", 1.0f}, Case{"siren", 1.0f}, Case{"crash", 0.9f}, Case{"sting", 3.2f}})
        EXPECT_NEAR(rt::soundFileLength(sounds() + c.name + ".wav"), c.seconds, 0.01f) << c.name;
}

TEST(SoundFileLength, TheMusicIsOggVorbisOfAMinuteAndMoreAndSmall) {
    rt::World world;
    for (const char* name : {"menu_music", "level_music"}) {
        std::string path = sounds() + name + ".ogg";
        EXPECT_EQ(head(path, 4), "OggS") << name;
        EXPECT_FALSE(std::filesystem::exists(sounds() + name + ".wav"))
            << name << ": one file for each track";
        EXPECT_LT(std::filesystem::file_size(path), 1u << 20) << name;
        float length = rt::soundFileLength(path);
        EXPECT_GE(length, 60.0f) << name;
        EXPECT_LT(length, 180.0f) << name;
        rt::AudioClip clip = world.audio().clip(name);
        EXPECT_EQ(clip->path, world.assetDir() + "/sounds/" + name + ".ogg");
        EXPECT_FLOAT_EQ(clip->length, length) << "a silent run plays it for as long";
    }
}

TEST(SoundFileLength, AFileOfNeitherKindOrMissingHasNoneAndACutOffOneLastsAsFarAsItGoes) {
    test_support::TempFolder dir;
    std::string ogg = sounds() + "menu_music.ogg";
    struct Case {
        const char* name;
        std::string bytes;
    };
    for (const Case& c : {Case{"text.ogg", "not a sound at all"}, Case{"empty.wav", ""},
                          Case{"short.wav", "RIFF\x10\0\0\0WAVE"}, Case{"headers-only.ogg", head(ogg, 200)},
                          Case{"pages.ogg", "OggS" + std::string(40, '\0')}}) {
        EXPECT_LE(rt::soundFileLength(dir.write(c.name, c.bytes)), 0) << c.name;
    }
    EXPECT_LT(rt::soundFileLength(dir / "missing.ogg"), 0);
    float whole = rt::soundFileLength(ogg);
    float part = rt::soundFileLength(dir.write("part.ogg", head(ogg, 100000)));
    EXPECT_GT(part, 5.0f);
    EXPECT_LT(part, whole / 2);
}

}  // namespace
