// HudBtnScript: a sprite button of the HUD looks pressed while a press that began on it lasts, seen
// through the HUD's own camera, and normal again on any release.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "level/hud_btn_script.h"
#include "level_fixture.h"
#include "platform/camera.h"
#include "platform/ui.h"

namespace {

using level_test::LevelWorld;

const rt::Sprite kNormal{"hud/brake", nullptr};
const rt::Sprite kPressed{"hud/brake_pressed", nullptr};

constexpr rt::Vec3 kButtonAt{0, 0, 10};
constexpr rt::Vec3 kOtherAt{4, 0, 10};
constexpr rt::Vec3 kSky{-4, 2, 10};

class HudBtnScriptTest : public LevelWorld {
protected:
    HudBtnScriptTest() {
        // The main camera looks the other way: only the HUD camera sees the buttons.
        rt::SceneObject& main = object("Main Camera");
        main.setTag("MainCamera");
        main.transform().localRotation = rt::Quat::euler(0, 180, 0);
        main.addComponent<rt::Camera>();
        hudCamera = &object("HudCamera").addComponent<rt::Camera>();
        brake = &sprite("Brake", kButtonAt);
        other = &sprite("Accelerator", kOtherAt);
        frames(1);
    }
    game::HudBtnScript& sprite(const std::string& name, rt::Vec3 at) {
        rt::SceneObject& o = object(name, at);
        o.addComponent<rt::BoxCollider>().size = {2, 2, 0.2f};
        o.addComponent<rt::SpriteRenderer>().sprite = kNormal;
        auto& script = o.addComponent<game::HudBtnScript>();
        script.hudCamera = *hudCamera;
        script.normalBtnSprite = kNormal;
        script.pressBtnSprite = kPressed;
        return script;
    }
    // Where a point in front of the HUD camera (at the origin, looking along z) appears on screen.
    rt::Vec2 onScreen(rt::Vec3 p) const {
        const float w = 1280, h = 720;
        const float tanHalf = std::tan(hudCamera->fieldOfView * 0.5f * rt::kDegToRad);
        return {(p.x / (p.z * tanHalf * w / h) + 1) / 2 * w, (1 - p.y / (p.z * tanHalf)) / 2 * h};
    }
    void press(rt::Vec3 at) {
        world.input().pressPointer(onScreen(at));
        frames(1);
    }
    void release(rt::Vec3 at) {
        world.input().releasePointer(onScreen(at));
        frames(1);
    }
    const rt::Sprite& look(const game::HudBtnScript& b) const {
        return b.getComponent<rt::SpriteRenderer>()->sprite;
    }

    rt::Camera* hudCamera = nullptr;
    game::HudBtnScript* brake = nullptr;
    game::HudBtnScript* other = nullptr;
};

TEST_F(HudBtnScriptTest, APressOnTheButtonLooksPressedUntilTheFingerLifts) {
    press(kButtonAt);
    EXPECT_EQ(look(*brake), kPressed);
    EXPECT_EQ(brake->hit.object.get(), &brake->object());
    EXPECT_EQ(look(*other), kNormal) << "only the button under the finger";
    frames(30);
    EXPECT_EQ(look(*brake), kPressed) << "held";
    release(kButtonAt);
    EXPECT_EQ(look(*brake), kNormal);
}

TEST_F(HudBtnScriptTest, LiftingTheFingerAnywhereRestoresTheNormalLook) {
    press(kButtonAt);
    world.input().movePointer(onScreen(kSky));
    frames(1);
    EXPECT_EQ(look(*brake), kPressed) << "sliding off does not release it";
    EXPECT_EQ(brake->hit.object.get(), nullptr);
    release(kSky);
    EXPECT_EQ(look(*brake), kNormal);
}

TEST_F(HudBtnScriptTest, APressElsewhereLeavesTheButtonAlone) {
    for (rt::Vec3 at : {kOtherAt, kSky}) {
        press(at);
        EXPECT_EQ(look(*brake), kNormal);
        release(at);
    }
    // A press that starts elsewhere and slides onto the button is no press on it.
    press(kSky);
    world.input().movePointer(onScreen(kButtonAt));
    frames(1);
    EXPECT_EQ(look(*brake), kNormal);
}

TEST_F(HudBtnScriptTest, SomethingInFrontOfTheButtonTakesThePress) {
    object("Cover", {0, 0, 5}).addComponent<rt::BoxCollider>().size = {1, 1, 0.2f};
    press(kButtonAt);
    EXPECT_EQ(look(*brake), kNormal);
}

TEST_F(HudBtnScriptTest, AButtonWithoutItsCameraSaysSoOnce) {
    brake->hudCamera.reset();
    frames(3);
    int said = 0;
    for (const rt::LogLine& l : world.log().lines())
        said += l.text.find("has no hudCamera") != std::string::npos;
    EXPECT_EQ(said, 1);
    press(kButtonAt);
    EXPECT_EQ(look(*brake), kNormal);
}

}  // namespace
