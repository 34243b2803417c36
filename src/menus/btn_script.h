// BtnScript: a sprite with a collider that looks like a button. It shows the pressed sprite while the
// finger that went down on it is down, and the normal sprite again when a finger lifts anywhere.
#pragma once

#include "platform/component.h"
#include "platform/physics.h"
#include "platform/ui.h"

namespace game {

class BtnScript final : public rt::Component {
    RT_CLASS(BtnScript)
public:
    static void describe(rt::Describer<BtnScript>& d);

    rt::Sprite normalBtnSprite;
    rt::Sprite pressBtnSprite;

    void start() override;
    void update() override;

private:
    rt::RaycastHit hit;
};

}  // namespace game
