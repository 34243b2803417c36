// What a player sees: a known object where it stands, text where it is written, an image filled as far
// as its amount, the sky where nothing is, and the same frame in a screenshot.
#include <SDL_image.h>

#include <filesystem>

#include "window_fixture.h"

namespace windowtest {
namespace {

// Each test here builds a small scene in a real window, draws it with capture() and judges the
// result by the colours of its pixels or by the window's draw counters. SetUp gives all of them
// the same start: a sky colour, a sun, a static grey ground and a red box that is not static.
// pixel() and count() read the frame kept by the last capture(), so a change to the scene shows in
// the checks only after another capture(). Colours are compared with tolerances, because light,
// shadow and smoothed edges shift them.
constexpr Pixel kSky{40, 60, 200};

class RenderTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // A skip or a failed assertion in the base SetUp returns only from that function, so this
        // one has to stop by itself when no window was opened.
        if (!window) return;
        camera({0, 2, -6}, {0, 0.5f, 0}, rt::Color::rgb(kSky.r, kSky.g, kSky.b));
        light(rt::ShadowMode::Soft);
        solid("Ground", rt::meshes::plane(40, 40), {0, 0, 0}, rt::Color::rgb(120, 120, 120), true);
        // The box is 1.5 high and centred at 0.75, so it stands exactly on the ground at height 0.
        // It is left non-static, which lets the shadow test move it without touching the static
        // set.
        box = &solid("Box", rt::meshes::box({1.5f, 1.5f, 1.5f}), {0, 0.75f, 0}, rt::Color::red());
    }
    rt::SceneObject* box = nullptr;
};

TEST_F(RenderTest, TheObjectInFrontOfTheCameraIsDrawnInItsColourUnderTheSky) {
    capture();
    ASSERT_EQ(width, 1280);
    ASSERT_EQ(height, 720);
    Pixel centre = pixel(640, 380);
    // The faces are lit, so the exact red is not fixed; the check asks only that red is strong
    // while green and blue stay low.
    EXPECT_GT(centre.r, 120);
    EXPECT_LT(centre.g, 60);
    EXPECT_LT(centre.b, 60);
    EXPECT_TRUE(near(pixel(20, 20), kSky))
        << pixel(20, 20).r << "," << pixel(20, 20).g << "," << pixel(20, 20).b;
    // The ground is grey below the box.
    Pixel ground = pixel(200, 700);
    EXPECT_NEAR(ground.r, ground.g, 10);
    EXPECT_GT(ground.r, 40);

    box->setActive(false);
    capture();
    EXPECT_NEAR(pixel(640, 380).r, pixel(640, 380).g, 20) << "the box is gone: the grey ground shows";
}

TEST_F(RenderTest, TextAndAFilledImageShowWhereTheCanvasPlacesThem) {
    rt::SceneObject& c = canvas();
    rt::SceneObject& bar = element("Bar", c, {100, 100, 400, 60});
    auto& image = bar.addComponent<rt::Image>();
    image.color = rt::Color::rgb(0, 220, 0);
    image.type = rt::ImageType::Filled;
    image.fillMethod = rt::FillMethod::Horizontal;
    // The bar runs from x = 100 to 500, so half of it ends at 100 + 400 * 0.5 = 300. The samples
    // at 290 and 320 stand just on either side of that edge.
    image.fillAmount = 0.5f;
    rt::SceneObject& panel = element("Panel", c, {700, 500, 500, 160});
    panel.addComponent<rt::Image>().color = rt::Color::black();
    // The label is a child of the panel, so its {0, 0} is the panel's corner at (700, 500), and
    // its equal size centres the word in the panel.
    rt::SceneObject& label = element("Label", panel, {0, 0, 500, 160});
    auto& text = label.addComponent<rt::Text>();
    text.text = "HELLO";
    text.fontSize = 64;
    capture();

    EXPECT_TRUE(near(pixel(150, 130), {0, 220, 0}));
    EXPECT_TRUE(near(pixel(290, 130), {0, 220, 0}));
    EXPECT_FALSE(near(pixel(320, 130), {0, 220, 0}, 40)) << "past the fill amount the image is not drawn";
    EXPECT_FALSE(near(pixel(480, 130), {0, 220, 0}, 40));

    auto white = [](Pixel p) { return p.r > 200 && p.g > 200 && p.b > 200; };
    auto black = [](Pixel p) { return p.r < 20 && p.g < 20 && p.b < 20; };
    // The panel has 500 * 160 = 80000 pixels. Letters must light more than 1500 but fewer than
    // 26666 of them, and over 40000 must stay black; the grey edges of letters count as neither.
    int lit = count({700, 500, 500, 160}, white);
    EXPECT_GT(lit, 1500) << "the letters are drawn";
    EXPECT_LT(lit, 500 * 160 / 3) << "the panel around them stays black";
    EXPECT_GT(count({700, 500, 500, 160}, black), 500 * 160 / 2);
    // Centred: the left and right margins of the panel hold no letters.
    EXPECT_EQ(count({700, 500, 100, 160}, white), 0);
    EXPECT_EQ(count({1100, 500, 100, 160}, white), 0);

    // A vertical fill grows from the bottom; a radial one turns clockwise from the top.
    image.fillMethod = rt::FillMethod::Vertical;
    // The bar covers y = 100 to 160, so its lower half starts at 130: y = 150 is filled and y =
    // 108 is not.
    image.fillAmount = 0.5f;
    capture();
    EXPECT_TRUE(near(pixel(300, 150), {0, 220, 0}));
    EXPECT_FALSE(near(pixel(300, 108), {0, 220, 0}, 40));
    // The bar becomes a square from 100 to 300 with its centre at (200, 200). A quarter turn from
    // the top covers x 200 to 300 and y 100 to 200, so of the three samples only (250, 150) lies
    // in it.
    bar.getComponent<rt::RectTransform>()->sizeDelta = {200, 200};
    image.fillMethod = rt::FillMethod::Radial360;
    image.fillAmount = 0.25f;
    capture();
    EXPECT_TRUE(near(pixel(250, 150), {0, 220, 0})) << "the upper right quarter";
    EXPECT_FALSE(near(pixel(150, 150), {0, 220, 0}, 40));
    EXPECT_FALSE(near(pixel(250, 250), {0, 220, 0}, 40));

    // A canvas group fades everything under it.
    panel.addComponent<rt::CanvasGroup>().alpha = 0;
    capture();
    // The group sits on the panel and the letters on its child, so a count of zero shows that the
    // fade reaches down the hierarchy.
    EXPECT_EQ(count({700, 500, 500, 160}, white), 0);
}

TEST_F(RenderTest, AHigherSortingOrderDrawsOnTopWhateverTheSceneOrder) {
    // The canvas with the higher order is created first on purpose: if creation order decided, the
    // later one would cover it and the check at (200, 200) would fail.
    rt::SceneObject& ad = canvas(100);
    element("Ad", ad, {0, 0, 400, 400}).addComponent<rt::Image>().color = rt::Color::rgb(255, 0, 255);
    rt::SceneObject& hud = canvas(0);
    element("Hud", hud, {0, 0, 600, 600}).addComponent<rt::Image>().color = rt::Color::rgb(0, 255, 0);
    capture();
    EXPECT_TRUE(near(pixel(200, 200), {255, 0, 255}));
    // This point lies outside the 400 by 400 image but inside the 600 by 600 one, which proves
    // that the lower canvas is drawn at all.
    EXPECT_TRUE(near(pixel(500, 500), {0, 255, 0}));
}

TEST_F(RenderTest, AMaskCutsWhatIsDrawnUnderItToItsRectangle) {
    rt::SceneObject& ui = canvas();
    rt::SceneObject& view = element("View", ui, {100, 100, 300, 200});
    view.addComponent<rt::RectMask>();
    // Placed relative to the view, this image spans x 0 to 600 and y 150 to 250 on the screen. The
    // view spans x 100 to 400, so exactly 300 * 100 pixels of it may remain.
    element("Wide", view, {-100, 50, 600, 100}).addComponent<rt::Image>().color = rt::Color::rgb(255, 0, 255);
    rt::SceneObject& outside = element("Outside", ui, {500, 100, 100, 100});
    outside.addComponent<rt::Image>().color = rt::Color::rgb(0, 255, 0);
    capture();
    auto magenta = [](Pixel p) { return near(p, {255, 0, 255}); };
    EXPECT_EQ(count({100, 150, 300, 100}, magenta), 300 * 100) << "inside the view";
    // Both strips beside the view lie within the image's own rectangle, so they would be magenta
    // if the mask did not cut it.
    EXPECT_EQ(count({0, 150, 100, 100}, magenta), 0) << "left of the view";
    EXPECT_EQ(count({400, 150, 100, 100}, magenta), 0) << "right of the view";
    EXPECT_TRUE(near(pixel(550, 150), {0, 255, 0})) << "what is not under the mask is drawn whole";
}

TEST_F(RenderTest, SpritesInTheWorldAndScreenTexturesDraw) {
    rt::SceneObject& marker = world.createObject("Marker");
    marker.transform().localPosition = {0, 2.6f, 0};
    auto& sprite = marker.addComponent<rt::SpriteRenderer>();
    sprite.color = rt::Color::rgb(255, 255, 0);
    sprite.size = {1, 0.5f};
    auto& overlay = world.createObject("Overlay").addComponent<rt::ScreenTexture>();
    overlay.color = rt::Color::rgb(0, 255, 255);
    overlay.pixelInset = {1000, 600, 100, 50};
    capture();
    EXPECT_TRUE(near(pixel(1050, 625), {0, 255, 255}));
    // The camera aims at height 0.5 and the sprite hangs at 2.6, so it lands in the upper half of
    // the screen. Only that half is counted, which leaves its exact place open.
    EXPECT_EQ(count({0, 0, 1280, 360}, [](Pixel p) { return p.r > 200 && p.g > 200 && p.b < 60; }) > 2000,
              true)
        << "the yellow sprite above the box";
}

TEST_F(RenderTest, ANoticeShowsAsAToastForAboutTwoSeconds) {
    world.device().showNotice("No Internet Connection");
    tick();
    capture();
    auto light = [](Pixel p) { return p.r > 200 && p.g > 200 && p.b > 200; };
    rt::Rect band{340, 560, 600, 110};
    int letters = count(band, light);
    EXPECT_GT(letters, 800) << "white words on the toast";
    EXPECT_GT(count(band, [](Pixel p) { return p.r < 70 && p.g < 70 && p.b < 70; }), 5000) << "its dark box";
    // With the tick before the first capture this makes 131 frames of 1/60 s, about 2.18 s, just
    // past the two seconds a notice may stay.
    tick(130);
    capture();
    EXPECT_EQ(count(band, light), 0) << "gone after two seconds";
}

TEST_F(RenderTest, AScreenshotHoldsTheFrameAsAPng) {
    capture();
    // The process id keeps two runs at the same time from writing into, or removing, each other's
    // folder.
    auto dir = std::filesystem::temp_directory_path() / ("gh-window-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string path = (dir / "frame.png").string();
    std::string error;
    ASSERT_TRUE(window->screenshot(world, path, error)) << error;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_TRUE(loaded);
    // The loaded surface may have another pixel layout. RGBA32 puts the bytes in the order red,
    // green, blue, alpha on every platform, which at() relies on. The conversion makes a new
    // surface, so the loaded one can be freed at once.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    EXPECT_EQ(rgba->w, 1280);
    EXPECT_EQ(rgba->h, 720);
    auto at = [&](int x, int y) {
        // Rows are stepped by the surface's pitch, its length of a row in bytes, since a row may
        // be padded beyond width * 4.
        auto* p = static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return Pixel{p[0], p[1], p[2]};
    };
    // Nothing ticks or moves between the capture and the screenshot, so the file must match the
    // kept frame almost exactly.
    EXPECT_TRUE(near(at(640, 380), pixel(640, 380), 2));
    EXPECT_TRUE(near(at(20, 20), kSky));
    SDL_FreeSurface(rgba);

    // A path that cannot be written must give false and an error naming the path, and must not
    // create the missing folder as a side effect.
    EXPECT_FALSE(window->screenshot(world, (dir / "no-such-folder" / "frame.png").string(), error));
    EXPECT_NE(error.find("no-such-folder"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(dir / "no-such-folder"));
    std::filesystem::remove_all(dir);
}

TEST_F(RenderTest, ShadowsDarkenTheGroundBesideTheBoxOnlyWhenSwitchedOn) {
    // The sun shines from the right, so the box's shadow falls on the ground to its left.
    auto& sun =
        static_cast<rt::DirectionalLight&>(*world.findComponent(rt::classInfoOf<rt::DirectionalLight>()));
    sun.transform().localRotation = rt::Quat::euler(40, -90, 0);
    // The loops in shaded() walk this same area, x 380 to 580 and y 330 to 450, so a change to one
    // needs the same change to the other.
    rt::Rect left{380, 330, 200, 120};
    sun.shadows = rt::ShadowMode::None;
    capture();
    // This has to be a copy: the next capture() replaces pixels, and the frame without shadows is
    // the reference for all later comparisons.
    std::vector<uint8_t> open = pixels;
    auto darker = [&](Pixel p, int x, int y) {
        // The same index as in pixel(), four bytes a pixel: at width 1280, the point (380, 330)
        // starts at (330 * 1280 + 380) * 4 = 1691120, its red byte.
        size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        // The margin of 30 ignores small differences in shading: where the open ground has red
        // 110, a pixel counts as shaded only below 80.
        return p.r + 30 < open[at];
    };
    auto shaded = [&] {
        int n = 0;
        for (int y = 330; y < 450; ++y)
            for (int x = 380; x < 580; ++x) n += darker(pixel(x, y), x, y) ? 1 : 0;
        return n;
    };
    for (rt::ShadowMode mode : {rt::ShadowMode::Hard, rt::ShadowMode::Soft}) {
        sun.shadows = mode;
        capture();
        EXPECT_GT(shaded(), 2000) << "mode " << static_cast<int>(mode);
    }
    sun.shadows = rt::ShadowMode::None;
    capture();
    EXPECT_EQ(shaded(), 0);
    // If the box reached into the region, changes on its own faces could be counted as shadow on
    // the ground.
    EXPECT_EQ(count(left, [](Pixel p) { return p.r > 150 && p.g < 60; }), 0)
        << "the box itself is not in the region";
}

TEST_F(RenderTest, PostProcessingIsDrawnOnlyWhileItsComponentIsOn) {
    auto& effect = world.findWithTag("MainCamera")->addComponent<rt::PostProcessing>();
    effect.vignette = 1;
    effect.bloom = 0;
    effect.saturation = 1;
    capture();
    Pixel withEffect = pixel(4, 4);
    effect.setEnabled(false);
    capture();
    Pixel without = pixel(4, 4);
    EXPECT_TRUE(near(without, kSky));
    // Blue is the sky's strongest channel, so darkening shows most there: from 200 it must fall
    // below 160.
    EXPECT_LT(withEffect.b + 40, without.b) << "the vignette darkens the corner";
}

TEST_F(RenderTest, ACornerCameraDrawsOnlyInsideItsViewportAndOnlyTheLayersItsMaskNames) {
    // A map over the box, in the top-left quarter of the screen, that also sees a mark on layer 5.
    rt::SceneObject& mark =
        solid("Map Mark", rt::meshes::box({4, 0.2f, 4}), {0, 3, 0}, rt::Color::rgb(0, 230, 0), true);
    mark.getComponent<rt::MeshRenderer>()->layer = 5;
    // The mask has one bit for each layer. Clearing only bit 5 hides the mark from the main camera
    // and leaves it every other layer.
    world.findWithTag("MainCamera")->getComponent<rt::Camera>()->cullingMask = ~(1u << 5);
    mapCamera({0, 0, 0.5f, 0.5f});
    capture();

    auto green = [](Pixel p) { return p.g > 150 && p.r < 80 && p.b < 80; };
    // The map fills x 0 to 640 and y 0 to 360, so its middle is (320, 180), which is also the
    // middle of this region.
    EXPECT_GT(count({220, 130, 200, 100}, green), 1000)
        << "the map shows its mark in the middle of its corner";
    EXPECT_EQ(count({640, 0, 640, 720}, green), 0) << "the main camera does not draw the map's layer";
    EXPECT_FALSE(near(pixel(20, 20), kSky))
        << "the map looks down on the ground, where the main view shows sky";
    EXPECT_TRUE(near(pixel(1260, 20), kSky)) << "outside the corner the main view stays";
    // The mark's shadow may fall on part of it: red, lit or shaded.
    EXPECT_GT(count({600, 340, 80, 80}, [](Pixel p) { return p.r > 90 && p.g < 40 && p.b < 40; }), 5000)
        << "the main view still shows the red box";
}

TEST_F(RenderTest, StaticShapesOfOneLookDrawInOneCallEachInItsOwnColourAndPlace) {
    // A row of boxes in two colours, one of them mirrored, all static: with the ground, one look.
    const rt::Color colours[] = {rt::Color::rgb(0, 230, 0), rt::Color::rgb(230, 230, 0)};
    for (int i = 0; i < 6; ++i) {
        rt::SceneObject& o = solid("Block", rt::meshes::box({0.6f, 0.6f, 0.6f}),
                                   {static_cast<float>(i) - 2.5f, 2.2f, 0}, colours[i % 2], true);
        // A negative scale reverses the winding of the triangles, so culling would hide the outer
        // faces unless the renderer allows for it. Box 3 is a yellow one, which is why the yellow
        // count below depends on it.
        if (i == 3) o.transform().localScale = {-1, 1, 1};
    }
    box->setActive(false);
    capture();
    int calls = window->stats().drawCalls;
    auto green = [](Pixel p) { return p.g > 120 && p.r < 80 && p.b < 80; };
    auto yellow = [](Pixel p) { return p.r > 120 && p.g > 120 && p.b < 80; };
    int greens = count({0, 0, 1280, 360}, green), yellows = count({0, 0, 1280, 360}, yellow);
    EXPECT_GT(greens, 3000);
    EXPECT_GT(yellows, 3000) << "the mirrored box shows its faces too";
    // Three boxes of each colour should cover about the same area. One missing box would take away
    // about a third, more than the quarter allowed here.
    EXPECT_NEAR(greens, yellows, greens / 4);
    EXPECT_GT(count({0, 0, 640, 360}, green), 0) << "a green box stands left of the middle";

    // Six more of the same look cost no more calls.
    for (int i = 0; i < 6; ++i)
        solid("Block", rt::meshes::box({0.6f, 0.6f, 0.6f}), {static_cast<float>(i) - 2.5f, 3.2f, 0},
              colours[i % 2], true);
    capture();
    EXPECT_EQ(window->stats().drawCalls, calls);
    EXPECT_GT(count({0, 0, 1280, 360}, green), greens);
}

TEST_F(RenderTest, StaticShadowsAreDrawnAgainOnlyWhenTheLightsSquareMovesOrTheStaticObjectsChange) {
    capture();
    // The counter runs on from frame to frame, so the checks below compare it with this starting
    // value.
    int drawn = window->stats().stillShadowDraws;
    for (int i = 0; i < 5; ++i) {
        box->transform().localPosition = {static_cast<float>(i) * 0.1f, 0.75f,
                                          0};  // what moves is drawn anew
        capture();
    }
    EXPECT_EQ(window->stats().stillShadowDraws, drawn);
    rt::Transform& eye = world.findWithTag("MainCamera")->transform();
    eye.localPosition = eye.localPosition + rt::Vec3{0.2f, 0, 0};
    capture();
    EXPECT_EQ(window->stats().stillShadowDraws, drawn) << "a small step of the camera keeps the square";
    eye.localPosition = eye.localPosition + rt::Vec3{30, 0, 0};
    capture();
    EXPECT_EQ(window->stats().stillShadowDraws, drawn + 1);
    // The camera stays where it was for the capture before, so only the new static object can
    // account for the second redraw.
    solid("Wall", rt::meshes::box({1, 2, 1}), {30, 1, 0}, rt::Color::white(), true);
    capture();
    EXPECT_EQ(window->stats().stillShadowDraws, drawn + 2);
}

TEST_F(RenderTest, AMapDrawsTheStaticObjectsFromAPictureTakenOnceAndWhatMovesOverIt) {
    // A marking on the ground, where the picture lies: it shows at its own size.
    rt::SceneObject& mark =
        solid("Map Mark", rt::meshes::box({4, 0.2f, 4}), {0, 0.1f, 0}, rt::Color::rgb(0, 230, 0), true);
    // Without lighting the mark and the car keep their plain colours, so sun and shadow cannot
    // move pixels across the limits in green and blue.
    mark.getComponent<rt::MeshRenderer>()->material.unlit = true;
    rt::SceneObject& car = solid("Car", rt::meshes::box({2, 1, 2}), {6, 0.5f, 0}, rt::Color::rgb(0, 0, 230));
    car.getComponent<rt::MeshRenderer>()->material.unlit = true;
    rt::Camera& cam = mapCamera({0, 0, 0.5f, 0.5f});
    auto green = [](Pixel p) { return p.g > 150 && p.r < 80 && p.b < 80; };
    auto blue = [](Pixel p) { return p.b > 150 && p.r < 80 && p.g < 80; };
    capture();
    int drawnGreen = count({0, 0, 640, 360}, green), drawnBlue = count({0, 0, 640, 360}, blue);
    int drawnCalls = window->stats().drawCalls;

    cam.staticPicture = true;
    cam.staticPictureHeight = 0;
    capture();
    // The counts and calls below come from the second frame, so work done once to take the picture
    // does not enter the comparison.
    capture();
    EXPECT_NEAR(count({0, 0, 640, 360}, green), drawnGreen, drawnGreen / 10 + 50)
        << "the mark is in the picture, where the camera drew it";
    EXPECT_GT(count({0, 0, 640, 360}, blue), drawnBlue / 2) << "the moving box is drawn over the picture";
    EXPECT_LT(window->stats().drawCalls, drawnCalls) << "the picture is one call for every static look";

    car.transform().localPosition = {-6, 0.5f, 0};
    capture();
    EXPECT_GT(count({0, 0, 320, 360}, blue), drawnBlue / 2) << "it follows the box to the other side";
    // If the car had been drawn into the picture, a blue copy would stay behind in the right half
    // after it moved.
    EXPECT_EQ(count({320, 0, 320, 360}, blue), 0);
}

}  // namespace
}  // namespace windowtest
