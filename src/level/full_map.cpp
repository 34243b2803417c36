/*
 * Opens and closes a full-screen view of the city by borrowing the HUD's pause flag, the clock's
 * time scale and the listener volume. While it is open, lateUpdate aims the camera anew each frame
 * and watches the pause flag, which other code may clear. Closing gives back only what opening
 * took.
 */
#include "level/full_map.h"

#include <algorithm>
#include <cmath>

#include "level/hud_camera_script.h"
#include "platform/audio.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace game {

void FullMap::describe(rt::Describer<FullMap>& d) {
    d.base<rt::Component>()
        .field("panel", &FullMap::panel)
        .field("view", &FullMap::view)
        .field("mapCamera", &FullMap::mapCamera)
        .field("hidden", &FullMap::hidden)
        .field("centre", &FullMap::centre)
        .field("height", &FullMap::height)
        .field("isOpen", &FullMap::isOpen)
        .method("OpenMap", &FullMap::OpenMap)
        .method("CloseMap", &FullMap::CloseMap);
}

// Needs panel and mapCamera assigned beforehand. The zero-sized viewport leaves the camera no part
// of the screen until aim() gives it one.
void FullMap::start() {
    panel->setActive(false);
    mapCamera->viewport = {0, 0, 0, 0};
}

void FullMap::OpenMap() {
    HudCameraScript* hud = HudCameraScript::instance.get();
    // Refusing while the level is already paused matters for CloseMap, which clears the flag:
    // otherwise closing the map would end a pause that the map did not begin.
    if (isOpen || !hud || hud->isPause || hud->levelEnded()) return;
    isOpen = true;
    hud->isPause = true;  // the clock stops, and the back key resumes
    world().clock().setTimeScale(HudCameraScript::kPausedTimeScale);
    world().audio().setListenerVolume(0);
    panel->setActive(true);
    // Only elements active at this moment are remembered, so closing does not bring up one that
    // was hidden before the map opened.
    putAway_.clear();
    for (const rt::Ref<rt::SceneObject>& o : hidden)
        if (o && o->activeSelf()) {
            o->setActive(false);
            putAway_.push_back(o);
        }
    aim();
}

void FullMap::CloseMap() {
    if (!isOpen) return;
    isOpen = false;
    panel->setActive(false);
    mapCamera->viewport = {0, 0, 0, 0};
    for (const rt::Ref<rt::SceneObject>& o : putAway_)
        if (o) o->setActive(true);
    putAway_.clear();
    HudCameraScript* hud = HudCameraScript::instance.get();
    // When the flag was already cleared elsewhere, the time scale and volume are left as they are.
    if (hud && hud->isPause) {
        hud->isPause = false;
        world().clock().setTimeScale(1);
        world().audio().setListenerVolume(1);
    }
}

void FullMap::lateUpdate() {
    if (!isOpen) return;
    // The back key resumed the level under the map.
    HudCameraScript* hud = HudCameraScript::instance.get();
    if (!hud || !hud->isPause) {
        CloseMap();
        return;
    }
    aim();
}

void FullMap::aim() {
    rt::Camera& camera = *mapCamera;
    const rt::Device& device = world().device();
    // At least 1, so the divisions below hold even for a screen reported as zero wide or high.
    float w = static_cast<float>(std::max(device.screenWidth(), 1)),
          h = static_cast<float>(std::max(device.screenHeight(), 1));
    rt::Rect r = world().ui().screenRect(*view);
    // The viewport is in fractions of the screen: a rectangle 800 wide at x 100 on a screen 1000
    // wide gives x 0.1 and width 0.8.
    camera.viewport = {r.x / w, r.y / h, r.width / w, r.height / h};
    float aspect = r.height > 0 ? r.width / r.height : 1;
    // North up, the whole city in the panel whatever its shape.
    float half = std::max(halfSize.y, halfSize.x / aspect);
    // Twice the angle from the centre to the edge, in degrees. With halfSize 800 by 500 and a
    // panel twice as wide as high, half is max(500, 400) = 500; from a height of 600 that makes
    // about 80 degrees.
    camera.fieldOfView = 2 * std::atan(half / height) * rt::kRadToDeg;
    camera.transform().setPosition(centre + rt::Vec3::up() * height);
    // Looking straight down, the view is parallel to the usual up vector, so world forward is
    // given as the top of the picture.
    camera.transform().setRotation(rt::Quat::lookRotation(-rt::Vec3::up(), rt::Vec3::forward()));
}

}  // namespace game
