// Sizes against reference screens: the texture a MultiResElement sizes once at its start, and the
// conversions of ScreenRatioUtils, which no screen uses yet.
#include <gtest/gtest.h>

#include "platform/ui.h"
#include "platform/world.h"
#include "settings/multi_res_element.h"
#include "settings/screen_ratio_utils.h"

namespace {

using game::MultiResElement;
using game::ScreenRatioUtils;

// Checks sizes worked out against a reference screen. The MultiResElement tests set up a texture,
// let one tick start the component and compare the texture's rectangle, with Screen pairing a
// screen size with the factor expected for it. The ScreenRatioUtils test calls its conversions
// directly and compares plain numbers.
struct Screen {
    int width, height;
    float scale;
};

class MultiResElementTest : public ::testing::TestWithParam<Screen> {};

TEST_P(MultiResElementTest, TheDefaultsScaleByThePortraitHeightOrTheWidth) {
    rt::World world;
    world.device().setScreenSize(GetParam().width, GetParam().height);
    auto& badge = world.createObject("Badge");
    auto& texture = badge.addComponent<rt::ScreenTexture>();
    badge.addComponent<MultiResElement>();
    // The component is sized on its first tick, so the screen size has to be set before this.
    world.tick(1.0f / 60);
    const float s = GetParam().scale;
    EXPECT_EQ(texture.pixelInset, (rt::Rect{0, 0, s * 155, s * 190}));
    // Sizing again would now give a factor of 100 / 480, so an unchanged rectangle shows that it
    // did not happen.
    world.device().setScreenSize(100, 100);
    world.tick(1.0f / 60);
    EXPECT_EQ(texture.pixelInset, (rt::Rect{0, 0, s * 155, s * 190})) << "sized once, when it starts";
}

// The default reference is 480 x 320. 960x640 gives 960 / 480 = 2, and the portrait 640x960 gives
// 960 / 320 = 3. A square screen goes by its width: 800 / 480, not 800 / 320.
INSTANTIATE_TEST_SUITE_P(Screens, MultiResElementTest,
                         ::testing::Values(Screen{960, 640, 2}, Screen{640, 960, 3},
                                           Screen{800, 800, 800.0f / 480.0f}, Screen{480, 320, 1}));

TEST(MultiResElement, WithoutATextureOrWithANullReferenceScreenItWarnsAndSizesNothing) {
    rt::World world;
    world.createObject("Lonely").addComponent<MultiResElement>();
    auto& flat = world.createObject("Flat");
    auto& texture = flat.addComponent<rt::ScreenTexture>();
    texture.pixelInset = {1, 2, 3, 4};
    // Set before the first tick, when it is read. A reference height of 0 is reported as an error
    // and the rectangle stays as it was.
    flat.addComponent<MultiResElement>().stdResHeight = 0;
    world.tick(1.0f / 60);
    EXPECT_TRUE(world.log().contains(rt::LogLevel::Warning, "MultiResElement: no screen texture"));
    EXPECT_TRUE(world.log().contains(rt::LogLevel::Error, "the reference screen of \"Flat\" is 480 x 0"));
    EXPECT_EQ(texture.pixelInset, (rt::Rect{1, 2, 3, 4}));
}

TEST(ScreenRatioUtils, RatiosAndPartsAgainstTheDesignScreenAndTheDisplay) {
    rt::World world;
    world.device().setDisplaySize(1920, 1080);
    world.device().setScreenSize(1280, 720);  // the render surface does not count
    // 1920 / 960 = 2, and for the height 1080 / 640 = 1.6875. The render surface would have given
    // 1280 / 960, about 1.33.
    EXPECT_FLOAT_EQ(ScreenRatioUtils::getRatioOfX(world.device()), 2.0f);
    EXPECT_FLOAT_EQ(ScreenRatioUtils::getRatioOfY(world.device()), 1.6875f);
    EXPECT_FLOAT_EQ(ScreenRatioUtils::getScaledPositionX(world.device(), 480), 0.25f);
    EXPECT_FLOAT_EQ(ScreenRatioUtils::getScaledPositionY(world.device(), 540), 0.5f);
    // Without a device the part is taken of the design screen: 480 / 960 = 0.5 and 160 / 640 =
    // 0.25.
    EXPECT_FLOAT_EQ(ScreenRatioUtils::getScaledWidth(480), 0.5f);
    EXPECT_FLOAT_EQ(ScreenRatioUtils::getScaledHeight(160), 0.25f);
    EXPECT_EQ(ScreenRatioUtils::DESIGN_SCREEN_WIDTH_PIXELS, 960.0f);
    EXPECT_EQ(ScreenRatioUtils::DESIGN_SCREEN_HEIGHT_PIXELS, 640.0f);
}

}  // namespace
