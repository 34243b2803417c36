// What goes wrong outside the game's control: missing or broken assets. Each is a clear message
// naming the cause; the rest of the frame still draws. (An old OpenGL: gl_modes_test.cpp.)
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/mesh_assets.h"
#include "window_fixture.h"

namespace windowtest {
namespace {

// Fills a temporary folder with files that cannot be decoded, points a world's asset directory at
// it, and checks that failed loads leave errors in the log while the frame still draws. The
// folder's path comes from the process id, so the free functions and the fixture's member each
// arrive at the same path without passing it along, and test processes running side by side keep
// apart. The folder has to be filled before the base fixture receives its options, and it is
// removed when the test ends.
std::filesystem::path assetsDir() {
    return std::filesystem::temp_directory_path() / ("gh-assets-" + std::to_string(::getpid()));
}

// A folder of assets whose files are not what their names say.
std::filesystem::path brokenAssets() {
    auto dir = assetsDir();
    // The output streams below do not create folders, so without these the writes would fail
    // silently and the broken files would count as missing ones.
    for (const char* sub : {"sprites", "meshes", "fonts", "sounds"})
        std::filesystem::create_directories(dir / sub);
    // Each temporary stream closes at the end of its statement, so the files are complete on disk
    // before the path is returned.
    for (const char* file :
         {"sprites/broken.png", "meshes/broken.json", "fonts/Broken.ttf", "sounds/broken.wav"})
        std::ofstream(dir / file) << "not what the name says";
    return dir;
}

rt::WorldOptions withAssets(const std::filesystem::path& dir) {
    rt::WorldOptions o;
    o.assetDir = dir.string();
    return o;
}

class BrokenAssetsTest : public WindowTest {
protected:
    // The base class is constructed before the member `dir`, so the path has to come from the
    // function here; reading `dir` would touch an object that does not exist yet.
    BrokenAssetsTest() : WindowTest(withAssets(brokenAssets())) {}
    ~BrokenAssetsTest() override { std::filesystem::remove_all(dir); }
    bool logged(const std::string& fragment) { return world.log().contains(rt::LogLevel::Error, fragment); }
    const std::filesystem::path dir = assetsDir();
};

TEST_F(BrokenAssetsTest, EachIsReportedByItsFileAndItsObjectDrawsWithoutIt) {
    camera({0, 1, -5}, {0, 0, 0}, rt::Color::rgb(0, 0, 0));
    solid("Fine", rt::meshes::box(), {0, 0, 0}, rt::Color::rgb(0, 255, 0));
    solid("Missing", world.meshAssets().get("no-such-model"), {0, 0, 0}, rt::Color::red());
    solid("Broken", world.meshAssets().get("broken"), {0, 0, 0}, rt::Color::red());
    rt::SceneObject& c = canvas();
    auto& missing = element("Missing", c, {0, 0, 100, 100}).addComponent<rt::Image>();
    missing.sprite.name = "no/such/sprite";
    missing.color = rt::Color::rgb(0, 0, 255);
    auto& broken = element("Broken", c, {100, 0, 100, 100}).addComponent<rt::Image>();
    broken.sprite.name = "broken";
    broken.color = rt::Color::rgb(255, 255, 0);
    auto& label = element("Label", c, {300, 0, 300, 100}).addComponent<rt::Text>();
    label.text = "unseen";
    label.font = "Broken";
    auto& lost = element("Lost", c, {600, 0, 300, 100}).addComponent<rt::Text>();
    lost.text = "unseen";
    lost.font = "NoSuchFamily";
    capture();

    EXPECT_TRUE(logged(dir.string() + "/meshes/no-such-model.json"));
    EXPECT_TRUE(logged(dir.string() + "/meshes/broken.json is broken"));
    EXPECT_TRUE(logged(dir.string() + "/sprites/no/such/sprite.png"));
    EXPECT_TRUE(logged(dir.string() + "/sprites/broken.png"));
    EXPECT_TRUE(logged(dir.string() + "/fonts/Broken.ttf"));
    EXPECT_TRUE(logged("NoSuchFamily.ttf"));

    EXPECT_TRUE(near(pixel(640, 360), {0, 255, 0}, 120))
        << "the good box still draws, the broken ones add nothing";
    EXPECT_TRUE(near(pixel(50, 50), {0, 0, 255})) << "an image without its sprite keeps its colour";
    EXPECT_TRUE(near(pixel(150, 50), {255, 255, 0}));
    // The area runs from x = 300 to 900 and so covers both labels; the camera clears to black, so
    // a single lit pixel would mean a glyph was drawn.
    EXPECT_EQ(count({300, 0, 600, 100}, [](Pixel p) { return p.r + p.g + p.b > 0; }), 0)
        << "no text without a font";

    // Each is reported once, not every frame.
    size_t lines = world.log().lines().size();
    capture();
    EXPECT_EQ(world.log().lines().size(), lines);
}

TEST_F(BrokenAssetsTest, ABrokenSoundIsReportedByItsFile) {
    ASSERT_TRUE(window->sound());
    auto& s = world.createObject("Speaker").addComponent<rt::AudioSource>();
    s.playOnAwake = false;
    s.clip = world.audio().clip("broken");
    // No tick follows, so the error has to be in the log by the time play() returns.
    s.play();
    EXPECT_TRUE(logged(dir.string() + "/sounds/broken.wav could not be loaded"));
}

TEST_F(BrokenAssetsTest, GameMadePixelsOfTheWrongSizeDrawAsPlainColour) {
    auto texture = std::make_shared<rt::Texture>();
    texture->width = 64;
    texture->height = 64;
    // A 64 by 64 RGBA image needs 64 * 64 * 4 = 16384 bytes; this one has 10.
    texture->rgba.assign(10, 255);
    texture->source = "https://example.com/icon.png";
    rt::SceneObject& c = canvas();
    auto& image = element("Icon", c, {0, 0, 100, 100}).addComponent<rt::Image>();
    image.sprite.texture = texture;
    image.color = rt::Color::rgb(0, 255, 255);
    capture();
    EXPECT_TRUE(logged("https://example.com/icon.png"));
    EXPECT_TRUE(near(pixel(50, 50), {0, 255, 255}));
}

}  // namespace
}  // namespace windowtest
