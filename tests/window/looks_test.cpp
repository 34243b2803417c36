// The looks a player notices: a model's unpainted parts keep their colour under any paint, lamps glow,
// faces turned to the camera are lit, the sky blends smoothly from horizon to zenith, a façade repeats
// whole windows over any wall, and text keeps a rim that reads on any background.
#include <cmath>

#include "platform/mesh_assets.h"
#include "platform/scene_object.h"
#include "window_fixture.h"

namespace windowtest {
namespace {

constexpr Pixel kSky{40, 60, 200};

class LooksTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (!window) return;
        cameraObject = &camera({0, 2, -6}, {0, 0.5f, 0}, rt::Color::rgb(kSky.r, kSky.g, kSky.b));
        sun = &light(rt::ShadowMode::None);
    }
    rt::MeshPtr model(const char* json) {
        auto mesh = std::make_shared<rt::Mesh>();
        std::string error;
        EXPECT_TRUE(rt::parseMeshDocument(json, *mesh, error)) << error;
        return mesh;
    }
    // Where a point of the world shows on the screen.
    Pixel at(rt::Vec3 p) {
        rt::Vec3 s = cameraObject->getComponent<rt::Camera>()->worldToScreenPoint(p);
        return pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    rt::DirectionalLight& sunLight() { return *sun->getComponent<rt::DirectionalLight>(); }
    rt::SceneObject* cameraObject = nullptr;
    rt::SceneObject* sun = nullptr;
};

std::string str(Pixel p) {
    return std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b);
}

TEST_F(LooksTest, TheUnpaintedCrossKeepsItsRedOnEveryPaintWhileTheBodyTakesThePaint) {
    // A white body with a red cross on its face, as the ambulances are made.
    rt::MeshPtr ambulance = model(R"({"parts": [
        {"shape": "box", "size": [3, 2, 0.5], "at": [0, 1, 0], "color": "#f4f4f4"},
        {"shape": "box", "size": [0.9, 0.3, 0.1], "at": [0, 1, -0.28], "color": "#d21f1f", "paint": false},
        {"shape": "box", "size": [0.3, 0.9, 0.1], "at": [0, 1, -0.28], "color": "#d21f1f", "paint": false}]})");
    rt::SceneObject& car = solid("Ambulance", ambulance, {0, 0, 0}, rt::Color::white());
    sun->transform().localRotation = rt::Quat::euler(30, 0, 0);  // from behind the camera, onto the face
    const struct {
        const char* name;
        rt::Color paint;
    } paints[] = {{"yellow", rt::Color::rgb(255, 206, 64)},
                  {"green", rt::Color::rgb(64, 150, 86)},
                  {"blue", rt::Color::rgb(56, 78, 132)}};
    for (const auto& p : paints) {
        SCOPED_TRACE(p.name);
        car.getComponent<rt::MeshRenderer>()->material.color = p.paint;
        capture();
        Pixel cross = at({0, 1, -0.34f});
        Pixel body = at({1.2f, 1.6f, -0.26f});
        EXPECT_GT(cross.r, 110) << str(cross);
        EXPECT_GT(cross.r, 3 * cross.g) << "red, not " << str(cross);
        EXPECT_GT(cross.r, 3 * cross.b) << "red, not " << str(cross);
        // The body shows the paint's own balance of colours.
        float paintRatio = p.paint.g / std::max(p.paint.b, 0.01f);
        float bodyRatio = static_cast<float>(body.g) / std::max(body.b, 1);
        EXPECT_NEAR(bodyRatio, paintRatio, paintRatio * 0.3f) << str(body);
    }
}

TEST_F(LooksTest, AGlowingPartShinesWhereTheSameColourUnlitIsDark) {
    rt::MeshPtr lamps = model(R"({"parts": [
        {"shape": "box", "size": [1, 1, 0.2], "at": [-1, 1, 0], "color": "#806020"},
        {"shape": "box", "size": [1, 1, 0.2], "at": [1, 1, 0], "color": "#806020", "glow": 1}]})");
    solid("Lamps", lamps, {0, 0, 0}, rt::Color::white());
    sunLight().intensity = 0;  // night: only the dim ambient light
    sunLight().ambient = rt::Color::rgb(40, 40, 40);
    capture();
    Pixel dark = at({-1, 1, -0.11f}), lit = at({1, 1, -0.11f});
    EXPECT_LT(dark.r, 40) << str(dark);
    EXPECT_GT(lit.r, 120) << str(lit);
}

TEST_F(LooksTest, FacesTurnedToTheCameraAreLitByTheViewFillWithTheSunBehindThem) {
    solid("Back", rt::meshes::box({2, 2, 0.2f}), {0, 1, 0}, rt::Color::white());
    sun->transform().localRotation = rt::Quat::euler(30, 180, 0);  // shining towards the camera
    sunLight().ambient = rt::Color::rgb(60, 60, 60);
    sunLight().viewFill = 0;
    capture();
    Pixel shaded = at({0, 1, -0.11f});
    sunLight().viewFill = 0.5f;
    capture();
    Pixel filled = at({0, 1, -0.11f});
    EXPECT_GT(filled.r, shaded.r + 60) << str(shaded) << " then " << str(filled);
}

TEST_F(LooksTest, TheSkyBlendsFromTheHorizonToTheZenithWithoutBands) {
    cameraObject->transform().localPosition = {0, 1, 0};
    cameraObject->transform().localRotation = rt::Quat::euler(-30, 0, 0);  // the bottom row on the horizon
    auto& sky = cameraObject->addComponent<rt::Sky>();
    sky.zenith = rt::Color::rgb(40, 60, 140);
    sky.horizon = rt::Color::rgb(250, 170, 110);
    sky.sunGlowStrength = 0;
    capture();
    Pixel top = pixel(640, 2), bottom = pixel(640, height - 2);
    EXPECT_LT(top.r, bottom.r - 60) << "deep blue above, warm below: " << str(top) << " / " << str(bottom);
    EXPECT_GT(top.b, top.r);
    int largestStep = 0;
    for (int y = 1; y < height; ++y) {
        Pixel a = pixel(640, y - 1), b = pixel(640, y);
        largestStep = std::max({largestStep, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    }
    EXPECT_LE(largestStep, 6) << "a smooth blend, row to row";
    sky.setEnabled(false);
    capture();
    EXPECT_TRUE(near(pixel(640, 2), kSky)) << "without its sky the camera clears to its colour";
}

TEST_F(LooksTest, AFacadeRepeatsWholeWindowsOverAnyWall) {
    // A texture of one bay: a dark window in a light wall. Tiled every 4 m, a wall 12 m wide and
    // 7 m high shows three windows across and two floors up, each as wide as a third of the wall.
    rt::SceneObject& wall = solid("Wall", rt::meshes::box(), {0, 3.5f, 14}, rt::Color::white());
    wall.transform().localScale = {12, 7, 1};
    auto& material = wall.getComponent<rt::MeshRenderer>()->material;
    material.texture = "facade_office";
    material.tileSize = {4, 3.5f};
    cameraObject->transform().localPosition = {0, 3.5f, 0};
    cameraObject->transform().localRotation = rt::Quat::identity();
    sunLight().ambient = rt::Color::rgb(255, 255, 255);
    capture();
    // Across the wall's middle floor line of windows, count the dark runs: one per window.
    auto darkRuns = [&](float y) {
        int runs = 0;
        bool inDark = false;
        for (float x = -5.9f; x < 5.9f; x += 0.02f) {
            Pixel p = at({x, y, 13.49f});
            bool dark = p.r < 150;
            if (dark && !inDark) ++runs;
            inDark = dark;
        }
        return runs;
    };
    EXPECT_EQ(darkRuns(1.8f), 3) << "the ground floor's windows, one a bay";
    EXPECT_EQ(darkRuns(1.8f), darkRuns(5.3f)) << "the next floor up repeats them";
    EXPECT_FALSE(world.log().contains(rt::LogLevel::Error, "facade_office"));
}

TEST_F(LooksTest, OutlinedTextKeepsADarkRimOnAWhiteBackground) {
    rt::SceneObject& c = canvas();
    rt::SceneObject& panel = element("Panel", c, {100, 100, 600, 200});
    panel.addComponent<rt::Image>().color = rt::Color::white();
    rt::SceneObject& words = element("Words", panel, {0, 0, 600, 200});
    auto& text = words.addComponent<rt::Text>();
    text.text = "88 km/h";
    text.fontSize = 80;
    text.bold = true;
    text.color = rt::Color::white();
    auto dark = [](Pixel p) { return p.r < 90 && p.g < 90 && p.b < 90; };
    capture();
    EXPECT_EQ(count({100, 100, 600, 200}, dark), 0) << "white on white: nothing to read";
    text.outlineWidth = 3;
    capture();
    EXPECT_GT(count({100, 100, 600, 200}, dark), 1500) << "the rim draws round every letter";
    text.outlineWidth = 0;
    text.shadowOffset = {0, 4};
    capture();
    EXPECT_GT(count({100, 100, 600, 200}, [](Pixel p) { return p.r < 200; }), 1000) << "a shadow under them";
}

}  // namespace
}  // namespace windowtest
