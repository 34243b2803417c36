// The start-up scene as built: first in the scene list, a main camera, and a layout that fits phones.
#include <gtest/gtest.h>

#include <functional>

#include "content/catalogue.h"
#include "platform/camera.h"
#include "startup/privacy_work.h"
#include "startup/startup_world.h"

namespace {

// Visits the root itself and then its children depth first. Children are read by index during the
// walk, so the visitor must not add or remove any.
void forEachUnder(rt::SceneObject& root, const std::function<void(rt::SceneObject&)>& visit) {
    visit(root);
    for (int i = 0; i < root.childCount(); ++i) forEachUnder(root.child(i), visit);
}

TEST(StartupScene, IsFirstInTheGamesSceneList) {
    rt::World world;
    // Uses the game's own list without launching, because the scene at position 0 is about the
    // order of registration alone.
    content::addScenes(world.scenes());
    EXPECT_EQ(world.scenes().indexOf(game::scene::kStartup), 0);
}

TEST(StartupScene, CarriesTheMainCameraAndTheConsentPanelAlone) {
    startup_test::StartupWorld game;
    game.launch();
    rt::World& world = game.world;
    rt::Camera* camera = rt::Camera::main(world);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->object().tag(), "MainCamera");
    EXPECT_NE(world.find("Canvas/PrivacyPanel")->getComponent<game::PrivacyWork>(), nullptr);
    EXPECT_EQ(world.find("Canvas/Quality"), nullptr) << "the quality dialog asks on the main menu";
    // The walk includes the canvas itself, so it too needs a rectangle. The path in the message
    // names the object that lacks one.
    forEachUnder(*world.find("Canvas"), [](rt::SceneObject& o) {
        EXPECT_NE(o.getComponent<rt::RectTransform>(), nullptr) << o.path() << " has no rectangle";
    });
}

TEST(StartupScene, EveryButtonFitsOnPhoneScreensOfEveryShape) {
    struct Screen {
        int width, height;
    };
    // The shapes run from 4:3 (1024x768) to about 2.2:1 (2400x1080). The size is set before the
    // launch, so the layout is built for that screen, and each screen gets its own world.
    for (Screen screen : {Screen{1280, 720}, Screen{2400, 1080}, Screen{1024, 768}, Screen{2778, 1284}}) {
        startup_test::StartupWorld game;
        game.world.device().setScreenSize(screen.width, screen.height);
        game.launch();
        int buttons = 0;
        forEachUnder(*game.world.find("Canvas"), [&](rt::SceneObject& o) {
            if (!o.getComponent<rt::Button>()) return;
            ++buttons;
            // The rectangle is in screen pixels, and dividing by the canvas scale turns it back
            // into reference units: at a scale of 1.5 a button needs 66 pixels to reach 44. The
            // far edges allow half a pixel for rounding.
            rt::Rect r = game.world.ui().screenRect(o);
            EXPECT_GE(r.x, 0) << o.path() << " at " << screen.width << "x" << screen.height;
            EXPECT_GE(r.y, 0) << o.path();
            EXPECT_LE(r.x + r.width, screen.width + 0.5f) << o.path();
            EXPECT_LE(r.y + r.height, screen.height + 0.5f) << o.path();
            // A finger is about 7 mm: 44 reference units is the smallest target that stays easy to hit.
            EXPECT_GE(r.height / game.world.ui().canvasScale(), 44) << o.path();
        });
        // Without this count a scene with no buttons would pass, as the checks above run only for
        // objects that have one.
        EXPECT_EQ(buttons, 2) << "accept and the link";
    }
}

}  // namespace
