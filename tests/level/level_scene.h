// The whole game's scene list in a headless world, started straight in the level scene the way the
// level selection leaves it: "Level" and "Vehicle" stored, then "GamePlay" loaded.
#pragma once

#include <functional>
#include <string>

#include "level/autopilot.h"
#include "level/game_manager.h"
#include "level/hud_camera_script.h"
#include "level/ray_cast_controller.h"
#include "platform/device.h"
#include "platform/physics/collider.h"
#include "platform/world.h"
#include "progress/keys.h"
#include "progress/scene_names.h"
#include "support/game_world.h"

namespace level_test {

// The shapes a level is seen at: a tablet, the reference canvas, and a long phone with the margins of
// its camera's notch and its gesture bar.
struct ScreenShape {
    int width, height;
    rt::SafeArea margins;
    std::string name() const { return std::to_string(width) + "x" + std::to_string(height); }
};
inline constexpr ScreenShape kScreenShapes[] = {
    {1024, 768, {}}, {1280, 720, {}}, {2340, 1080, {96, 0, 96, 40}}};

class LevelScene : public test_support::GameWorld {
public:
    void showOn(const ScreenShape& shape) {
        world.device().setScreenSize(shape.width, shape.height);
        world.device().setSafeArea(shape.margins);
    }
    rt::Prefs& prefs() { return world.prefs(); }
    // Stores the choice and plays the level's first frame. The tutorial is taken as done unless asked.
    void startLevel(int level, int vehicle = 0, bool tutorialDone = true) {
        prefs().setInt(game::key::kLevel, level);
        prefs().setInt(game::key::kVehicle, vehicle);
        if (tutorialDone) prefs().setInt(game::key::kOn, 1);
        world.scenes().load(std::string(game::scene::kGamePlay));
        driver.tick();
    }
    game::HudCameraScript& hud() { return *game::HudCameraScript::instance; }
    game::GameManager& manager() { return *game::GameManager::instance; }
    void autopilot(bool on) { world.findObjectOfType<game::Autopilot>(true)->setEnabled(on); }
    std::string outcome() { return prefs().getString(game::key::kGameOver); }
    rt::SceneObject& vehicle() { return *hud().vehicle; }
    game::RayCastController& mission() { return *vehicle().getComponent<game::RayCastController>(); }
    // Something with a tag standing `ahead` metres in front of the ambulance.
    rt::SceneObject& inFront(const std::string& name, const std::string& tag, float ahead, rt::Vec3 size) {
        rt::Transform& t = vehicle().transform();
        rt::SceneObject& o = world.createObject(name);
        o.setTag(tag);
        o.transform().localPosition = t.position() + t.forward() * ahead + rt::Vec3{0, size.y / 2, 0};
        o.transform().localRotation = t.rotation();
        o.addComponent<rt::BoxCollider>().size = size;
        return o;
    }
    // On the south bank's promenade facing the river, as a driver missing the bridge would be.
    void facingTheRiver() {
        rt::Transform& t = vehicle().transform();
        t.setPosition({250, -34.0f, 218});
        t.setRotation(rt::Quat::identity());
    }
    // Holds the accelerator until `done` holds or `seconds` have gone; whether it held.
    bool driveUntil(const std::function<bool()>& done, float seconds) {
        world.input().press(rt::Key::Up);
        bool held = driver.runUntil(done, seconds);
        world.input().release(rt::Key::Up);
        return held;
    }
    bool inLevel() { return world.scenes().current() == game::scene::kGamePlay; }
};

}  // namespace level_test
