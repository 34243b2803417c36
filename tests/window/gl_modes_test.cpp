// One renderer on two APIs: OpenGL 3.3 core and OpenGL ES 3.0 draw the same picture, and a context
// that is lost mid-scene (as a phone loses it in the background, or a browser its WebGL context) is
// made again with everything on it, so that the next frame is the same picture.
#include <SDL.h>

#include <cmath>

#include "window_fixture.h"

namespace windowtest {
namespace {

// How far two frames of the same scene are apart.
struct Difference {
    double meanChannel = 0;  // mean absolute difference of a colour channel, 0 to 255
    double offShare = 0;     // share of pixels with a channel more than `tolerance` apart
};

Difference compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int tolerance) {
    Difference d;
    if (a.size() != b.size() || a.empty()) return {255, 1};
    size_t pixels = a.size() / 4, off = 0;
    double sum = 0;
    for (size_t p = 0; p < pixels; ++p) {
        bool far = false;
        for (size_t c = 0; c < 3; ++c) {
            int delta = std::abs(int(a[p * 4 + c]) - int(b[p * 4 + c]));
            sum += delta;
            far = far || delta > tolerance;
        }
        off += far ? 1 : 0;
    }
    d.meanChannel = sum / static_cast<double>(pixels * 3);
    d.offShare = static_cast<double>(off) / static_cast<double>(pixels);
    return d;
}

// Everything the renderer draws: soft shadows and fog, static and moving objects, a see-through one,
// a sprite, post-processing, a map camera in a corner with its own layer, and a canvas with a
// game-made image, a filled bar and text.
class GlModesTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (!window) return;
        rt::SceneObject& cam = camera({0, 3, -8}, {0, 0.5f, 0}, rt::Color::rgb(90, 140, 220));
        cam.getComponent<rt::Camera>()->cullingMask = ~(1u << 5);
        auto& post = cam.addComponent<rt::PostProcessing>();
        post.vignette = 0.6f;
        post.saturation = 1.2f;
        rt::SceneObject& sun = light(rt::ShadowMode::Soft);
        sun.getComponent<rt::DirectionalLight>()->fogDensity = 0.01f;
        solid("Ground", rt::meshes::plane(60, 60), {0, 0, 0}, rt::Color::rgb(120, 130, 110), true);
        for (int i = 0; i < 6; ++i)
            solid("Block", rt::meshes::box({1, 1 + float(i), 1}),
                  {float(i) * 2 - 5, 0.5f + float(i) * 0.5f, 4}, rt::Color::rgb(200, 180 - i * 20, 120),
                  true);
        box = &solid("Box", rt::meshes::box({1.5f, 1.5f, 1.5f}), {0, 0.75f, 0}, rt::Color::red());
        rt::SceneObject& glass = solid("Glass", rt::meshes::box({3, 2, 0.1f}), {1.5f, 1, -1.5f},
                                       rt::Color::rgb(40, 200, 255, 120));
        glass.getComponent<rt::MeshRenderer>()->material.transparent = true;
        rt::SceneObject& marker = world.createObject("Marker");
        marker.transform().localPosition = {-2, 2.5f, 0};
        auto& sprite = marker.addComponent<rt::SpriteRenderer>();
        sprite.color = rt::Color::rgb(255, 230, 0);
        sprite.size = {1, 0.6f};

        rt::SceneObject& mark =
            solid("Map Mark", rt::meshes::box({4, 0.2f, 4}), {0, 3, 0}, rt::Color::rgb(0, 230, 0), true);
        mark.getComponent<rt::MeshRenderer>()->layer = 5;
        mapCamera({0.7f, 0.05f, 0.25f, 0.3f});

        rt::SceneObject& c = canvas();
        auto checker = std::make_shared<rt::Texture>();
        checker->width = checker->height = 8;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                uint8_t v = (x + y) % 2 ? 255 : 30;
                checker->rgba.insert(checker->rgba.end(), {v, uint8_t(255 - v), 80, 255});
            }
        element("Icon", c, {40, 40, 160, 160}).addComponent<rt::Image>().sprite.texture = checker;
        auto& bar = element("Bar", c, {40, 620, 500, 40}).addComponent<rt::Image>();
        bar.color = rt::Color::rgb(250, 120, 0);
        bar.type = rt::ImageType::Filled;
        bar.fillMethod = rt::FillMethod::Horizontal;
        bar.fillAmount = 0.7f;
        auto& text = element("Label", c, {300, 40, 600, 120}).addComponent<rt::Text>();
        text.text = "GOLDEN HOUR 59s";
        text.fontSize = 56;
        tick();
    }
    rt::SceneObject* box = nullptr;
};

TEST_F(GlModesTest, OpenGl33AndOpenGlEs30DrawTheSamePicture) {
    rt::WindowOptions options = windowOptions();
    std::vector<uint8_t> frames[2];
    for (rt::GlApi api : {rt::GlApi::Desktop, rt::GlApi::Es}) {
        options.api = api;
        open(options);
        ASSERT_EQ(window->api(), api);
        EXPECT_EQ(window->glVersion().rfind("OpenGL ES", 0) == 0, api == rt::GlApi::Es)
            << window->glVersion();
        capture();
        frames[api == rt::GlApi::Es] = pixels;
    }
    Difference d = compare(frames[0], frames[1], 8);
    EXPECT_LT(d.meanChannel, 0.5) << "mean difference of a channel";
    EXPECT_LT(d.offShare, 0.002) << "share of pixels more than 8 apart";
    // The picture is the scene, not an empty frame that matches an empty frame.
    EXPECT_GT(pixel(600, 400).r, 160) << "the red box";
    EXPECT_LT(pixel(600, 400).g, 60) << "the red box";
    EXPECT_GT(count({896, 36, 320, 216}, [](Pixel p) { return p.g > 150 && p.r < 90 && p.b < 90; }), 1000)
        << "the map's mark in its corner";
}

// How a lost context comes back: a phone's system makes a new one, a browser gives the same WebGL
// context back with nothing in it.
enum class Comeback { NewContext, SameContextEmptied };

class ContextComeback : public GlModesTest, public testing::WithParamInterface<Comeback> {};

TEST_P(ContextComeback, AContextLostMidSceneIsMadeAgainAndTheNextFrameIsTheSame) {
    capture();
    std::vector<uint8_t> before = pixels;
    std::string error;
    bool back = GetParam() == Comeback::NewContext ? window->recreateContext(error) : window->rebuildGpu();
    ASSERT_TRUE(back) << error;
    EXPECT_TRUE(world.log().contains(rt::LogLevel::Info, "context was made again"));
    capture();
    Difference d = compare(before, pixels, 2);
    EXPECT_EQ(d.offShare, 0.0) << "every pixel as it was; mean difference " << d.meanChannel;
    EXPECT_EQ(window->stats().staticRebuilds, 1) << "the static batches were built anew, once";

    // The scene goes on changing after it: the new context follows what moves.
    box->transform().localPosition = {-3, 0.75f, 0};
    capture();
    EXPECT_LT(pixel(600, 400).r, 160) << "the box has moved away";
    for (const rt::LogLine& line : world.log().lines())
        EXPECT_NE(line.level, rt::LogLevel::Error) << line.text;
}

INSTANTIATE_TEST_SUITE_P(Ways, ContextComeback,
                         testing::Values(Comeback::NewContext, Comeback::SameContextEmptied),
                         [](const testing::TestParamInfo<Comeback>& way) {
                             return way.param == Comeback::NewContext ? "NewContext" : "SameContextEmptied";
                         });

TEST_F(GlModesTest, WhenNoNewContextCanBeMadeTheOldOneCarriesOn) {
    capture();
    std::vector<uint8_t> before = pixels;
    // A version no driver has: the new context is refused, as a failing driver would refuse it.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 9);
    std::string error;
    bool made = window->recreateContext(error);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    EXPECT_FALSE(made);
    EXPECT_NE(error.find("no new context"), std::string::npos) << error;
    capture();
    EXPECT_EQ(compare(before, pixels, 2).offShare, 0.0) << "the frame is drawn as before";
}

TEST(OldOpenGl, OpeningTheWindowNamesTheVersionAskedForAndOpensNothing) {
    if (!haveDisplay()) GTEST_SKIP() << "needs a display: run under xvfb-run";
    struct Case {
        rt::GlApi api;
        const char* override;
        const char* value;
        const char* named;
    };
    // Mesa offers only an older version when told to, as an old driver would.
    const Case cases[] = {{rt::GlApi::Desktop, "MESA_GL_VERSION_OVERRIDE", "3.0", "OpenGL 3.3 core"},
                          {rt::GlApi::Es, "MESA_GLES_VERSION_OVERRIDE", "2.0", "OpenGL ES 3.0"}};
    for (const Case& c : cases) {
        ::setenv(c.override, c.value, 1);
        rt::World world;
        rt::WindowOptions options;
        options.api = c.api;
        std::string error;
        auto window = rt::GameWindow::open(world, options, error);
        ::unsetenv(c.override);
        EXPECT_FALSE(window) << c.named;
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        EXPECT_EQ(world.device().screenWidth(), 1280) << "the device is left alone";
    }
}

}  // namespace
}  // namespace windowtest
