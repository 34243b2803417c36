// Slides its object along its own right axis, `speed` units per second of game time.
#pragma once

#include "platform/component.h"

namespace game {

class move final : public rt::Component {
    RT_CLASS(move)
public:
    static void describe(rt::Describer<move>& d);
    float speed = 1;
    void update() override;
};

}  // namespace game
