// Removes its object once `destroyAfter` seconds of game time have passed since it started.
#pragma once

#include "platform/component.h"

namespace game {

class DestroyTimerController final : public rt::Component {
    RT_CLASS(DestroyTimerController)
public:
    static void describe(rt::Describer<DestroyTimerController>& d);
    float destroyAfter = 15;
    float timer = 0;
    void update() override;
};

}  // namespace game
