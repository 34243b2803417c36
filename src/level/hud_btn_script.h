// HudBtnScript: the pressed look of the HUD's sprite buttons. Each frame a ray goes from the HUD camera
// through the pointer; a press that lands on this object shows the pressed sprite, and any release
// shows the normal one again.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/physics.h"
#include "platform/ref.h"
#include "platform/ui.h"

namespace rt {
class Camera;
}

namespace game {

class HudBtnScript final : public rt::Component {
    RT_CLASS(HudBtnScript)
public:
    static void describe(rt::Describer<HudBtnScript>& d);

    rt::Ref<rt::Camera> hudCamera;
    rt::Sprite normalBtnSprite;
    rt::Sprite pressBtnSprite;
    rt::RaycastHit hit;

    void update() override;

private:
    void reportOnce(const std::string& problem);
    bool reported_ = false;  // a broken button is said once, not every frame
};

}  // namespace game
