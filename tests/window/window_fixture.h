// A world with a window onto it, and pixel helpers. The window needs a display: the suite runs under
// xvfb-run (see tests/CMakeLists.txt), with Mesa's software renderer.
#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/mesh.h"
#include "platform/ui.h"
#include "platform/window/game_window.h"
#include "platform/world.h"

namespace windowtest {

// Channels are copied from the captured bytes, so they run from 0 to 255; pixel() drops the fourth
// byte.
struct Pixel {
    int r, g, b;
};

// A key going down or up, put in SDL's queue as the keyboard would put it there.
inline void pushKey(Uint32 type, SDL_Keycode code) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = code;
    SDL_PushEvent(&e);
}

// Only null is checked, so either variable counts as a display even when set to an empty string.
inline bool haveDisplay() {
    return std::getenv("DISPLAY") || std::getenv("SDL_VIDEODRIVER");
}

// The suite runs once on OpenGL 3.3 core and once on OpenGL ES 3.0 (GH_TEST_GL=es).
inline rt::GlApi testApi() {
    // Unset or anything other than exactly "es" selects Desktop. The null test has to come first,
    // because a std::string can't be built from a null pointer.
    const char* api = std::getenv("GH_TEST_GL");
    return api && std::string(api) == "es" ? rt::GlApi::Es : rt::GlApi::Desktop;
}

class WindowTest : public ::testing::Test {
protected:
    explicit WindowTest(rt::WorldOptions options = {}) : world(std::move(options)) {}
    void SetUp() override {
        // The skip returns from SetUp, so no window is opened and the test body doesn't run;
        // TearDown still does, and resetting a null window is harmless.
        if (!haveDisplay()) GTEST_SKIP() << "needs a display: run under xvfb-run";
        open(windowOptions());
    }
    static rt::WindowOptions windowOptions() {
        rt::WindowOptions options;
        options.title = "window test";
        options.vsync = false;
        options.api = testApi();
        return options;
    }
    void open(const rt::WindowOptions& options) {
        // Destroys the old window first; assignment alone would create the new one while the old
        // was still alive.
        window.reset();
        std::string error;
        window = rt::GameWindow::open(world, options, error);
        // A failed assertion returns from open() only, so a test that calls it directly carries on
        // with a null window unless it checks.
        ASSERT_TRUE(window) << error;
    }
    void TearDown() override { window.reset(); }

    // Draws the frame and keeps its pixels for pixel().
    void capture() { pixels = window->capture(world, width, height); }
    Pixel pixel(int x, int y) const {
        // Rows are packed with four bytes per pixel: at width 640, pixel (10, 2) starts at (2 *
        // 640 + 10) * 4 = 5160. Nothing is bounds-checked, so capture() must come first and x and
        // y must lie inside the frame.
        size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {pixels[at], pixels[at + 1], pixels[at + 2]};
    }
    // Pixels inside a rectangle that pass a test.
    template <class F>
    int count(rt::Rect r, F&& test) const {
        int n = 0;
        // Both edges are truncated and the end is exclusive: x 10.5 with width 3.2 covers columns
        // 10 to 12.
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
                n += test(pixel(x, y)) ? 1 : 0;
        return n;
    }
    void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            ASSERT_TRUE(window->pumpEvents(world));
            // The fixed step makes simulated time depend on the frame count, not on the machine's
            // speed.
            world.tick(1.0f / 60);
        }
    }

    rt::SceneObject& camera(rt::Vec3 at, rt::Vec3 lookAt, rt::Color sky) {
        rt::SceneObject& o = world.createObject("Main Camera");
        o.setTag("MainCamera");
        o.transform().localPosition = at;
        o.transform().lookAt(lookAt);
        o.addComponent<rt::Camera>().backgroundColor = sky;
        return o;
    }
    // A map's camera 20 m above the origin looking straight down, drawn over the main view in `viewport`.
    rt::Camera& mapCamera(rt::Rect viewport) {
        rt::SceneObject& map = world.createObject("Map Camera");
        map.transform().localPosition = {0, 20, 0};
        map.transform().lookAt({0, 0, 0}, rt::Vec3::forward());
        auto& cam = map.addComponent<rt::Camera>();
        cam.depth = 1;
        cam.viewport = viewport;
        return cam;
    }
    rt::SceneObject& light(rt::ShadowMode shadows) {
        rt::SceneObject& o = world.createObject("Sun");
        o.transform().localRotation = rt::Quat::euler(60, 30, 0);
        auto& l = o.addComponent<rt::DirectionalLight>();
        l.shadows = shadows;
        l.fogDensity = 0;
        return o;
    }
    rt::SceneObject& solid(const char* name, rt::MeshPtr mesh, rt::Vec3 at, rt::Color color,
                           bool isStatic = false) {
        rt::SceneObject& o = world.createObject(name);
        o.transform().localPosition = at;
        o.addComponent<rt::MeshFilter>().mesh = std::move(mesh);
        auto& r = o.addComponent<rt::MeshRenderer>();
        r.material.color = color;
        r.isStatic = isStatic;
        return o;
    }
    rt::SceneObject& canvas(int sortingOrder = 0) {
        rt::SceneObject& o = world.createObject("Canvas");
        o.addComponent<rt::Canvas>().sortingOrder = sortingOrder;
        o.addComponent<rt::RectTransform>().stretch();
        return o;
    }
    // A UI object placed from the canvas's top-left corner, in reference canvas units.
    rt::SceneObject& element(const char* name, rt::SceneObject& parent, rt::Rect r) {
        rt::SceneObject& o = world.createObject(name, &parent);
        auto& t = o.addComponent<rt::RectTransform>();
        t.anchorMin = t.anchorMax = {0, 0};
        t.pivot = {0, 0};
        t.anchoredPosition = {r.x, r.y};
        t.sizeDelta = {r.width, r.height};
        return o;
    }

    // Declared before window, so it is destroyed after it.
    rt::World world;
    std::unique_ptr<rt::GameWindow> window;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
};

// The tolerance is inclusive and applies per channel: 200 against 212 passes, 213 fails.
inline bool near(Pixel p, Pixel q, int tolerance = 12) {
    return std::abs(p.r - q.r) <= tolerance && std::abs(p.g - q.g) <= tolerance &&
           std::abs(p.b - q.b) <= tolerance;
}

}  // namespace windowtest
