#include "level/hud_camera_script.h"

namespace game {

rt::Ref<HudCameraScript> HudCameraScript::instance;

void HudCameraScript::describe(rt::Describer<HudCameraScript>& d) {
    d.base<rt::Component>()
        .field("instance", &HudCameraScript::instance)
        .field("gameOver", &HudCameraScript::gameOver)
        .field("endPosition", &HudCameraScript::endPosition)
        .field("mytime", &HudCameraScript::mytime)
        .field("source", &HudCameraScript::source)
        .field("isSiren", &HudCameraScript::isSiren)
        .field("GameStart", &HudCameraScript::GameStart);
}

void HudCameraScript::awake() {
    GameStart = false;
    instance = rt::Ref<HudCameraScript>(*this);
}

}  // namespace game
