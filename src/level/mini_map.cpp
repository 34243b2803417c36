/*
 * Works in lateUpdate, refitting the map camera to the frame's current rectangle and then moving
 * the beacon. A missing camera or frame skips both; a missing marker skips only the beacon.
 */
#include "level/mini_map.h"

#include "level/arrow_script.h"
#include "level/tags.h"
#include "platform/ui.h"
#include "platform/world.h"

namespace game {

void MiniMap::describe(rt::Describer<MiniMap>& d) {
    d.base<rt::Component>()
        .field("mapCamera", &MiniMap::mapCamera)
        .field("frame", &MiniMap::frame)
        .field("marker", &MiniMap::marker)
        .field("markerHeight", &MiniMap::markerHeight);
}

void MiniMap::lateUpdate() {
    rt::Camera* camera = mapCamera.get();
    rt::SceneObject* box = frame.get();
    if (!camera || !box) return;
    const rt::Device& device = world().device();
    // The floor of 1 keeps the divisions below valid if the screen reports a size of zero.
    float w = static_cast<float>(std::max(device.screenWidth(), 1)),
          h = static_cast<float>(std::max(device.screenHeight(), 1));
    bool shown = box->activeInHierarchy() && world().ui().groupAlpha(*box) > 0;
    rt::Rect r = world().ui().screenRect(*box);
    // The viewport is a fraction of the screen: a frame 480 pixels wide on a 1920 pixel screen
    // gives 0.25. A hidden or fully faded frame gets an empty rectangle.
    camera->viewport = shown ? rt::Rect{r.x / w, r.y / h, r.width / w, r.height / h} : rt::Rect{0, 0, 0, 0};

    rt::SceneObject* beacon = marker.get();
    if (!beacon) return;
    rt::SceneObject* player = world().findWithTag(tag::kPlayer);
    if (player != player_.get()) {
        player_ = player;
        arrow_ = player ? player->getComponentInChildren<ArrowScript>() : nullptr;
    }
    ArrowScript* arrow = arrow_.get();
    rt::SceneObject* target = arrow && arrow->isActiveAndEnabled() ? arrow->waypoint.get() : nullptr;
    // Without a player, an enabled arrow or a waypoint the beacon is hidden.
    beacon->setActive(target != nullptr);
    if (target) beacon->transform().setPosition(target->position() + rt::Vec3::up() * markerHeight);
}

}  // namespace game
