// Every screen of the game, and its panels, at the shapes of a tablet, a laptop and two long phones (one
// with its notch and gesture bar kept clear): each button the player can press lies whole inside the
// safe area, and nothing covers it but an open panel's dim layer, so a finger on its middle presses it.
// In the level a phone's top banner is up, and the HUD stays clear of it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "content/catalogue.h"
#include "platform/ads/ad_networks.h"
#include "platform/camera.h"
#include "platform/device.h"
#include "platform/mesh.h"
#include "platform/scene_object.h"
#include "platform/ui.h"
#include "platform/world.h"
#include "progress/keys.h"
#include "progress/scene_names.h"
#include "support/played_world.h"

namespace {

struct Shape {
    const char* name;
    int width, height;
    rt::SafeArea margins;
};

constexpr Shape kShapes[] = {
    {"Tablet4x3", 1024, 768, {}},
    {"Laptop16x9", 1280, 720, {}},
    {"Phone19x9WithNotch", 2340, 1080, {96, 0, 96, 40}},
    {"Phone21x9", 2520, 1080, {}},
};

// A screen as the player finds it: the scene, a panel opened on it, and the seconds until what opens
// has come in.
struct Screen {
    const char* name;
    const char* scene;
    const char* opens;  // "Class.method" of a button pressed first, or ""
    double settle;
};

constexpr Screen kScreens[] = {
    {"MainMenu", "Main Menu", "", 1.5},
    {"MainMenuSettings", "Main Menu", "MainManager.OnSetting", 1.5},
    {"MainMenuExit", "Main Menu", "MainManager.OnExit", 1.5},
    {"AmbulanceSelection", "Ambulance Selection", "", 1.5},
    {"AmbulanceSelectionFreeCash", "Ambulance Selection", "VehicleSelection.OnFreeCashPanel", 1.5},
    {"LevelSelection", "Level Selection", "", 1.5},
    {"GamePlay", "GamePlay", "", 7.5},
    {"GamePlayPaused", "GamePlay", "HudCameraScript.pauseFunction", 7.5},
    {"GameOver", "Game Over", "", 1.5},
    {"ModeSelection", "Mode Selection", "", 1.5},
    {"TruckSelection", "Truck Selection", "", 1.5},
    {"TruckSelectionUnlock", "Truck Selection", "TruckSelectionScript.RedAmbulanceFun", 1.5},
    {"CarChange", "Car Change", "", 1.5},
    {"SimpleMenu", "Simple Menu", "", 1},
    {"Pause", "Pause", "", 1},
};

// The mode selection's signs are 3D objects the camera's ray hits: where their middles show.
constexpr const char* kSigns[] = {"Stage/Career", "Stage/FreeMode", "Stage/Back"};

bool underMask(const rt::SceneObject& o) {
    for (const rt::SceneObject* p = o.parent(); p; p = p->parent())
        if (const rt::RectMask* m = p->getComponent<rt::RectMask>(); m && m->enabled()) return true;
    return false;
}

bool within(const rt::SceneObject& o, const rt::SceneObject& ancestor) {
    for (const rt::SceneObject* p = &o; p; p = p->parent())
        if (p == &ancestor) return true;
    return false;
}

bool overlaps(rt::Rect a, rt::Rect b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool inside(rt::Rect inner, rt::Rect outer) {
    constexpr float kSlack = 1;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

// The whole game in a headless world whose screen has a shape, past its consent panel.
struct GameAtShape : test_support::PlayedWorld {
    explicit GameAtShape(const Shape& shape) {
        content::addScenes(world.scenes());
        content::registerClasses(world.classes());
        world.device().setScreenSize(shape.width, shape.height);
        world.device().setSafeArea(shape.margins);
        world.prefs().setInt(game::key::kPrivacyPanel, 1);
    }
};

class ScreenShapes : public ::testing::TestWithParam<std::tuple<Screen, Shape>> {
protected:
    GameAtShape game{std::get<1>(GetParam())};
};

TEST_P(ScreenShapes, EveryButtonIsWholeInsideTheSafeAreaAndUncovered) {
    auto [screen, shape] = GetParam();
    rt::World& world = game.world;
    // A phone, whose banners show; drawn on the screen as a player's window draws them.
    world.device().setPlatform(rt::Platform::Android);
    world.ads().sandbox().settings().playerCloses = true;
    rt::Prefs& prefs = world.prefs();
    prefs.setInt(game::key::kOn, 1);
    prefs.setInt(game::key::kLevel, 3);
    prefs.setInt(game::key::kUnlockedLevel, 5);
    prefs.setInt(game::key::kTotalEarning, 1234567);
    prefs.setString(game::key::kGameOver, "LevelComplete");
    world.scenes().load(screen.scene);
    game.driver.run(screen.settle);
    ASSERT_EQ(world.scenes().current(), screen.scene);
    if (std::string opens = screen.opens; !opens.empty()) {
        size_t dot = opens.find('.');
        ASSERT_TRUE(game.driver.tapMethod(opens.substr(0, dot), opens.substr(dot + 1)));
        game.driver.run(1.2);
    }

    const rt::Rect safe = world.ui().canvasRect();
    const rt::Rect whole{0, 0, static_cast<float>(shape.width), static_cast<float>(shape.height)};
    // An open panel: the layer over the whole screen at its middle. Nothing outside it may be pressed.
    const rt::SceneObject* panel = nullptr;
    if (*screen.opens)
        for (const rt::SceneObject* o = world.ui().hitTest(safe.center()); o && !panel; o = o->parent())
            if (o->getComponent<rt::Graphic>() && inside(safe, world.ui().screenRect(*o))) panel = o;
    if (*screen.opens) {
        ASSERT_TRUE(panel) << "no panel over the screen after " << screen.opens;
    }
    int checked = 0;
    for (const auto& object : world.objects()) {
        if (object->destroyed() || !object->activeInHierarchy() || underMask(*object)) continue;
        const rt::Button* button = object->getComponent<rt::Button>();
        if (!button || !button->pressable() || world.ui().groupAlpha(*object) <= 0) continue;
        rt::Rect r = world.ui().screenRect(*object);
        // A dialog waiting off the screen to slide onto it is not on show.
        if (r.width <= 0 || r.height <= 0 || !overlaps(r, whole)) continue;
        ++checked;
        EXPECT_TRUE(inside(r, safe)) << object->path() << " at " << r.x << "," << r.y << " " << r.width << "x"
                                     << r.height << " leaves the safe area";
        // What a finger on its middle reaches: the button itself, or a panel's dim layer over the whole
        // screen that keeps it for later; anything smaller on top of it is in the way.
        const rt::SceneObject* hit = world.ui().hitTest(r.center());
        const rt::Button* reached = world.ui().buttonAt(r.center());
        bool behindPanel = false;
        for (const rt::SceneObject* o = hit; o && !behindPanel; o = o->parent())
            behindPanel = o->getComponent<rt::Graphic>() && !o->getComponent<rt::Canvas>() &&
                          inside(safe, world.ui().screenRect(*o)) && !within(*object, *o);
        EXPECT_TRUE(reached == button || behindPanel)
            << object->path() << " is covered by " << (hit ? hit->path() : std::string("nothing"));
        if (panel && reached == button) {
            EXPECT_TRUE(within(*object, *panel)) << object->path() << " stands over the open panel";
        }
    }
    if (std::string(screen.scene) == game::scene::kModeSelection) {
        for (const char* sign : kSigns) {
            std::optional<rt::Vec2> at = game.driver.screenPointOf(sign);
            ASSERT_TRUE(at) << sign;
            EXPECT_TRUE(safe.contains(*at)) << sign << " shows outside the safe area";
            ++checked;
        }
    }
    EXPECT_GT(checked, 0) << "no button to press";
    if (std::string(screen.scene) == game::scene::kGamePlay && !*screen.opens) {
        rt::SceneObject* banner = world.find("AdOverlay/Banners/Banner");
        ASSERT_TRUE(banner && banner->activeInHierarchy()) << "the top banner is up";
        rt::Rect b = world.ui().screenRect(*banner);
        for (const char* path : {"HUD/Clock", "HUD/Objective", "HUD/Map", "HUD/Pause", "HUD/Siren"}) {
            rt::Rect r = world.ui().screenRect(game.at(path));
            EXPECT_FALSE(overlaps(r, b)) << path << " lies under the banner";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenShapes,
                         ::testing::Combine(::testing::ValuesIn(kScreens), ::testing::ValuesIn(kShapes)),
                         [](const ::testing::TestParamInfo<std::tuple<Screen, Shape>>& i) {
                             return std::string(std::get<0>(i.param).name) + "_" + std::get<1>(i.param).name;
                         });

// "Level Selection" at "Tablet4x3": LevelSelection_Tablet4x3.
std::string sceneAtShape(const ::testing::TestParamInfo<std::tuple<const char*, Shape>>& i) {
    std::string name = std::get<0>(i.param);
    std::erase(name, ' ');
    return name + "_" + std::get<1>(i.param).name;
}

// A screen's title and its balance at the top never overlap.
class TitleAndBalance : public ::testing::TestWithParam<std::tuple<const char*, Shape>> {
protected:
    GameAtShape game{std::get<1>(GetParam())};
};

TEST_P(TitleAndBalance, TheTitleKeepsClearOfTheBalance) {
    game.world.scenes().load(std::get<0>(GetParam()));
    game.driver.run(0.1);
    EXPECT_FALSE(overlaps(game.world.ui().screenRect(game.at("Canvas/Title")),
                          game.world.ui().screenRect(game.at("Canvas/Cash"))));
}

INSTANTIATE_TEST_SUITE_P(Menus, TitleAndBalance,
                         ::testing::Combine(::testing::Values("Main Menu", "Ambulance Selection",
                                                              "Level Selection", "Truck Selection",
                                                              "Car Change"),
                                            ::testing::ValuesIn(kShapes)),
                         sceneAtShape);

// The showrooms' arrows stand beside the ambulance on show, however it turns, at every shape.
class ShowroomArrows : public ::testing::TestWithParam<std::tuple<const char*, Shape>> {
protected:
    // Where the active ambulance's meshes show on the screen.
    rt::Rect onScreen(const rt::SceneObject& vehicle) {
        const rt::Camera* camera = rt::Camera::main(game.world);
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        std::vector<rt::MeshFilter*> filters;
        vehicle.getComponentsInChildren(filters);
        for (const rt::MeshFilter* f : filters) {
            if (!f->mesh || !f->object().activeInHierarchy()) continue;
            const rt::Vec3 lo = f->mesh->boundsMin, hi = f->mesh->boundsMax;
            for (int c = 0; c < 8; ++c) {
                rt::Vec3 corner{c & 1 ? hi.x : lo.x, c & 2 ? hi.y : lo.y, c & 4 ? hi.z : lo.z};
                rt::Vec3 p = camera->worldToScreenPoint(f->transform().transformPoint(corner));
                x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x),
                y1 = std::max(y1, p.y);
            }
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
    GameAtShape game{std::get<1>(GetParam())};
};

TEST_P(ShowroomArrows, BesideTheAmbulanceOnShowNotOnIt) {
    const char* scene = std::get<0>(GetParam());
    rt::World& world = game.world;
    world.scenes().load(scene);
    game.driver.run(2.5);  // the showroom's camera has glided to the first ambulance
    const std::string model =
        std::string(scene) == game::scene::kAmbulanceSelection ? "Turntable/Model0" : "Bay0/Model";
    rt::SceneObject& vehicle = game.at(model);
    // Half a turn shows the ambulance at every angle its outline takes.
    for (int i = 0; i < 16; ++i) {
        rt::Rect body = onScreen(vehicle);
        for (const char* arrow : {"Canvas/Left", "Canvas/Right"})
            EXPECT_FALSE(overlaps(world.ui().screenRect(game.at(arrow)), body))
                << arrow << " on the ambulance";
        game.driver.run(0.5);
    }
}

INSTANTIATE_TEST_SUITE_P(Showrooms, ShowroomArrows,
                         ::testing::Combine(::testing::Values("Ambulance Selection", "Car Change"),
                                            ::testing::ValuesIn(kShapes)),
                         sceneAtShape);

}  // namespace
